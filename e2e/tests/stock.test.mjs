// The store-room screens on the product interface with demo data and the pinned clock:
// the list and its figures, a receipt read back from the database, a taken id, a bulk delete
// with a lot in use, a recall across two ingredients, and a receipt photo on the lot and in
// the gallery.
import { existsSync, readFileSync } from "node:fs";
import path from "node:path";
import { FIXED_NOW, screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const LOCAL_MIDNIGHT_8_MAY = Date.parse("2026-05-08T00:00:00+07:00") / 1000;
const LOTS = "tr[data-lot-id]";
const SEARCH = "Cari bahan, supplier, lot/batch…";

test.describe.configure({ mode: "serial" });

async function openList(page, server) {
  await page.goto(`${server.origin}/inventory`);
  await expect(page.locator(LOTS).first()).toBeVisible();
}

async function openDetail(page, server, id) {
  await page.goto(`${server.origin}/inventory/${encodeURIComponent(id)}`);
  await expect(page.getByTestId("lot-status")).toBeVisible();
}

test.describe("stock screens", () => {
  test("the list shows the active lots with their figures and expiry cells", async ({ page, server, kpi }) => {
    // A depleted lot is neither listed nor counted.
    await sqlExecute(page, "UPDATE ingredient_stocks SET status = 'DEPLETED' WHERE id = 'STK-006'");
    await openList(page, server);
    await expect(page.locator(LOTS)).toHaveCount(7);
    await expect(page.locator("tr[data-lot-id='STK-006']")).toHaveCount(0);

    const rows = await sqlSelect(
      page,
      "SELECT remaining_quantity * price_per_unit AS v FROM ingredient_stocks WHERE status IN ('AVAILABLE','IN_USE')",
    );
    const total = rows.reduce((s, r) => s + r.v, 0);
    await expect(kpi("Total Batch Aktif")).toHaveKpiValue("7batch");
    await expect(kpi("Nilai Stok")).toHaveKpiValue(`${(Math.round(total / 100_000) / 10).toFixed(1)}jtRp`);
    await expect(kpi("Stok Rendah")).toHaveText(/—/, { useInnerText: true });

    // A lot 2.5 days from expiry and one 12 hours past it, as the cell and the badge read them.
    const now = Date.parse(FIXED_NOW) / 1000;
    await sqlExecute(page, "UPDATE ingredient_stocks SET expiry_at = $1 WHERE id = 'STK-005'", [now + 2.5 * 86400]);
    await sqlExecute(page, "UPDATE ingredient_stocks SET expiry_at = $1 WHERE id = 'STK-008'", [now - 12 * 3600]);
    await page.reload();
    await expect(page.locator(LOTS).first()).toBeVisible();
    for (const [id, text, tone, badge] of [
      ["STK-005", "3h lagi", /stock-expiry--amber/, "Mendekati exp"],
      ["STK-008", "0h lagi", /stock-expiry--red/, "Lewat exp"],
    ]) {
      const row = page.locator(`tr[data-lot-id='${id}']`);
      await expect(row.locator("[data-testid='expiry-cell'] .stock-cell__sub")).toHaveText(text, {
        useInnerText: true,
      });
      await expect(row.locator("[data-testid='expiry-cell']")).toHaveClass(tone);
      await expect(row.locator("td .ui-pill").last()).toHaveText(badge, { useInnerText: true });
    }

    // The search narrows the rows and the count pill follows.
    await page.getByPlaceholder(SEARCH).fill("br-2026");
    await expect(page.locator(LOTS)).toHaveCount(1);
    await expect(page.locator(LOTS)).toHaveAttribute("data-lot-id", "STK-001");
    await page.getByPlaceholder(SEARCH).fill("zzz");
    await expect(page.getByText("Tidak ada hasil")).toBeVisible();
    await page.getByRole("button", { name: "Reset pencarian" }).click();
    await expect(page.locator(LOTS).first()).toBeVisible();
    await screenshotSet(page, "stock-list");
  });

  test("a receipt is stored with local-midnight dates and a total from the form", async ({ page, server, dialog }) => {
    await openList(page, server);
    await page.getByRole("button", { name: "Stok Masuk", exact: true }).click();
    const form = dialog("Stok Masuk");
    await expect(form).toBeVisible();
    await expect(form.getByLabel("ID Stok")).toHaveValue(/^STK-20260508-120000-[0-9A-F]{4}$/);
    // The id is the input of the checks below, read once it holds.
    const id = await form.getByLabel("ID Stok").inputValue();
    await expect(form.getByLabel("Tanggal Terima")).toHaveValue("2026-05-08");
    await expect(form.locator("input[name='expiryAt']")).toHaveValue("2026-05-15");

    await form.getByLabel("No. Batch").fill("LOT-E2E-01");
    // Choosing an ingredient fills unit, price and the expiry from its shelf life.
    const [ingredient] = await sqlSelect(
      page,
      "SELECT id, unit, shelf_life_days AS days, COALESCE(last_purchase_price, average_price_per_unit) AS price " +
        "FROM ingredients WHERE shelf_life_days > 0 AND COALESCE(last_purchase_price, average_price_per_unit) > 0 LIMIT 1",
    );
    await form.locator("select[name='ingredientId']").selectOption(ingredient.id);
    await expect(form.locator("input[name='unit']")).toHaveValue(ingredient.unit);
    await expect(form.getByLabel("Harga / unit (Rp)")).toHaveValue(String(ingredient.price));
    const expiry = new Date(Date.parse("2026-05-08T00:00:00+07:00") + ingredient.days * 86400000 + 7 * 3600000);
    await expect(form.locator("input[name='expiryAt']")).toHaveValue(expiry.toISOString().slice(0, 10));

    await form.locator("input[name='initialQuantity']").fill("10");
    await form.getByLabel("Harga / unit (Rp)").fill("13500");
    await form.getByLabel("Harga / unit (Rp)").fill("14000");
    await expect(form.getByTestId("stock-total")).toHaveValue("140.000");
    await form.getByLabel("Lokasi Simpan").fill("Gudang A · Rak 1");
    await screenshotSet(page, "stock-form");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Stok dicatat");

    await expect
      .poll(async () => (await sqlSelect(page, "SELECT * FROM ingredient_stocks WHERE id = $1", [id]))[0])
      .toMatchObject({
        batch_number: "LOT-E2E-01",
        received_at: LOCAL_MIDNIGHT_8_MAY,
        expiry_at: LOCAL_MIDNIGHT_8_MAY + ingredient.days * 86400,
        initial_quantity: 10,
        remaining_quantity: 10,
        total_cost: 140000,
        payment_method: "TRANSFER",
        supplier_id: null,
        qc_notes: null,
        storage_location: "Gudang A · Rak 1",
        status: "AVAILABLE",
      });
    await expect(page.locator(`tr[data-lot-id='${id}']`)).toBeVisible();
  });

  test("a new lot with a taken id is refused and nothing is written", async ({ page, server, dialog }) => {
    await openList(page, server);
    const lot001 = () => sqlSelect(page, "SELECT batch_number, updated_at FROM ingredient_stocks WHERE id = 'STK-001'");
    const [before] = await lot001();
    await page.getByRole("button", { name: "Stok Masuk", exact: true }).click();
    const form = dialog("Stok Masuk");
    await expect(form).toBeVisible();
    await form.getByLabel("ID Stok").fill("STK-001");
    await form.getByLabel("No. Batch").fill("LOT-OVERWRITE");
    const [ing] = await sqlSelect(page, "SELECT id FROM ingredients LIMIT 1");
    await form.locator("select[name='ingredientId']").selectOption(ing.id);
    await form.locator("input[name='initialQuantity']").fill("5");
    await form.getByRole("button", { name: "Simpan" }).click();
    expect(await waitForToast(page, "sudah dipakai")).toBe(
      `ID "STK-001" sudah dipakai oleh stok "${before.batch_number}". Pakai ID berbeda.`,
    );
    // The form stays open.
    await expect(form).toBeVisible();
    await expect.poll(lot001).toEqual([before]);
    await form.getByRole("button", { name: "Batal" }).click();
    await page.evaluate(() => localStorage.removeItem("sorvel-draft-stock-form"));
  });

  test("a bulk delete skips a lot in use and logs one audit row", async ({ page, server, dialog }) => {
    const [batch] = await sqlSelect(page, "SELECT id FROM production_batches LIMIT 1");
    await sqlExecute(
      page,
      "INSERT INTO batch_ingredient_usage (id, batch_id, stock_id, ingredient_id, quantity_used, unit, cost_at_usage, used_at) " +
        "SELECT 'USE-E2E', $1, id, ingredient_id, 1, unit, price_per_unit, 1 FROM ingredient_stocks WHERE id = 'STK-003'",
      [batch.id],
    );
    await openList(page, server);
    for (const id of ["STK-003", "STK-004", "STK-007"]) {
      await page.locator(`tr[data-lot-id='${id}'] input[type='checkbox']`).check();
    }
    // The selection survives a search that hides some of it.
    await page.getByPlaceholder(SEARCH).fill("STK-003");
    await expect(page.locator(LOTS)).toHaveCount(1);
    await page.getByPlaceholder(SEARCH).fill("");
    await expect(page.getByText("3 batch dipilih")).toBeVisible();
    await page.getByRole("toolbar").getByRole("button", { name: "Hapus" }).click();
    const confirm = dialog("Hapus 3 batch stok?");
    await expect(confirm).toBeVisible();
    await confirm.getByRole("button", { name: "Ya, Hapus 3 batch" }).click();
    await waitForToast(page, "2/3 batch dihapus.");
    await expect(confirm).toBeHidden();
    await expect(page.locator(".ui-bulkbar")).toHaveCount(0);
    await expect
      .poll(() =>
        sqlSelect(page, "SELECT id FROM ingredient_stocks WHERE id IN ('STK-003','STK-004','STK-007') ORDER BY id"),
      )
      .toEqual([{ id: "STK-003" }]);
    await expect
      .poll(() =>
        sqlSelect(
          page,
          "SELECT action, entity_type, entity_id, notes FROM audit_logs WHERE entity_type = 'ingredient-stock' AND action = 'DELETE'",
        ),
      )
      .toEqual([
        {
          action: "DELETE",
          entity_type: "ingredient-stock",
          entity_id: null,
          notes: "2/3 batch dihapus: STK-004, STK-007",
        },
      ]);
  });

  test("a recall takes every lot with the number, across ingredients, and is audited", async ({
    page,
    server,
    dialog,
  }) => {
    const [lot] = await sqlSelect(
      page,
      "SELECT batch_number, ingredient_id FROM ingredient_stocks WHERE id = 'STK-002'",
    );
    // Another ingredient's lot under the same number, and a disposed one that stays as it is.
    await sqlExecute(page, "UPDATE ingredient_stocks SET batch_number = $1 WHERE id = 'STK-005'", [lot.batch_number]);
    await sqlExecute(
      page,
      "UPDATE ingredient_stocks SET batch_number = $1, status = 'DISPOSED', disposed_at = 100, disposal_reason = 'lama' WHERE id = 'STK-008'",
      [lot.batch_number],
    );
    await openDetail(page, server, "STK-002");
    const status = page.getByTestId("lot-status").locator(".ui-pill");
    await expect(status).toHaveText("Sedang Dipakai", { useInnerText: true });
    await expect(page.getByTestId("lot-usage")).toHaveText("60% sudah dipakai", { useInnerText: true });
    await screenshotSet(page, "stock-detail");

    await page.getByRole("button", { name: "Recall Lot" }).click();
    const confirm = dialog(`Recall semua stock lot ${lot.batch_number}?`);
    await expect(confirm).toBeVisible();
    // A reason of blanks only writes nothing.
    await confirm.getByLabel("Alasan recall").fill("   ");
    await confirm.getByRole("button", { name: "Ya, Recall Lot" }).click();
    await waitForToast(page, "Alasan recall wajib diisi (audit trail Juknis)");
    await expect(confirm).toBeHidden();
    await expect
      .poll(
        async () =>
          (await sqlSelect(page, "SELECT count(*) AS n FROM ingredient_stocks WHERE status = 'RECALLED'"))[0].n,
      )
      .toBe(0);

    await page.getByRole("button", { name: "Recall Lot" }).click();
    await expect(confirm).toBeVisible();
    await expect(confirm.getByLabel("Alasan recall")).toHaveValue("");
    await confirm.getByLabel("Alasan recall").fill("  Sampel positif Salmonella  ");
    await confirm.getByRole("button", { name: "Ya, Recall Lot" }).click();
    await waitForToast(page, `2 stock lot ${lot.batch_number} di-recall · status RECALLED`);
    await expect(page.getByRole("button", { name: "Recall Lot" })).toHaveCount(0);
    await expect(status).toHaveText("Recall", { useInnerText: true });

    await expect
      .poll(() =>
        sqlSelect(
          page,
          "SELECT id, status, disposal_reason FROM ingredient_stocks WHERE batch_number = $1 ORDER BY id",
          [lot.batch_number],
        ),
      )
      .toEqual([
        { id: "STK-002", status: "RECALLED", disposal_reason: "Sampel positif Salmonella" },
        { id: "STK-005", status: "RECALLED", disposal_reason: "Sampel positif Salmonella" },
        { id: "STK-008", status: "DISPOSED", disposal_reason: "lama" },
      ]);
    await expect
      .poll(() =>
        sqlSelect(
          page,
          "SELECT action, entity_id, notes FROM audit_logs WHERE entity_type = 'ingredient-stock' AND action = 'UPDATE'",
        ),
      )
      .toEqual([{ action: "UPDATE", entity_id: lot.batch_number, notes: "Sampel positif Salmonella · 2 lot" }]);
    // A recalled lot shows no disposal card; a disposed one does and offers no recall.
    await expect(page.getByText("Pembuangan", { exact: true })).toHaveCount(0);
    await openDetail(page, server, "STK-008");
    await expect(page.getByText("Pembuangan", { exact: true })).toBeVisible();
    await expect(page.getByText("Alasan: lama")).toBeVisible();
    await expect(page.getByRole("button", { name: "Recall Lot" })).toHaveCount(0);
  });

  test("an unknown lot id shows the not-found screen naming it", async ({ page, server }) => {
    await page.goto(`${server.origin}/inventory/STK-NOPE`);
    await expect(page.getByText('Batch stok dengan ID "STK-NOPE" tidak ada di database.')).toBeVisible();
    await page.getByRole("link", { name: "Kembali ke Daftar Stok" }).click();
    await expect(page.locator(LOTS).first()).toBeVisible();
  });

  test("a photo picked from a file is stored on the lot and shown in the gallery", async ({ page, server, dialog }) => {
    await openDetail(page, server, "STK-001");
    await expect(page.getByText("Belum ada foto bukti")).toBeVisible();
    await page.getByRole("button", { name: "Tambah Foto" }).click();
    const upload = dialog("Unggah Foto Bukti");
    await expect(upload).toBeVisible();
    await expect(upload.getByLabel("Modul Sumber")).toHaveValue("STOCK_IN");
    await expect(upload.getByLabel("ID Entitas Terkait")).toHaveValue("STK-001");

    // A 2000 × 1000 PNG made by the page itself.
    const pngBase64 = await page.evaluate(() => {
      const c = document.createElement("canvas");
      c.width = 2000;
      c.height = 1000;
      const ctx = c.getContext("2d");
      ctx.fillStyle = "#f59e0b";
      ctx.fillRect(0, 0, 2000, 1000);
      ctx.fillStyle = "#1c1917";
      ctx.font = "bold 160px sans-serif";
      ctx.fillText("LOT BR-001", 200, 560);
      return c.toDataURL("image/png").split(",")[1];
    });
    await upload.getByTestId("photo-file").setInputFiles({
      name: "karung-beras.png",
      mimeType: "image/png",
      buffer: Buffer.from(pngBase64, "base64"),
    });
    await expect(upload.getByTestId("photo-size")).toHaveText(/^1600×800 · \d+ KB$/, { useInnerText: true });
    await upload.getByLabel("Tag").fill("ccp-3, , suhu ");
    await upload.getByLabel("Caption").fill("  Karung beras utuh  ");
    await screenshotSet(page, "photo-upload");
    await upload.getByRole("button", { name: "Simpan Foto" }).click();
    await waitForToast(page, "Foto tersimpan");

    const photos = () => sqlSelect(page, "SELECT * FROM photos WHERE source_entity_id = 'STK-001'");
    await expect
      .poll(async () => (await photos())[0])
      .toMatchObject({
        filename: "karung-beras.png",
        mime_type: "image/jpeg",
        file_path: expect.stringMatching(/^photos\/.+\.jpg$/),
        width: 1600,
        height: 800,
        source_module: "STOCK_IN",
        caption: "Karung beras utuh",
        tags: '["ccp-3","suhu"]',
        uploaded_by: null,
      });
    // The stored row names the file checked below, read once it holds.
    const [photo] = await photos();
    expect(photo.file_path).toBe(`photos/${photo.id}.jpg`);
    const file = path.join(server.appData, photo.file_path);
    await expect.poll(() => existsSync(file)).toBe(true);
    const bytes = readFileSync(file);
    expect([...bytes.subarray(0, 3)]).toEqual([0xff, 0xd8, 0xff]);
    expect(Math.abs(bytes.length - photo.size_bytes)).toBeLessThanOrEqual(2);

    // The thumbnail on the lot loads from the file's address.
    const thumb = page.locator("[data-testid='lot-photos'] img");
    await expect(thumb).toBeVisible();
    await expect(thumb).toHaveJSProperty("complete", true);
    await expect(thumb).toHaveJSProperty("naturalWidth", 1600);
    await expect(thumb).toHaveAttribute("src", /__photo\//);

    await page.goto(`${server.origin}/photos`);
    const card = page.locator(`[data-photo-id='${photo.id}']`);
    await expect(card).toBeVisible();
    await expect(page.locator("[data-module='STOCK_IN'] .gallery__chip-count")).toHaveText("1", { useInnerText: true });
    await expect(page.locator(".gallery__group-title").first()).toHaveText(/^Hari Ini · 8 Mei 2026 · 1 foto$/, {
      useInnerText: true,
    });
    await screenshotSet(page, "photo-gallery");
    await card.click();
    const viewer = dialog("Karung beras utuh");
    await expect(viewer).toBeVisible();
    await expect(viewer).toHaveText(/ccp-3/, { useInnerText: true });
    await viewer.getByRole("button", { name: "Tutup" }).last().click();
  });
});

// The store-room screens on the product interface with demo data and the pinned clock:
// the list and its figures, a receipt read back from the database, a taken id, a bulk delete
// with a lot in use, a recall across two ingredients, and a receipt photo on the lot and in
// the gallery.
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { closeApp, dialog, kpi, kpiValue, openApp } from "../lib/app.mjs";
import { FIXED_NOW, screenshotSet } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const LOCAL_MIDNIGHT_8_MAY = Date.parse("2026-05-08T00:00:00+07:00") / 1000;

describe("stock screens", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp());
  });

  after(() => closeApp({ server, browser }));

  async function openList() {
    await page.goto(`${server.origin}/inventory`);
    await page.waitForSelector("tr[data-lot-id]");
  }

  async function openDetail(id) {
    await page.goto(`${server.origin}/inventory/${encodeURIComponent(id)}`);
    await page.waitForSelector("[data-testid='lot-status']");
  }

  const lotIds = () => page.$$eval("tr[data-lot-id]", (rows) => rows.map((r) => r.dataset.lotId));

  const shots = (name) => screenshotSet(page, name);

  test("the list shows the active lots with their figures and expiry cells", async () => {
    // A depleted lot is neither listed nor counted.
    await sqlExecute(page, "UPDATE ingredient_stocks SET status = 'DEPLETED' WHERE id = 'STK-006'");
    await openList();
    const ids = await lotIds();
    assert.equal(ids.length, 7);
    assert.ok(!ids.includes("STK-006"));

    const rows = await sqlSelect(
      page,
      "SELECT remaining_quantity * price_per_unit AS v FROM ingredient_stocks WHERE status IN ('AVAILABLE','IN_USE')",
    );
    const total = rows.reduce((s, r) => s + r.v, 0);
    assert.equal(await kpiValue(page, "Total Batch Aktif"), "7batch");
    assert.equal(await kpiValue(page, "Nilai Stok"), `${(Math.round(total / 100_000) / 10).toFixed(1)}jtRp`);
    assert.match(await kpi(page, "Stok Rendah").innerText(), /—/);

    // A lot 2.5 days from expiry and one 12 hours past it, as the cell and the badge read them.
    const now = Date.parse(FIXED_NOW) / 1000;
    await sqlExecute(page, "UPDATE ingredient_stocks SET expiry_at = $1 WHERE id = 'STK-005'", [now + 2.5 * 86400]);
    await sqlExecute(page, "UPDATE ingredient_stocks SET expiry_at = $1 WHERE id = 'STK-008'", [now - 12 * 3600]);
    await page.reload();
    await page.waitForSelector("tr[data-lot-id]");
    const cell = async (id) => {
      const row = page.locator(`tr[data-lot-id='${id}']`);
      return {
        text: await row.locator("[data-testid='expiry-cell'] .stock-cell__sub").innerText(),
        cls: await row.locator("[data-testid='expiry-cell']").getAttribute("class"),
        badge: await row.locator("td .ui-pill").last().innerText(),
      };
    };
    const soon = await cell("STK-005");
    assert.equal(soon.text, "3h lagi");
    assert.match(soon.cls, /stock-expiry--amber/);
    assert.equal(soon.badge, "Mendekati exp");
    const past = await cell("STK-008");
    assert.equal(past.text, "0h lagi");
    assert.match(past.cls, /stock-expiry--red/);
    assert.equal(past.badge, "Lewat exp");

    // The search narrows the rows and the count pill follows.
    await page.getByPlaceholder("Cari bahan, supplier, lot/batch…").fill("br-2026");
    await page.waitForFunction(() => document.querySelectorAll("tr[data-lot-id]").length === 1);
    assert.deepEqual(await lotIds(), ["STK-001"]);
    await page.getByPlaceholder("Cari bahan, supplier, lot/batch…").fill("zzz");
    await page.getByText("Tidak ada hasil").waitFor();
    await page.getByRole("button", { name: "Reset pencarian" }).click();
    await page.waitForSelector("tr[data-lot-id]");
    await shots("stock-list");
  });

  test("a receipt is stored with local-midnight dates and a total from the form", async () => {
    await openList();
    await page.getByRole("button", { name: "Stok Masuk", exact: true }).click();
    const form = dialog(page, "Stok Masuk");
    await form.waitFor();
    const id = await form.getByLabel("ID Stok").inputValue();
    assert.match(id, /^STK-20260508-120000-[0-9A-F]{4}$/);
    assert.equal(await form.getByLabel("Tanggal Terima").inputValue(), "2026-05-08");
    assert.equal(await form.locator("input[name='expiryAt']").inputValue(), "2026-05-15");

    await form.getByLabel("No. Batch").fill("LOT-E2E-01");
    // Choosing an ingredient fills unit, price and the expiry from its shelf life.
    const [ingredient] = await sqlSelect(
      page,
      "SELECT id, unit, shelf_life_days AS days, COALESCE(last_purchase_price, average_price_per_unit) AS price " +
        "FROM ingredients WHERE shelf_life_days > 0 AND COALESCE(last_purchase_price, average_price_per_unit) > 0 LIMIT 1",
    );
    await form.locator("select[name='ingredientId']").selectOption(ingredient.id);
    assert.equal(await form.locator("input[name='unit']").inputValue(), ingredient.unit);
    assert.equal(Number(await form.getByLabel("Harga / unit (Rp)").inputValue()), ingredient.price);
    const expiry = new Date(Date.parse("2026-05-08T00:00:00+07:00") + ingredient.days * 86400000 + 7 * 3600000);
    assert.equal(await form.locator("input[name='expiryAt']").inputValue(), expiry.toISOString().slice(0, 10));

    await form.locator("input[name='initialQuantity']").fill("10");
    await form.getByLabel("Harga / unit (Rp)").fill("13500");
    await form.getByLabel("Harga / unit (Rp)").fill("14000");
    assert.equal(await form.getByTestId("stock-total").inputValue(), "140.000");
    await form.getByLabel("Lokasi Simpan").fill("Gudang A · Rak 1");
    await shots("stock-form");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Stok dicatat");

    const [row] = await sqlSelect(page, "SELECT * FROM ingredient_stocks WHERE id = $1", [id]);
    assert.equal(row.batch_number, "LOT-E2E-01");
    assert.equal(row.received_at, LOCAL_MIDNIGHT_8_MAY);
    assert.equal(row.expiry_at, LOCAL_MIDNIGHT_8_MAY + ingredient.days * 86400);
    assert.equal(row.initial_quantity, 10);
    assert.equal(row.remaining_quantity, 10);
    assert.equal(row.total_cost, 140000);
    assert.equal(row.payment_method, "TRANSFER");
    assert.equal(row.supplier_id, null);
    assert.equal(row.qc_notes, null);
    assert.equal(row.storage_location, "Gudang A · Rak 1");
    assert.equal(row.status, "AVAILABLE");
    await page.locator(`tr[data-lot-id='${id}']`).waitFor();
  });

  test("a new lot with a taken id is refused and nothing is written", async () => {
    await openList();
    const [before] = await sqlSelect(
      page,
      "SELECT batch_number, updated_at FROM ingredient_stocks WHERE id = 'STK-001'",
    );
    await page.getByRole("button", { name: "Stok Masuk", exact: true }).click();
    const form = dialog(page, "Stok Masuk");
    await form.waitFor();
    await form.getByLabel("ID Stok").fill("STK-001");
    await form.getByLabel("No. Batch").fill("LOT-OVERWRITE");
    const [ing] = await sqlSelect(page, "SELECT id FROM ingredients LIMIT 1");
    await form.locator("select[name='ingredientId']").selectOption(ing.id);
    await form.locator("input[name='initialQuantity']").fill("5");
    await form.getByRole("button", { name: "Simpan" }).click();
    const text = await waitForToast(page, "sudah dipakai");
    assert.equal(text, `ID "STK-001" sudah dipakai oleh stok "${before.batch_number}". Pakai ID berbeda.`);
    assert.ok(await form.isVisible(), "the form stays open");
    const [afterRow] = await sqlSelect(
      page,
      "SELECT batch_number, updated_at FROM ingredient_stocks WHERE id = 'STK-001'",
    );
    assert.deepEqual(afterRow, before);
    await form.getByRole("button", { name: "Batal" }).click();
    await page.evaluate(() => localStorage.removeItem("sorvel-draft-stock-form"));
  });

  test("a bulk delete skips a lot in use and logs one audit row", async () => {
    const [batch] = await sqlSelect(page, "SELECT id FROM production_batches LIMIT 1");
    await sqlExecute(
      page,
      "INSERT INTO batch_ingredient_usage (id, batch_id, stock_id, ingredient_id, quantity_used, unit, cost_at_usage, used_at) " +
        "SELECT 'USE-E2E', $1, id, ingredient_id, 1, unit, price_per_unit, 1 FROM ingredient_stocks WHERE id = 'STK-003'",
      [batch.id],
    );
    await openList();
    for (const id of ["STK-003", "STK-004", "STK-007"]) {
      await page.locator(`tr[data-lot-id='${id}'] input[type='checkbox']`).check();
    }
    // The selection survives a search that hides some of it.
    await page.getByPlaceholder("Cari bahan, supplier, lot/batch…").fill("STK-003");
    await page.waitForFunction(() => document.querySelectorAll("tr[data-lot-id]").length === 1);
    await page.getByPlaceholder("Cari bahan, supplier, lot/batch…").fill("");
    await page.getByText("3 batch dipilih").waitFor();
    await page.getByRole("toolbar").getByRole("button", { name: "Hapus" }).click();
    const confirm = dialog(page, "Hapus 3 batch stok?");
    await confirm.waitFor();
    await confirm.getByRole("button", { name: "Ya, Hapus 3 batch" }).click();
    await waitForToast(page, "2/3 batch dihapus.");
    await confirm.waitFor({ state: "detached" });
    assert.equal(await page.locator(".ui-bulkbar").count(), 0);
    const left = await sqlSelect(
      page,
      "SELECT id FROM ingredient_stocks WHERE id IN ('STK-003','STK-004','STK-007') ORDER BY id",
    );
    assert.deepEqual(left, [{ id: "STK-003" }]);
    const audit = await sqlSelect(
      page,
      "SELECT action, entity_type, entity_id, notes FROM audit_logs WHERE entity_type = 'ingredient-stock' AND action = 'DELETE'",
    );
    assert.deepEqual(audit, [
      {
        action: "DELETE",
        entity_type: "ingredient-stock",
        entity_id: null,
        notes: "2/3 batch dihapus: STK-004, STK-007",
      },
    ]);
  });

  test("a recall takes every lot with the number, across ingredients, and is audited", async () => {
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
    await openDetail("STK-002");
    assert.equal(await page.getByTestId("lot-status").locator(".ui-pill").innerText(), "Sedang Dipakai");
    assert.equal(await page.getByTestId("lot-usage").innerText(), "60% sudah dipakai");
    await shots("stock-detail");

    await page.getByRole("button", { name: "Recall Lot" }).click();
    const confirm = dialog(page, `Recall semua stock lot ${lot.batch_number}?`);
    await confirm.waitFor();
    // A reason of blanks only writes nothing.
    await confirm.getByLabel("Alasan recall").fill("   ");
    await confirm.getByRole("button", { name: "Ya, Recall Lot" }).click();
    await waitForToast(page, "Alasan recall wajib diisi (audit trail Juknis)");
    await confirm.waitFor({ state: "detached" });
    const [still] = await sqlSelect(page, "SELECT count(*) AS n FROM ingredient_stocks WHERE status = 'RECALLED'");
    assert.equal(still.n, 0);

    await page.getByRole("button", { name: "Recall Lot" }).click();
    await confirm.waitFor();
    assert.equal(await confirm.getByLabel("Alasan recall").inputValue(), "");
    await confirm.getByLabel("Alasan recall").fill("  Sampel positif Salmonella  ");
    await confirm.getByRole("button", { name: "Ya, Recall Lot" }).click();
    await waitForToast(page, `2 stock lot ${lot.batch_number} di-recall · status RECALLED`);
    await page.getByRole("button", { name: "Recall Lot" }).waitFor({ state: "detached" });
    assert.equal(await page.getByTestId("lot-status").locator(".ui-pill").innerText(), "Recall");

    const rows = await sqlSelect(
      page,
      "SELECT id, status, disposal_reason FROM ingredient_stocks WHERE batch_number = $1 ORDER BY id",
      [lot.batch_number],
    );
    assert.deepEqual(rows, [
      { id: "STK-002", status: "RECALLED", disposal_reason: "Sampel positif Salmonella" },
      { id: "STK-005", status: "RECALLED", disposal_reason: "Sampel positif Salmonella" },
      { id: "STK-008", status: "DISPOSED", disposal_reason: "lama" },
    ]);
    const audit = await sqlSelect(
      page,
      "SELECT action, entity_id, notes FROM audit_logs WHERE entity_type = 'ingredient-stock' AND action = 'UPDATE'",
    );
    assert.deepEqual(audit, [
      { action: "UPDATE", entity_id: lot.batch_number, notes: "Sampel positif Salmonella · 2 lot" },
    ]);
    // A recalled lot shows no disposal card; a disposed one does and offers no recall.
    assert.equal(await page.getByText("Pembuangan", { exact: true }).count(), 0);
    await openDetail("STK-008");
    await page.getByText("Pembuangan", { exact: true }).waitFor();
    await page.getByText("Alasan: lama").waitFor();
    assert.equal(await page.getByRole("button", { name: "Recall Lot" }).count(), 0);
  });

  test("an unknown lot id shows the not-found screen naming it", async () => {
    await page.goto(`${server.origin}/inventory/STK-NOPE`);
    await page.getByText('Batch stok dengan ID "STK-NOPE" tidak ada di database.').waitFor();
    await page.getByRole("link", { name: "Kembali ke Daftar Stok" }).click();
    await page.waitForSelector("tr[data-lot-id]");
  });

  test("a photo picked from a file is stored on the lot and shown in the gallery", async () => {
    await openDetail("STK-001");
    await page.getByText("Belum ada foto bukti").waitFor();
    await page.getByRole("button", { name: "Tambah Foto" }).click();
    const upload = dialog(page, "Unggah Foto Bukti");
    await upload.waitFor();
    assert.equal(await upload.getByLabel("Modul Sumber").inputValue(), "STOCK_IN");
    assert.equal(await upload.getByLabel("ID Entitas Terkait").inputValue(), "STK-001");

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
    await upload.getByTestId("photo-size").waitFor();
    assert.match(await upload.getByTestId("photo-size").innerText(), /^1600×800 · \d+ KB$/);
    await upload.getByLabel("Tag").fill("ccp-3, , suhu ");
    await upload.getByLabel("Caption").fill("  Karung beras utuh  ");
    await shots("photo-upload");
    await upload.getByRole("button", { name: "Simpan Foto" }).click();
    await waitForToast(page, "Foto tersimpan");

    const [photo] = await sqlSelect(page, "SELECT * FROM photos WHERE source_entity_id = 'STK-001'");
    assert.equal(photo.filename, "karung-beras.png");
    assert.equal(photo.mime_type, "image/jpeg");
    assert.equal(photo.file_path, `photos/${photo.id}.jpg`);
    assert.equal(photo.width, 1600);
    assert.equal(photo.height, 800);
    assert.equal(photo.source_module, "STOCK_IN");
    assert.equal(photo.caption, "Karung beras utuh");
    assert.equal(photo.tags, '["ccp-3","suhu"]');
    assert.equal(photo.uploaded_by, null);
    const file = path.join(server.appData, photo.file_path);
    assert.ok(existsSync(file));
    const bytes = readFileSync(file);
    assert.deepEqual([...bytes.subarray(0, 3)], [0xff, 0xd8, 0xff]);
    assert.ok(Math.abs(bytes.length - photo.size_bytes) <= 2, `${bytes.length} vs ${photo.size_bytes}`);

    // The thumbnail on the lot loads from the file's address.
    const thumb = page.locator("[data-testid='lot-photos'] img");
    await thumb.waitFor();
    await page.waitForFunction(() => {
      const img = document.querySelector("[data-testid='lot-photos'] img");
      return img && img.complete && img.naturalWidth === 1600;
    });
    assert.match(await thumb.getAttribute("src"), /__photo\//);

    await page.goto(`${server.origin}/photos`);
    const card = page.locator(`[data-photo-id='${photo.id}']`);
    await card.waitFor();
    assert.equal(await page.locator("[data-module='STOCK_IN'] .gallery__chip-count").innerText(), "1");
    assert.match(await page.locator(".gallery__group-title").first().innerText(), /^Hari Ini · 8 Mei 2026 · 1 foto$/);
    await shots("photo-gallery");
    await card.click();
    const viewer = dialog(page, "Karung beras utuh");
    await viewer.waitFor();
    assert.match(await viewer.innerText(), /ccp-3/);
    await viewer.getByRole("button", { name: "Tutup" }).last().click();
  });
});

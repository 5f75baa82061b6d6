// The production board and a batch's detail against the real host, on the demo data under
// the fixed clock: next actions through the core-temperature capture, the QC edit, lot usage
// and the hot-box label pop-up.
import { execFileSync } from "node:child_process";
import path from "node:path";
import { clickClosing, FIXED_NOW, outDir, screenshot } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const NOW_S = Math.floor(new Date(FIXED_NOW).getTime() / 1000);
const HOLD_S = 4 * 3600;
const DEMO_BATCH = "BTC-20260508-001";

test.describe.configure({ mode: "serial" });

const rowOf = (page, id) => page.locator(`tr[data-batch-id='${id}']`);
/** The row's cells from index `from` up to, not including, `to` (as Array.slice counts them). */
const cells = (page, id, from, to) => rowOf(page, id).locator(`td:nth-child(n+${from + 1}):nth-child(-n+${to})`);
const batchRow = async (page, id) =>
  (
    await sqlSelect(
      page,
      `SELECT status, actual_start_at, actual_completed_at, holding_time_start, holding_time_deadline,
              final_temperature, actual_portions, appearance_check, taste_check, cook_lead_id, cook_team, notes
         FROM production_batches WHERE id = $1`,
      [id],
    )
  )[0];

const escapeRegExp = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
/** Matches `text` with any whitespace, or none, around and between its characters. */
const squeezed = (text) => new RegExp(`^\\s*${[...text].map(escapeRegExp).join("\\s*")}\\s*$`);

/** Waits until `locator` holds exactly `values.length` elements, the i-th with `values[i]` as `name`. */
async function expectAttributes(locator, name, values) {
  await expect(locator).toHaveCount(values.length);
  for (const [i, value] of values.entries()) await expect(locator.nth(i)).toHaveAttribute(name, value);
}

test.describe("production board and batch detail", () => {
  test.use({
    appOptions: {
      prepare: async (p, app) => {
        await p.context().addCookies([{ name: "sorvel_token", value: app.server.token, url: app.server.origin }]);
        // No colour transitions: screenshots right after a theme switch show the final colours.
        await p.emulateMedia({ reducedMotion: "reduce" });
      },
    },
  });

  const open = async (page, server, route) => {
    await page.goto(server.origin + route);
  };

  test("the board shows KPIs, rows and one next action per status", async ({ page, server }) => {
    await open(page, server, "/operations/production");
    await expect(rowOf(page, DEMO_BATCH)).toBeVisible();
    await expect(page.locator(".shell-topbar__title")).toHaveText("Produksi Hari Ini", { useInnerText: true });
    await expect(page.getByText("3 batch · 1 aktif · 2 selesai")).toBeVisible();
    await expect(page.locator(".ui-kpi .ui-kpi__label")).toHaveText([
      "Total Batch",
      "Sedang Aktif",
      "Total Porsi",
      "Rata Biaya/Porsi",
    ]);
    await expect(page.locator(".ui-kpi .ui-kpi__value")).toHaveText([
      "3 batch",
      "1 batch",
      "7.455 porsi",
      // (11,056 + 2,200 + 11,030) / 3
      "Rp 8.095",
    ]);
    await expect(rowOf(page, DEMO_BATCH).locator("td")).toHaveText(
      [
        "BATCH-20260508-001 Mulai 09.00",
        "Nasi Ayam Bumbu Kuning + Tumis Bayam",
        "2480 /2500 target",
        "78.5°C",
        "180m",
        "Distribusi",
        "Rp 11.056",
        "Selesai",
      ],
      { useInnerText: true },
    );
    await expect(cells(page, "BTC-20260508-002", 2, 8)).toHaveText(["2500", "—", "—", "Selesai", "Rp 2.200", "—"], {
      useInnerText: true,
    });
    await expect(rowOf(page, DEMO_BATCH).locator(".prod-table__holding")).toHaveClass(/ui-pill--green/);

    for (const [name, viewport, scheme] of [
      ["production-board-1440-light", { width: 1440, height: 900 }, "light"],
      ["production-board-1440-dark", { width: 1440, height: 900 }, "dark"],
      ["production-board-1024-light", { width: 1024, height: 768 }, "light"],
    ]) {
      await page.setViewportSize(viewport);
      await page.emulateMedia({ colorScheme: scheme });
      await page.evaluate((t) => document.documentElement.setAttribute("data-theme", t), scheme);
      await screenshot(page, name);
    }
    await page.setViewportSize({ width: 1440, height: 900 });
    await page.evaluate(() => document.documentElement.setAttribute("data-theme", "light"));
  });

  test("a new batch goes from Mulai through the capture to Selesai", async ({ page, server }) => {
    const id = "BTC-E2E-1";
    const at = NOW_S - 3600;
    await sqlExecute(
      page,
      `INSERT INTO production_batches (id, batch_number, daily_menu_id, recipe_id, scheduled_start_at,
         planned_portions, status, created_at, updated_at)
       VALUES ($1, 'BATCH-E2E-1', 'DM-20260508-1', 'R-002', $2, 300, 'SCHEDULED', $2, $2)`,
      [id, at],
    );
    await open(page, server, "/operations/production");
    const row = rowOf(page, id);
    await expect(row).toBeVisible();
    await expect(cells(page, id, 0, 8)).toHaveText(
      ["BATCH-E2E-1 Mulai 11.00", "Nasi Telur Balado", "300", "—", "—", "Terjadwal", "—", "Mulai"],
      { useInnerText: true },
    );

    await row.getByRole("button", { name: "Mulai" }).click();
    await waitForToast(page, "Status: Mulai");
    await expect(row.getByRole("button", { name: "Selesai Masak" })).toBeVisible();
    await expect.poll(async () => (await batchRow(page, id)).actual_start_at).toBe(NOW_S);

    // Selesai Masak only opens the capture; cancelling leaves the batch as it was.
    await row.getByRole("button", { name: "Selesai Masak" }).click();
    const dialog = page.getByRole("dialog", { name: "Selesai Masak · Capture QC" });
    await expect(dialog).toBeVisible();
    await expect(dialog.getByText("BATCH-E2E-1 · target 300 porsi")).toBeVisible();
    await dialog.getByRole("button", { name: "Batal" }).click();
    await expect(dialog).toBeHidden();
    await expect.poll(() => batchRow(page, id)).toMatchObject({ status: "IN_PROGRESS", holding_time_deadline: null });

    await row.getByRole("button", { name: "Selesai Masak" }).click();
    await expect(dialog).toBeVisible();
    await expect(dialog.getByText("Nasi Telur Balado · BATCH-E2E-1 · target 300 porsi")).toBeVisible();
    const temp = dialog.getByLabel("Suhu Inti Masak (°C)");
    await expect(page.locator("[name='finalTemperature']")).toBeFocused();
    await expect(temp).toHaveValue("0");
    await expect(dialog.locator(".batch-form__temp-low, .batch-form__temp-ok")).toHaveCount(0);

    // The field starts at 0: saving it unmeasured is refused under the field.
    await dialog.getByRole("button", { name: "Lanjut ke Holding" }).click();
    await expect(dialog.getByText("Suhu inti wajib diisi")).toBeVisible();
    await waitForToast(page, 'Periksa input "finalTemperature": Suhu inti wajib diisi');
    await expect.poll(async () => (await batchRow(page, id)).status).toBe("IN_PROGRESS");

    await temp.fill("70");
    await expect(dialog.getByText("⚠ Suhu di bawah 75°C — VIOLASI CCP-3.", { exact: false })).toBeVisible();
    await screenshot(page, "production-capture-warning");
    await temp.fill("76");
    await expect(dialog.getByText("✓ Suhu memenuhi CCP-3 (75°C minimum)")).toBeVisible();
    await temp.fill("70");
    await dialog.getByLabel("Porsi Aktual").fill("290");
    await dialog.getByLabel("Pengecekan Penampakan").selectOption({ label: "✓ Lulus" });
    await dialog.getByLabel("Pengecekan Rasa").selectOption({ label: "✗ Gagal — koreksi" });
    // The placeholder first, then at least one cook, and only cooks and their assistants.
    const cooks = dialog.getByLabel("Kepala Masak").locator("option");
    await expect(cooks.first()).toHaveText("— Pilih staff —");
    await expect(cooks.nth(1)).toBeAttached();
    await expect(cooks.filter({ hasNotText: /\((KOKI|ASISTEN_KOKI)\)$/ })).toHaveCount(1);
    await dialog.getByLabel("Kepala Masak").selectOption({ index: 1 });
    await dialog.getByRole("button", { name: "Lanjut ke Holding" }).click();
    await waitForToast(page, "Batch BATCH-E2E-1 selesai masak · masuk holding (≤4j)");
    await expect(dialog).toBeHidden();

    await expect
      .poll(() => batchRow(page, id))
      .toEqual({
        status: "HOLDING",
        actual_start_at: NOW_S,
        actual_completed_at: NOW_S,
        holding_time_start: NOW_S,
        holding_time_deadline: NOW_S + HOLD_S,
        final_temperature: 70,
        actual_portions: 290,
        appearance_check: 1,
        taste_check: 0,
        cook_lead_id: expect.stringMatching(/./),
        cook_team: null,
        notes: null,
      });
    await expect(row.getByText("240m")).toBeVisible();
    await expect(cells(page, id, 2, 4)).toHaveText(["290 /300 target", "70.0°C"], { useInnerText: true });

    // The pencil edits QC data only: status and stamps stay.
    await row.getByRole("button", { name: "Edit data QC batch BATCH-E2E-1" }).click();
    const edit = page.getByRole("dialog", { name: "Edit Batch BATCH-E2E-1" });
    await expect(edit).toBeVisible();
    await expect(edit.getByLabel("Suhu Inti Masak (°C)")).toHaveValue("70");
    await edit.getByLabel("Suhu Inti Masak (°C)").fill("81.5");
    await edit.getByLabel("Catatan").fill("Dipanaskan ulang");
    await screenshot(page, "production-edit");
    await edit.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Batch BATCH-E2E-1 diperbarui");
    await expect
      .poll(() => batchRow(page, id))
      .toMatchObject({
        status: "HOLDING",
        final_temperature: 81.5,
        notes: "Dipanaskan ulang",
        holding_time_deadline: NOW_S + HOLD_S,
        actual_completed_at: NOW_S,
      });

    await row.getByRole("button", { name: "Distribusi" }).click();
    await waitForToast(page, "Status: Distribusi");
    await row.getByRole("button", { name: "Selesai" }).click();
    await waitForToast(page, "Status: Selesai");
    await expect(row.locator(".prod-table__none").first()).toHaveText("—");
    await expect
      .poll(() => batchRow(page, id))
      .toMatchObject({ status: "COMPLETED", holding_time_deadline: NOW_S + HOLD_S });
    // A completed batch keeps its holding pill.
    await expect(row.getByText("240m")).toBeVisible();
  });

  test("the demo's delivering batch in detail, and recording its lot usage", async ({ page, server }) => {
    const lots = () =>
      sqlSelect(page, "SELECT id, remaining_quantity, status, updated_at FROM ingredient_stocks ORDER BY id");
    const lotsBefore = await lots();
    await open(page, server, `/operations/production/${DEMO_BATCH}`);
    await expect(page.getByText("Holding Time Monitor").first()).toBeVisible();
    await expect(page.getByText("BATCH-20260508-001 · 2500 porsi · 8 Mei 2026 09:00")).toBeVisible();
    await expect(page.locator(".prod-fig")).toHaveText([
      squeezed("StatusDistribusi"),
      squeezed("PorsiAktual2.480/2.500"),
      squeezed("SuhuInti78.5°Ctarget≥75°C"),
      squeezed("Biaya/PorsiRp11.056"),
    ]);
    await expect(page.locator(".prod-fig__temp")).toHaveAttribute("data-tone", "ok");
    const monitor = page.locator(".prod-countdown");
    await expect(monitor).toHaveAttribute("data-tone", "plain");
    await expect(monitor).toHaveText(/180\s+menit tersisa/, { useInnerText: true });
    await expect(monitor).toHaveText(/Deadline: 15:00/, { useInnerText: true });
    await expectAttributes(page.locator(".prod-timeline__step"), "data-done", ["1", "1", "1", "1", "0"]);
    await expect(page.locator("[data-card='costs']").getByText("Rp 27.420.000")).toBeVisible();
    await expect(page.locator("[data-card='team']").getByText("staff-budi")).toBeVisible();
    // The deliveries come with a query of their own, after the card.
    await expect(page.locator("[data-card='deliveries'] li").first()).toBeAttached();
    await expect(page.locator("[data-card='samples']").getByText("SAMPLE-20260508-001")).toBeVisible();

    const card = page.locator(".lot-usage");
    await expect(card.getByText("Saran · 5")).toBeVisible();
    await expect(card.getByText("⚠ 1 bahan tanpa stok tersedia.")).toBeVisible();
    await expect(card.locator("tbody tr")).toHaveCount(5);
    // 2.5 kg per 250 portions × 2,480 portions on the rice lot at Rp 13,500/kg.
    await expect(card.locator("tbody tr").first().locator(":scope > *")).toHaveText(
      ["Beras Putih", "24,8 kg", "BR-20260507-001", "Rp 334.800"],
      { useInnerText: true },
    );

    for (const [name, viewport, scheme] of [
      ["production-detail-1440-light", { width: 1440, height: 900 }, "light"],
      ["production-detail-1440-dark", { width: 1440, height: 900 }, "dark"],
      ["production-detail-1024-light", { width: 1024, height: 768 }, "light"],
    ]) {
      await page.setViewportSize(viewport);
      await page.evaluate((t) => document.documentElement.setAttribute("data-theme", t), scheme);
      await screenshot(page, name);
    }
    await page.evaluate(() => document.getElementById("main-content").scrollTo(0, 1e6));
    await screenshot(page, "production-detail-1024-bottom");
    await page.setViewportSize({ width: 1440, height: 900 });
    await page.evaluate(() => document.documentElement.setAttribute("data-theme", "light"));

    await card.getByRole("button", { name: "Konfirmasi Pemakaian" }).click();
    await waitForToast(page, "5 bahan terpakai tercatat — traceability ready untuk audit");
    await expect(card.getByText("Tercatat · 5")).toBeVisible();
    await expect(card.getByRole("button", { name: "Konfirmasi Pemakaian" })).toHaveCount(0);
    await page.evaluate(() => document.getElementById("main-content").scrollTo(0, 1e6));
    await screenshot(page, "production-detail-recorded");

    await expect
      .poll(async () => {
        const usages = await sqlSelect(
          page,
          "SELECT stock_id, quantity_used, unit, cost_at_usage, used_at FROM batch_ingredient_usage WHERE batch_id = $1 ORDER BY stock_id",
          [DEMO_BATCH],
        );
        return { count: usages.length, rice: usages.find((u) => u.stock_id === "STK-001") };
      })
      .toEqual({
        count: 5,
        rice: {
          stock_id: "STK-001",
          quantity_used: 24.8,
          unit: "kg",
          cost_at_usage: 334800,
          used_at: NOW_S - 3 * 3600,
        },
      });
    await expect.poll(lots).toEqual(lotsBefore);
  });

  test("an unknown id shows the not-found screen", async ({ page, server }) => {
    await open(page, server, "/operations/production/NOPE-42");
    await expect(page.getByText('Batch produksi dengan ID "NOPE-42" tidak ada di database.')).toBeVisible();
    await expect(page.getByText("Tidak Ditemukan").first()).toBeVisible();
    await page.getByRole("link", { name: "Kembali ke Produksi" }).click();
    await expect(page).toHaveURL(/\/operations\/production$/);
  });

  test("Cetak Label prints the batch as text in a pop-up cut off from the app", async ({ page, server }) => {
    const nasty = `<img src=x onerror="document.title='pwned'">Sup & "Ayam" 'Kampung'`;
    await sqlExecute(
      page,
      `INSERT INTO recipes (id, name, category, base_serving_size, created_at, updated_at)
       VALUES ('R-E2E-X', $1, 'MAKANAN_UTAMA', 100, $2, $2)`,
      [nasty, NOW_S],
    );
    await sqlExecute(
      page,
      `INSERT INTO production_batches (id, batch_number, daily_menu_id, recipe_id, scheduled_start_at, actual_start_at,
         planned_portions, actual_portions, final_temperature, cook_lead_id, status, holding_time_deadline, created_at, updated_at)
       VALUES ('BTC-E2E-X', 'BATCH-E2E-X', 'DM-20260508-1', 'R-E2E-X', $1, $1, 120, 118, 0, 'staff-budi', 'HOLDING', $2, $1, $1)`,
      [NOW_S - 7200, NOW_S + 1800],
    );
    await open(page, server, "/operations/production/BTC-E2E-X");
    const print = page.getByRole("button", { name: "Cetak Label" });
    await expect(print).toBeVisible();
    // Count the pop-up's print calls instead of opening a dialog in the headless browser.
    await page.evaluate(() => {
      const real = window.open.bind(window);
      window.open = (...args) => {
        const w = real(...args);
        if (w) {
          w.print = () => {
            w.__printed = (w.__printed ?? 0) + 1;
          };
        }
        return w;
      };
    });
    await expect(print).toHaveAttribute("title", "Cetak label 80mm untuk hot box");
    const [popup] = await Promise.all([page.waitForEvent("popup"), print.click()]);
    await expect(popup.locator(".label-rows")).toBeAttached();
    await expect(popup).toHaveTitle("Label BATCH-E2E-X");
    await expect.poll(() => popup.evaluate(() => window.opener)).toBeNull();
    await expect(popup.locator("img")).toHaveCount(0);
    await expect(popup.locator(".label-subtitle")).toHaveText(nasty, { useInnerText: true });
    const rows = popup.locator(".label-rows tr");
    await expect(rows.locator(":scope > :nth-child(1)")).toHaveText([
      "Resep",
      "Porsi",
      "Mulai",
      "Holding",
      "Suhu",
      "Kepala",
      "Status",
    ]);
    await expect(rows.locator(":scope > :nth-child(2)")).toHaveText([
      nasty,
      "118",
      "8 Mei 2026 10:00",
      "s/d 12:30",
      "—",
      "staff-budi",
      "Holding",
    ]);
    await expect(popup.locator(".label-primary")).toHaveText("BATCH-E2E-X", { useInnerText: true });
    await expect(popup.locator(".label-footer")).toHaveText(/^Cetak 8\/5\/2026, 12\.00\.00 · Tempel di hot box$/, {
      useInnerText: true,
    });
    await expect.poll(() => popup.evaluate(() => window.__printed)).toBe(1);
    await screenshot(popup, "production-label-popup");
    const pdf = path.join(outDir, "production-label.pdf");
    await popup.pdf({ path: pdf, width: "80mm", height: "120mm", printBackground: true });
    try {
      execFileSync("pdftoppm", ["-png", "-r", "110", "-singlefile", pdf, path.join(outDir, "production-label-pdf")]);
    } catch {
      // Without poppler the PDF stays for a manual look.
    }
    await expect(popup).toHaveTitle("Label BATCH-E2E-X");

    await clickClosing(popup, popup.getByRole("button", { name: "Tutup" }));

    // A refused window: the toast, and nothing else.
    await page.evaluate(() => {
      window.open = () => null;
    });
    await print.click();
    await waitForToast(page, "Popup diblokir browser. Izinkan popup untuk dashboard ini.");
  });
});

// The production board and a batch's detail against the real host, on the demo data under
// the fixed clock: next actions through the core-temperature capture, the QC edit, lot usage
// and the hot-box label pop-up.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { closeApp, openApp } from "../lib/app.mjs";
import { clickClosing, FIXED_NOW, outDir, screenshot } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const NOW_S = Math.floor(new Date(FIXED_NOW).getTime() / 1000);
const HOLD_S = 4 * 3600;
const DEMO_BATCH = "BTC-20260508-001";

describe("production board and batch detail", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp({
      prepare: async (p, app) => {
        await p.context().addCookies([{ name: "sorvel_token", value: app.server.token, url: app.server.origin }]);
        // No colour transitions: screenshots right after a theme switch show the final colours.
        await p.emulateMedia({ reducedMotion: "reduce" });
      },
    }));
  });

  after(() => closeApp({ server, browser }));

  const open = async (p, route) => {
    await p.goto(server.origin + route);
  };
  const rowOf = (id) => page.locator(`tr[data-batch-id='${id}']`);
  const cellTexts = (id) =>
    rowOf(id)
      .locator("td")
      .evaluateAll((tds) => tds.map((td) => td.innerText.replace(/\s+/g, " ").trim()));
  const batchRow = async (id) =>
    (
      await sqlSelect(
        page,
        `SELECT status, actual_start_at, actual_completed_at, holding_time_start, holding_time_deadline,
                final_temperature, actual_portions, appearance_check, taste_check, cook_lead_id, cook_team, notes
           FROM production_batches WHERE id = $1`,
        [id],
      )
    )[0];

  test("the board shows KPIs, rows and one next action per status", async () => {
    await open(page, "/operations/production");
    await page.locator(`tr[data-batch-id='${DEMO_BATCH}']`).waitFor();
    assert.equal(await page.locator(".shell-topbar__title").innerText(), "Produksi Hari Ini");
    await page.getByText("3 batch · 1 aktif · 2 selesai").waitFor();
    const kpis = await page
      .locator(".ui-kpi")
      .evaluateAll((ks) =>
        ks.map((k) => [k.querySelector(".ui-kpi__label").textContent, k.querySelector(".ui-kpi__value").textContent]),
      );
    assert.deepEqual(kpis, [
      ["Total Batch", "3 batch"],
      ["Sedang Aktif", "1 batch"],
      ["Total Porsi", "7.455 porsi"],
      // (11,056 + 2,200 + 11,030) / 3
      ["Rata Biaya/Porsi", "Rp 8.095"],
    ]);
    assert.deepEqual(await cellTexts(DEMO_BATCH), [
      "BATCH-20260508-001 Mulai 09.00",
      "Nasi Ayam Bumbu Kuning + Tumis Bayam",
      "2480 /2500 target",
      "78.5°C",
      "180m",
      "Distribusi",
      "Rp 11.056",
      "Selesai",
    ]);
    assert.deepEqual((await cellTexts("BTC-20260508-002")).slice(2, 8), ["2500", "—", "—", "Selesai", "Rp 2.200", "—"]);
    const pillClass = await rowOf(DEMO_BATCH).locator(".prod-table__holding").getAttribute("class");
    assert.match(pillClass, /ui-pill--green/);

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

  test("a new batch goes from Mulai through the capture to Selesai", async () => {
    const id = "BTC-E2E-1";
    const at = NOW_S - 3600;
    await sqlExecute(
      page,
      `INSERT INTO production_batches (id, batch_number, daily_menu_id, recipe_id, scheduled_start_at,
         planned_portions, status, created_at, updated_at)
       VALUES ($1, 'BATCH-E2E-1', 'DM-20260508-1', 'R-002', $2, 300, 'SCHEDULED', $2, $2)`,
      [id, at],
    );
    await open(page, "/operations/production");
    await rowOf(id).waitFor();
    assert.deepEqual((await cellTexts(id)).slice(0, 8), [
      "BATCH-E2E-1 Mulai 11.00",
      "Nasi Telur Balado",
      "300",
      "—",
      "—",
      "Terjadwal",
      "—",
      "Mulai",
    ]);

    await rowOf(id).getByRole("button", { name: "Mulai" }).click();
    await waitForToast(page, "Status: Mulai");
    await rowOf(id).getByRole("button", { name: "Selesai Masak" }).waitFor();
    assert.equal((await batchRow(id)).actual_start_at, NOW_S);

    // Selesai Masak only opens the capture; cancelling leaves the batch as it was.
    await rowOf(id).getByRole("button", { name: "Selesai Masak" }).click();
    const dialog = page.getByRole("dialog", { name: "Selesai Masak · Capture QC" });
    await dialog.waitFor();
    await dialog.getByText("BATCH-E2E-1 · target 300 porsi").waitFor();
    await dialog.getByRole("button", { name: "Batal" }).click();
    await dialog.waitFor({ state: "hidden" });
    assert.equal((await batchRow(id)).status, "IN_PROGRESS");
    assert.equal((await batchRow(id)).holding_time_deadline, null);

    await rowOf(id).getByRole("button", { name: "Selesai Masak" }).click();
    await dialog.waitFor();
    await dialog.getByText("Nasi Telur Balado · BATCH-E2E-1 · target 300 porsi").waitFor();
    const temp = dialog.getByLabel("Suhu Inti Masak (°C)");
    await page.waitForFunction(() => document.activeElement?.getAttribute("name") === "finalTemperature");
    assert.equal(await temp.inputValue(), "0");
    assert.equal(await dialog.locator(".batch-form__temp-low, .batch-form__temp-ok").count(), 0);

    // The field starts at 0: saving it unmeasured is refused under the field.
    await dialog.getByRole("button", { name: "Lanjut ke Holding" }).click();
    await dialog.getByText("Suhu inti wajib diisi").waitFor();
    await waitForToast(page, 'Periksa input "finalTemperature": Suhu inti wajib diisi');
    assert.equal((await batchRow(id)).status, "IN_PROGRESS");

    await temp.fill("70");
    await dialog.getByText("⚠ Suhu di bawah 75°C — VIOLASI CCP-3.", { exact: false }).waitFor();
    await screenshot(page, "production-capture-warning");
    await temp.fill("76");
    await dialog.getByText("✓ Suhu memenuhi CCP-3 (75°C minimum)").waitFor();
    await temp.fill("70");
    await dialog.getByLabel("Porsi Aktual").fill("290");
    await dialog.getByLabel("Pengecekan Penampakan").selectOption({ label: "✓ Lulus" });
    await dialog.getByLabel("Pengecekan Rasa").selectOption({ label: "✗ Gagal — koreksi" });
    const cooks = await dialog.getByLabel("Kepala Masak").locator("option").allInnerTexts();
    assert.equal(cooks[0], "— Pilih staff —");
    assert.ok(cooks.length > 1 && cooks.slice(1).every((c) => /\((KOKI|ASISTEN_KOKI)\)$/.test(c)), cooks.join("|"));
    await dialog.getByLabel("Kepala Masak").selectOption({ index: 1 });
    await dialog.getByRole("button", { name: "Lanjut ke Holding" }).click();
    await waitForToast(page, "Batch BATCH-E2E-1 selesai masak · masuk holding (≤4j)");
    await dialog.waitFor({ state: "hidden" });

    const held = await batchRow(id);
    assert.equal(held.status, "HOLDING");
    assert.equal(held.actual_start_at, NOW_S);
    assert.equal(held.actual_completed_at, NOW_S);
    assert.equal(held.holding_time_start, NOW_S);
    assert.equal(held.holding_time_deadline, NOW_S + HOLD_S);
    assert.equal(held.final_temperature, 70);
    assert.equal(held.actual_portions, 290);
    assert.equal(held.appearance_check, 1);
    assert.equal(held.taste_check, 0);
    assert.ok(held.cook_lead_id);
    assert.equal(held.cook_team, null);
    assert.equal(held.notes, null);
    await rowOf(id).getByText("240m").waitFor();
    assert.deepEqual((await cellTexts(id)).slice(2, 4), ["290 /300 target", "70.0°C"]);

    // The pencil edits QC data only: status and stamps stay.
    await rowOf(id).getByRole("button", { name: "Edit data QC batch BATCH-E2E-1" }).click();
    const edit = page.getByRole("dialog", { name: "Edit Batch BATCH-E2E-1" });
    await edit.waitFor();
    assert.equal(await edit.getByLabel("Suhu Inti Masak (°C)").inputValue(), "70");
    await edit.getByLabel("Suhu Inti Masak (°C)").fill("81.5");
    await edit.getByLabel("Catatan").fill("Dipanaskan ulang");
    await screenshot(page, "production-edit");
    await edit.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Batch BATCH-E2E-1 diperbarui");
    const edited = await batchRow(id);
    assert.equal(edited.status, "HOLDING");
    assert.equal(edited.final_temperature, 81.5);
    assert.equal(edited.notes, "Dipanaskan ulang");
    assert.equal(edited.holding_time_deadline, NOW_S + HOLD_S);
    assert.equal(edited.actual_completed_at, NOW_S);

    await rowOf(id).getByRole("button", { name: "Distribusi" }).click();
    await waitForToast(page, "Status: Distribusi");
    await rowOf(id).getByRole("button", { name: "Selesai" }).click();
    await waitForToast(page, "Status: Selesai");
    await page.waitForFunction(
      (sel) => document.querySelector(sel)?.querySelector(".prod-table__none")?.textContent === "—",
      `tr[data-batch-id='${id}']`,
    );
    const done = await batchRow(id);
    assert.equal(done.status, "COMPLETED");
    assert.equal(done.holding_time_deadline, NOW_S + HOLD_S);
    // A completed batch keeps its holding pill.
    await rowOf(id).getByText("240m").waitFor();
  });

  test("the demo's delivering batch in detail, and recording its lot usage", async () => {
    const lotsBefore = await sqlSelect(
      page,
      "SELECT id, remaining_quantity, status, updated_at FROM ingredient_stocks ORDER BY id",
    );
    await open(page, `/operations/production/${DEMO_BATCH}`);
    await page.getByText("Holding Time Monitor").first().waitFor();
    await page.getByText("BATCH-20260508-001 · 2500 porsi · 8 Mei 2026 09:00").waitFor();
    const figures = await page
      .locator(".prod-fig")
      .evaluateAll((fs) => fs.map((f) => f.textContent.replace(/\s+/g, "")));
    assert.deepEqual(figures, [
      "StatusDistribusi",
      "PorsiAktual2.480/2.500",
      "SuhuInti78.5°Ctarget≥75°C",
      "Biaya/PorsiRp11.056",
    ]);
    assert.equal(await page.locator(".prod-fig__temp").getAttribute("data-tone"), "ok");
    const monitor = page.locator(".prod-countdown");
    assert.equal(await monitor.getAttribute("data-tone"), "plain");
    assert.match(await monitor.innerText(), /180\s+menit tersisa/);
    assert.match(await monitor.innerText(), /Deadline: 15:00/);
    const done = await page.locator(".prod-timeline__step").evaluateAll((s) => s.map((x) => x.dataset.done));
    assert.deepEqual(done, ["1", "1", "1", "1", "0"]);
    await page.locator("[data-card='costs']").getByText("Rp 27.420.000").waitFor();
    await page.locator("[data-card='team']").getByText("staff-budi").waitFor();
    assert.ok((await page.locator("[data-card='deliveries'] li").count()) > 0);
    await page.locator("[data-card='samples']").getByText("SAMPLE-20260508-001").waitFor();

    const card = page.locator(".lot-usage");
    await card.getByText("Saran · 5").waitFor();
    await card.getByText("⚠ 1 bahan tanpa stok tersedia.").waitFor();
    const lines = await card
      .locator("tbody tr")
      .evaluateAll((trs) => trs.map((tr) => [...tr.children].map((td) => td.innerText.trim())));
    // 2.5 kg per 250 portions × 2,480 portions on the rice lot at Rp 13,500/kg.
    assert.deepEqual(lines[0], ["Beras Putih", "24,8 kg", "BR-20260507-001", "Rp 334.800"]);
    assert.equal(lines.length, 5);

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
    await card.getByText("Tercatat · 5").waitFor();
    assert.equal(await card.getByRole("button", { name: "Konfirmasi Pemakaian" }).count(), 0);
    await page.evaluate(() => document.getElementById("main-content").scrollTo(0, 1e6));
    await screenshot(page, "production-detail-recorded");

    const usages = await sqlSelect(
      page,
      "SELECT stock_id, quantity_used, unit, cost_at_usage, used_at FROM batch_ingredient_usage WHERE batch_id = $1 ORDER BY stock_id",
      [DEMO_BATCH],
    );
    assert.equal(usages.length, 5);
    const rice = usages.find((u) => u.stock_id === "STK-001");
    assert.deepEqual(rice, {
      stock_id: "STK-001",
      quantity_used: 24.8,
      unit: "kg",
      cost_at_usage: 334800,
      used_at: NOW_S - 3 * 3600,
    });
    const lotsAfter = await sqlSelect(
      page,
      "SELECT id, remaining_quantity, status, updated_at FROM ingredient_stocks ORDER BY id",
    );
    assert.deepEqual(lotsAfter, lotsBefore);
  });

  test("an unknown id shows the not-found screen", async () => {
    await open(page, "/operations/production/NOPE-42");
    await page.getByText('Batch produksi dengan ID "NOPE-42" tidak ada di database.').waitFor();
    await page.getByText("Tidak Ditemukan").first().waitFor();
    await page.getByRole("link", { name: "Kembali ke Produksi" }).click();
    await page.waitForURL(/\/operations\/production$/);
  });

  test("Cetak Label prints the batch as text in a pop-up cut off from the app", async () => {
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
    await open(page, "/operations/production/BTC-E2E-X");
    await page.getByRole("button", { name: "Cetak Label" }).waitFor();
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
    assert.equal(
      await page.getByRole("button", { name: "Cetak Label" }).getAttribute("title"),
      "Cetak label 80mm untuk hot box",
    );
    const [popup] = await Promise.all([
      page.waitForEvent("popup"),
      page.getByRole("button", { name: "Cetak Label" }).click(),
    ]);
    await popup.waitForFunction(() => document.querySelector(".label-rows") !== null);
    assert.equal(await popup.title(), "Label BATCH-E2E-X");
    assert.equal(await popup.evaluate(() => window.opener), null);
    assert.equal(await popup.locator("img").count(), 0);
    assert.equal(await popup.locator(".label-subtitle").innerText(), nasty);
    const rows = await popup
      .locator(".label-rows tr")
      .evaluateAll((trs) => trs.map((tr) => [tr.children[0].textContent, tr.children[1].textContent]));
    assert.deepEqual(rows, [
      ["Resep", nasty],
      ["Porsi", "118"],
      ["Mulai", "8 Mei 2026 10:00"],
      ["Holding", "s/d 12:30"],
      ["Suhu", "—"],
      ["Kepala", "staff-budi"],
      ["Status", "Holding"],
    ]);
    assert.equal(await popup.locator(".label-primary").innerText(), "BATCH-E2E-X");
    assert.match(
      await popup.locator(".label-footer").innerText(),
      /^Cetak 8\/5\/2026, 12\.00\.00 · Tempel di hot box$/,
    );
    await popup.waitForFunction(() => window.__printed === 1);
    await screenshot(popup, "production-label-popup");
    const pdf = path.join(outDir, "production-label.pdf");
    await popup.pdf({ path: pdf, width: "80mm", height: "120mm", printBackground: true });
    try {
      execFileSync("pdftoppm", ["-png", "-r", "110", "-singlefile", pdf, path.join(outDir, "production-label-pdf")]);
    } catch {
      // Without poppler the PDF stays for a manual look.
    }
    assert.equal(await popup.title(), "Label BATCH-E2E-X");

    await clickClosing(popup, popup.getByRole("button", { name: "Tutup" }));

    // A refused window: the toast, and nothing else.
    await page.evaluate(() => {
      window.open = () => null;
    });
    await page.getByRole("button", { name: "Cetak Label" }).click();
    await waitForToast(page, "Popup diblokir browser. Izinkan popup untuk dashboard ini.");
  });
});

// The quick-tools screen on the product interface with demo data and the pinned clock: each
// card kind, usage counts across a reload, the traceability search from both entry points, the
// calculators on a demo recipe, the SPJ and workbook downloads, and in a second program that
// started empty, the QR path into the search and the workbook's no-data error.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { closeApp, dialog, openApp, waitForMenu } from "../lib/app.mjs";
import { fixClock, launchBrowser, screenshotSet } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";
import { startServer } from "../lib/server.mjs";
import { qrVideo } from "../lib/camera.mjs";

const CODE = "SPPG-1101-024";
const PYTHON = "/usr/bin/python3";
const XLSX_READER = path.join(path.dirname(new URL(import.meta.url).pathname), "..", "lib", "read_xlsx.py");
const pdfText = (file) =>
  execFileSync("pdftotext", ["-raw", file, "-"], { stdio: ["ignore", "pipe", "ignore"] })
    .toString()
    .replace(/\s+/g, " ");
const rupiah = (n) => `Rp ${Math.floor(n + 0.5).toLocaleString("de-DE")}`;

describe("quick tools", () => {
  let server;
  let browser;
  let page;
  let work;
  const requests = [];

  before(async () => {
    work = mkdtempSync(path.join(tmpdir(), "sorvel-e2e-tools-"));
    ({ server, browser, page } = await openApp({
      prepare: (p) => p.on("request", (r) => requests.push(new URL(r.url()).pathname)),
    }));
  });

  after(async () => {
    await closeApp({ server, browser });
    if (work) rmSync(work, { recursive: true, force: true });
  });

  async function openTools() {
    await page.goto(`${server.origin}/tools`);
    await page.waitForSelector("[data-card='scan-lot']");
  }
  const card = (key) => page.locator(`[data-card='${key}']`);
  const counts = () => page.evaluate(() => JSON.parse(localStorage.getItem("sorvel.tools.recents") ?? "null"));
  const tiles = () =>
    page.$$eval("[data-tile]", (els) =>
      els.map((e) => `${e.dataset.tile} ${e.querySelector(".tools-tile__count").textContent}`),
    );

  test("the screen, a link, a dialog and a disabled card; counts and tiles survive a reload", async () => {
    await openTools();
    assert.equal(await page.locator(".shell-topbar h1, header h1").first().innerText(), "Alat Cepat");
    const groups = await page.$$eval(".tools-group", (els) =>
      els.map(
        (g) =>
          `${g.querySelector(".tools-group__title").textContent} ${g.querySelector(".tools-group__count").textContent} ${g.querySelectorAll("[data-card]").length}`,
      ),
    );
    assert.deepEqual(groups, [
      "Lapangan 4/4 aktif 4",
      "Kalkulator 5/5 aktif 5",
      "Pelaporan 4/4 aktif 4",
      "Komunikasi 1/4 aktif 4",
    ]);
    assert.equal(await page.locator("[data-testid='most-used']").count(), 0);
    await screenshotSet(page, "tools");

    // Disabled: the tooltip, no arrow, and a click does nothing and counts nothing.
    const ping = card("shift-ping");
    assert.equal(await ping.getAttribute("title"), "Belum tersedia · v0.5");
    assert.equal(await ping.getAttribute("aria-disabled"), "true");
    assert.equal(await ping.locator("svg.lucide-arrow-right").count(), 0);
    await ping.click({ force: true });
    assert.equal(new URL(page.url()).pathname, "/tools");
    assert.equal(await counts(), null);

    // A link card counts and navigates.
    await card("temp-manual").click();
    await page.waitForURL(`${server.origin}/qc/daily`);
    await openTools();
    assert.deepEqual(await counts(), { "temp-manual": 1 });

    // A dialog card counts and opens; the converter computes as the values change.
    await card("calc-unit").click();
    const unit = dialog(page, "Konversi Satuan");
    const result = unit.getByTestId("unit-result");
    assert.equal(await result.innerText(), "1.000 g");
    await unit.getByLabel("Nilai").fill("2.5");
    assert.equal(await result.innerText(), "2.500 g");
    await unit.getByLabel("Ke").selectOption("kg");
    await unit.getByLabel("Nilai").fill("1");
    await unit.getByLabel("Dari").selectOption("mg");
    assert.equal(await result.innerText(), "0 kg");
    await unit.getByLabel("Dari").selectOption("ml");
    assert.equal(await unit.getByLabel("Ke").inputValue(), "ml");
    assert.deepEqual(await unit.getByLabel("Ke").locator("option").allInnerTexts(), [
      "mililiter (ml)",
      "liter (L)",
      "sendok makan",
      "sendok teh",
      "gelas (250ml)",
    ]);
    await unit.getByLabel("Dari").selectOption("gelas");
    await unit.getByLabel("Ke").selectOption("sendok_makan");
    assert.equal(await result.innerText(), "16,6667 sendok makan");
    await screenshotSet(page, "tools-unit");
    await unit.locator(".ui-modal__footer").getByRole("button", { name: "Tutup" }).click();
    await card("calc-unit").click();
    assert.equal(await dialog(page, "Konversi Satuan").getByTestId("unit-result").innerText(), "16,6667 sendok makan");
    await page.keyboard.press("Escape");

    await page.reload();
    await page.waitForSelector("[data-testid='most-used']");
    assert.deepEqual(await counts(), { "temp-manual": 1, "calc-unit": 2 });
    assert.deepEqual(await tiles(), ["calc-unit 2× digunakan", "temp-manual 1× digunakan"]);
    assert.match(await page.locator("[data-testid='most-used']").innerText(), /2 tool teratas/);
    await screenshotSet(page, "tools-recent");

    // A tile acts like its card and counts.
    await page.locator("[data-tile='temp-manual']").click();
    await page.waitForURL(`${server.origin}/qc/daily`);
    await openTools();
    // Equal counts keep the order in which the keys were first recorded.
    assert.deepEqual(await tiles(), ["temp-manual 2× digunakan", "calc-unit 2× digunakan"]);
  });

  test("the search from the header and the featured card; a hit opens its list", async () => {
    await openTools();
    await page.evaluate(() => localStorage.removeItem("sorvel.tools.recents"));
    await page.reload();
    await page.waitForSelector("[data-card='scan-lot']");
    await page.getByRole("button", { name: "Cari Traceability" }).click();
    const search = dialog(page, "Pencarian Traceability");
    const field = search.getByRole("searchbox");
    await page.waitForFunction(() => document.activeElement?.getAttribute("type") === "search");
    assert.match(await search.innerText(), /Mulai ketik minimal 2 karakter…/);
    await field.fill("t");
    assert.match(await search.innerText(), /Mulai ketik minimal 2 karakter…/);
    await field.fill(" t");
    await search.getByTestId("trace-none").waitFor();
    assert.equal(await search.getByTestId("trace-none").innerText(), 'Tidak ada hasil untuk " t"');

    // Capitals find the lower-case match too; lots come first.
    await field.fill("BR-20260507");
    await search.getByTestId("trace-count").waitFor();
    const first = search.locator(".qt-hit").first();
    assert.equal(await first.getAttribute("data-kind"), "stock");
    assert.match(await first.innerText(), /BR-20260507-001 · /);
    assert.match(await first.innerText(), /75 kg · supplier .+ · diterima 7 Mei 2026/);
    await screenshotSet(page, "tools-search");

    // The featured card opens the search again with its last text; both entries counted, no tile.
    const [batch] = await sqlSelect(page, "SELECT batch_number FROM production_batches ORDER BY batch_number LIMIT 1");
    await field.fill(batch.batch_number);
    await search.locator(".qt-hit[data-kind='batch']").first().waitFor();
    await page.keyboard.press("Escape");
    await page.getByTestId("featured-search").click();
    assert.equal(await search.getByRole("searchbox").inputValue(), batch.batch_number);
    assert.deepEqual(await counts(), { "search-traceability": 2 });
    assert.equal(await page.locator("[data-testid='most-used']").count(), 0);

    // A hit opens its kind's list and closes the dialog.
    await search.locator(".qt-hit[data-kind='batch']").first().click();
    await page.waitForURL(`${server.origin}/operations/production`);
    assert.equal(await page.getByRole("dialog", { name: "Pencarian Traceability" }).count(), 0);
  });

  test("the calculators on a demo recipe", async () => {
    await openTools();
    // Nutrition score: SD defaults, another group, an emptied field; values kept on reopening.
    await card("calc-akg").click();
    const akg = dialog(page, "Kalkulator AKG");
    assert.equal(await akg.getByTestId("akg-score").innerText(), "100%");
    assert.equal(await akg.getByTestId("akg-verdict").innerText(), "Memenuhi (≥90%)");
    assert.match(await akg.getByTestId("akg-result").innerText(), /Skor AKG · SD/i);
    await akg.getByLabel("Kelompok Usia").selectOption("SMP");
    assert.equal(await akg.getByTestId("akg-score").innerText(), "85%");
    assert.match(await akg.innerText(), /Target 30/);
    await akg.getByLabel("Protein (g)").fill("");
    assert.equal(await akg.getByTestId("akg-row-protein").innerText(), "0 / 30 g (0%)");
    assert.equal(await akg.getByTestId("akg-verdict").innerText(), "Belum cukup (<90%)");
    await screenshotSet(page, "tools-akg");
    await page.keyboard.press("Escape");
    await card("calc-akg").click();
    assert.equal(await dialog(page, "Kalkulator AKG").getByLabel("Kelompok Usia").inputValue(), "SMP");
    assert.equal(await dialog(page, "Kalkulator AKG").getByLabel("Protein (g)").inputValue(), "");
    await page.keyboard.press("Escape");

    // Portion calculator: the first recipe by name, its items priced from the catalogue.
    const items = await sqlSelect(
      page,
      `SELECT ri.quantity, ri.unit, i.average_price_per_unit AS price FROM recipe_ingredients ri
       JOIN ingredients i ON i.id = ri.ingredient_id WHERE ri.recipe_id = 'R-001'`,
    );
    const total = (target) => items.reduce((s, it) => s + (it.price ?? 0) * it.quantity * (target / 250), 0);
    await card("calc-portion").click();
    const portion = dialog(page, "Kalkulator Porsi");
    await portion.getByTestId("portion-table").waitFor();
    assert.equal(await portion.getByRole("combobox").inputValue(), "R-001");
    assert.match(await portion.getByTestId("portion-scale").innerText(), /Skala: 0\.40×\s*100 dari 250 porsi base/);
    assert.equal(await portion.getByTestId("portion-total").innerText(), rupiah(total(100)));
    assert.equal(await portion.getByTestId("portion-per").innerText(), rupiah(total(100) / 100));
    await portion.getByLabel("Jumlah Porsi Target").fill("500");
    assert.match(await portion.getByTestId("portion-scale").innerText(), /Skala: 2\.00×/);
    assert.match(await portion.innerText(), /Total \(500 porsi\)/);
    await screenshotSet(page, "tools-portion");
    await portion.getByLabel("Jumlah Porsi Target").fill("0");
    assert.match(await portion.innerText(), /Total \(1 porsi\)/);
    assert.equal(await portion.getByTestId("portion-per").innerText(), rupiah(total(1)));
    await page.keyboard.press("Escape");
    // The cost card counts its own use and shows the same calculator as it was left.
    await card("calc-cost").click();
    assert.equal(await dialog(page, "Kalkulator Porsi").getByLabel("Jumlah Porsi Target").inputValue(), "0");
    await page.keyboard.press("Escape");
    assert.equal((await counts())["calc-cost"], 1);

    // Recipe scaler: a choice loads the recipe; an empty target shows nothing; closing resets.
    await card("recipe-scaler").click();
    const scaler = dialog(page, "Recipe Scaler — Hitung Bahan untuk Porsi Custom");
    assert.match(await scaler.innerText(), /Pilih resep dari dropdown di atas untuk mulai scaling\./);
    await scaler.getByLabel("Pilih Resep").selectOption("R-001");
    await scaler.getByTestId("scaler-table").waitFor();
    assert.equal(await scaler.getByTestId("scaler-ratio").innerText(), "×0.40");
    assert.equal(await scaler.getByTestId("scaler-total").innerText(), rupiah(total(100)));
    await screenshotSet(page, "tools-scaler");
    await scaler.getByLabel("Target Porsi").fill("");
    assert.equal(await scaler.getByTestId("scaler-table").count(), 0);
    await scaler.locator(".ui-modal__footer").getByRole("button", { name: "Tutup" }).click();
    await card("recipe-scaler").click();
    assert.equal(await scaler.getByLabel("Pilih Resep").inputValue(), "");
    assert.equal(await scaler.getByLabel("Target Porsi").inputValue(), "100");
    await page.keyboard.press("Escape");
  });

  test("SPJ of the whole month and the workbook download from the cards", async () => {
    // An expense dated later this month is still in this month's SPJ.
    const at = Math.floor(Date.parse("2026-05-29T10:00:00+07:00") / 1000);
    await sqlExecute(
      page,
      `INSERT INTO transactions (id, transaction_number, date, type, category, amount, description, payment_method, created_at)
       VALUES ('TXN-E2E-LATE', 'TXN-20260529-E2E1', $1, 'EXPENSE', 'UTILITAS', 123456, 'Tagihan gas akhir bulan', 'QRIS', $1)`,
      [at],
    );
    await openTools();
    const [spj] = await Promise.all([page.waitForEvent("download"), card("print-spj").click()]);
    assert.equal(spj.suggestedFilename(), `SPJ-${CODE}-20260501.pdf`);
    const spjFile = path.join(work, spj.suggestedFilename());
    await spj.saveAs(spjFile);
    await waitForToast(page, "SPJ PDF berhasil dibuat. Cek folder Downloads.");
    const t = pdfText(spjFile);
    assert.ok(t.includes("Periode 01/05/2026 – 31/05/2026"), t);
    assert.ok(t.includes("Mei 2026"), t);
    assert.ok(t.includes("29/05/2026") && t.includes("Tagihan gas akhir bulan"), t);

    // The workbook: its card reads that it is working, disabled, until the file is handed over.
    await page.evaluate(() => {
      window.__excelStates = [];
      const el = document.querySelector("[data-card='export-excel']");
      new MutationObserver(() =>
        window.__excelStates.push(`${el.disabled}:${el.innerText.includes("Membuat file Excel…")}`),
      ).observe(el, {
        subtree: true,
        childList: true,
        characterData: true,
        attributes: true,
      });
    });
    const [xlsx] = await Promise.all([page.waitForEvent("download"), card("export-excel").click()]);
    assert.equal(xlsx.suggestedFilename(), `SORVEL-Export-${CODE}-20260508.xlsx`);
    const xlsxFile = path.join(work, xlsx.suggestedFilename());
    await xlsx.saveAs(xlsxFile);
    await waitForToast(page, "Excel berhasil dibuat. Cek folder Downloads.");
    assert.ok((await page.evaluate(() => window.__excelStates)).includes("true:true"));
    assert.equal(await card("export-excel").isDisabled(), false);
    assert.ok(
      requests.some((p) => /\/workbookWorker-[^/]+\.js$/.test(p)),
      "built on the worker",
    );
    const book = JSON.parse(execFileSync(PYTHON, [XLSX_READER, xlsxFile]).toString());
    assert.deepEqual(
      book.sheets.map((s) => s.name),
      ["Stok", "Transaksi", "Distribusi", "Produksi", "Bank Sampel", "Metadata"],
    );
    const meta = Object.fromEntries(book.sheets.at(-1).rows.map(([k, v]) => [k, v]));
    assert.equal(meta["Period Start"], "Semua data");
    assert.equal(meta["Kode BGN"], CODE);
    const [{ n }] = await sqlSelect(page, "SELECT count(*) AS n FROM transactions");
    assert.equal(book.sheets[1].rows.length, n + 1);
  });
});

describe("quick tools on a program that started empty", () => {
  let server;
  let browser;
  let context;
  let page;
  let work;

  before(async () => {
    work = mkdtempSync(path.join(tmpdir(), "sorvel-e2e-tools-empty-"));
    server = await startServer();
    browser = await launchBrowser({
      args: [
        "--use-fake-device-for-media-stream",
        "--use-fake-ui-for-media-stream",
        `--use-file-for-fake-video-capture=${qrVideo(work, "LOT-QR-5521")}`,
      ],
    });
    context = browser.context;
    await context.addInitScript(() => localStorage.setItem("sorvel.bootstrap.seedSkip", "true"));
    await fixClock(context);
    page = await context.newPage();
    await page.goto(server.url);
    await waitForMenu(page);
  });

  after(async () => {
    await browser?.close();
    await server?.stop();
    if (work) rmSync(work, { recursive: true, force: true });
  });

  test("a scanned code lands in the search once; the workbook says there is no data", async () => {
    await page.goto(`${server.origin}/tools`);
    await page.locator("[data-card='scan-lot']").click();
    const scanner = page.getByRole("dialog", { name: "Scan QR Lot Bahan" });
    await scanner.getByTestId("qr-text").waitFor();
    await screenshotSet(page, "tools-scanner");
    await scanner.getByRole("button", { name: "Gunakan hasil scan" }).click();
    const search = page.getByRole("dialog", { name: "Pencarian Traceability" });
    await search.waitFor();
    assert.equal(await scanner.count(), 0);
    assert.equal(await search.getByRole("searchbox").inputValue(), "LOT-QR-5521");
    assert.equal(await search.getByTestId("trace-none").innerText(), 'Tidak ada hasil untuk "LOT-QR-5521"');

    // Closed and reopened from the header: the field keeps its own last text, and a changed
    // text is not overwritten by the scan again.
    await search.getByRole("searchbox").fill("xyz");
    await search.locator(".ui-modal__footer").getByRole("button", { name: "Tutup" }).click();
    await page.getByRole("button", { name: "Cari Traceability" }).click();
    assert.equal(await search.getByRole("searchbox").inputValue(), "xyz");
    await page.keyboard.press("Escape");

    await page.locator("[data-card='export-excel']").click();
    await waitForToast(page, "Gagal membuat Excel. Coba lagi. (Tidak ada data untuk di-export dalam periode ini)");
    assert.equal(await page.locator("[data-card='export-excel']").isDisabled(), false);
  });
});

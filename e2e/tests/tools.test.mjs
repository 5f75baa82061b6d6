// The quick-tools screen on the product interface with demo data and the pinned clock: each
// card kind, usage counts across a reload, the traceability search from both entry points, the
// calculators on a demo recipe, the SPJ and workbook downloads, and in a second program that
// started empty, the QR path into the search and the workbook's no-data error.
import { execFileSync } from "node:child_process";
import path from "node:path";
import { screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const CODE = "SPPG-1101-024";
const PYTHON = "/usr/bin/python3";
const XLSX_READER = path.join(path.dirname(new URL(import.meta.url).pathname), "..", "lib", "read_xlsx.py");
const pdfText = (file) =>
  execFileSync("pdftotext", ["-raw", file, "-"], { stdio: ["ignore", "pipe", "ignore"] })
    .toString()
    .replace(/\s+/g, " ");
const rupiah = (n) => `Rp ${Math.floor(n + 0.5).toLocaleString("de-DE")}`;

test.describe.configure({ mode: "serial" });

// The paths the first program's page requested, in order.
const requests = [];

test.describe("quick tools", () => {
  test.use({
    appOptions: { prepare: (p) => p.on("request", (r) => requests.push(new URL(r.url()).pathname)) },
  });

  async function openTools(page, server) {
    await page.goto(`${server.origin}/tools`);
    await expect(page.locator("[data-card='scan-lot']")).toBeVisible();
  }
  const card = (page, key) => page.locator(`[data-card='${key}']`);
  const counts = (page) => page.evaluate(() => JSON.parse(localStorage.getItem("sorvel.tools.recents") ?? "null"));
  /** The most-used tiles, in order: [key, its count's text]. */
  async function expectTiles(page, expected) {
    const tiles = page.locator("[data-tile]");
    await expect(tiles).toHaveCount(expected.length);
    for (const [i, [key, count]] of expected.entries()) {
      await expect(tiles.nth(i)).toHaveAttribute("data-tile", key);
      await expect(tiles.nth(i).locator(".tools-tile__count")).toHaveText(count);
    }
  }

  test("the screen, a link, a dialog and a disabled card; counts and tiles survive a reload", async ({
    page,
    server,
    dialog,
  }) => {
    await openTools(page, server);
    await expect(page.locator(".shell-topbar h1, header h1").first()).toHaveText("Alat Cepat");
    const groups = page.locator(".tools-group");
    await expect(groups).toHaveCount(4);
    for (const [i, [name, active, cards]] of [
      ["Lapangan", "4/4 aktif", 4],
      ["Kalkulator", "5/5 aktif", 5],
      ["Pelaporan", "4/4 aktif", 4],
      ["Komunikasi", "1/4 aktif", 4],
    ].entries()) {
      await expect(groups.nth(i).locator(".tools-group__title")).toHaveText(name);
      await expect(groups.nth(i).locator(".tools-group__count")).toHaveText(active);
      await expect(groups.nth(i).locator("[data-card]")).toHaveCount(cards);
    }
    await expect(page.getByTestId("most-used")).toHaveCount(0);
    await screenshotSet(page, "tools");

    // Disabled: the tooltip, no arrow, and a click does nothing and counts nothing.
    const ping = card(page, "shift-ping");
    await expect(ping).toHaveAttribute("title", "Belum tersedia · v0.5");
    await expect(ping).toHaveAttribute("aria-disabled", "true");
    await expect(ping.locator("svg.lucide-arrow-right")).toHaveCount(0);
    // eslint-disable-next-line playwright/no-force-option -- the card is disabled on purpose: the click must still land
    await ping.click({ force: true });
    await expect(page).toHaveURL((url) => url.pathname === "/tools");
    await expect.poll(() => counts(page)).toBeNull();

    // A link card counts and navigates.
    await card(page, "temp-manual").click();
    await expect(page).toHaveURL(`${server.origin}/qc/daily`);
    await openTools(page, server);
    await expect.poll(() => counts(page)).toEqual({ "temp-manual": 1 });

    // A dialog card counts and opens; the converter computes as the values change.
    await card(page, "calc-unit").click();
    const unit = dialog("Konversi Satuan");
    const result = unit.getByTestId("unit-result");
    await expect(result).toHaveText("1.000 g");
    await unit.getByLabel("Nilai").fill("2.5");
    await expect(result).toHaveText("2.500 g");
    await unit.getByLabel("Ke").selectOption("kg");
    await unit.getByLabel("Nilai").fill("1");
    await unit.getByLabel("Dari").selectOption("mg");
    await expect(result).toHaveText("0 kg");
    await unit.getByLabel("Dari").selectOption("ml");
    await expect(unit.getByLabel("Ke")).toHaveValue("ml");
    await expect(unit.getByLabel("Ke").locator("option")).toHaveText([
      "mililiter (ml)",
      "liter (L)",
      "sendok makan",
      "sendok teh",
      "gelas (250ml)",
    ]);
    await unit.getByLabel("Dari").selectOption("gelas");
    await unit.getByLabel("Ke").selectOption("sendok_makan");
    await expect(result).toHaveText("16,6667 sendok makan");
    await screenshotSet(page, "tools-unit");
    await unit.locator(".ui-modal__footer").getByRole("button", { name: "Tutup" }).click();
    await card(page, "calc-unit").click();
    await expect(dialog("Konversi Satuan").getByTestId("unit-result")).toHaveText("16,6667 sendok makan");
    await page.keyboard.press("Escape");

    await page.reload();
    await expect(page.getByTestId("most-used")).toBeVisible();
    await expect.poll(() => counts(page)).toEqual({ "temp-manual": 1, "calc-unit": 2 });
    await expectTiles(page, [
      ["calc-unit", "2× digunakan"],
      ["temp-manual", "1× digunakan"],
    ]);
    await expect(page.getByTestId("most-used")).toContainText(/2 tool teratas/);
    await screenshotSet(page, "tools-recent");

    // A tile acts like its card and counts.
    await page.locator("[data-tile='temp-manual']").click();
    await expect(page).toHaveURL(`${server.origin}/qc/daily`);
    await openTools(page, server);
    // Equal counts keep the order in which the keys were first recorded.
    await expectTiles(page, [
      ["temp-manual", "2× digunakan"],
      ["calc-unit", "2× digunakan"],
    ]);
  });

  test("the search from the header and the featured card; a hit opens its list", async ({ page, server, dialog }) => {
    await openTools(page, server);
    await page.evaluate(() => localStorage.removeItem("sorvel.tools.recents"));
    await page.reload();
    await expect(page.locator("[data-card='scan-lot']")).toBeVisible();
    await page.getByRole("button", { name: "Cari Traceability" }).click();
    const search = dialog("Pencarian Traceability");
    const field = search.getByRole("searchbox");
    await expect(field).toBeFocused();
    await expect(search).toContainText(/Mulai ketik minimal 2 karakter…/);
    await field.fill("t");
    await expect(search).toContainText(/Mulai ketik minimal 2 karakter…/);
    await field.fill(" t");
    await expect(search.getByTestId("trace-none")).toHaveText('Tidak ada hasil untuk " t"');

    // Capitals find the lower-case match too; lots come first.
    await field.fill("BR-20260507");
    await expect(search.getByTestId("trace-count")).toBeVisible();
    const first = search.locator(".qt-hit").first();
    await expect(first).toHaveAttribute("data-kind", "stock");
    await expect(first).toContainText(/BR-20260507-001 · /);
    await expect(first).toContainText(/75 kg · supplier .+ · diterima 7 Mei 2026/);
    await screenshotSet(page, "tools-search");

    // The featured card opens the search again with its last text; both entries counted, no tile.
    const [batch] = await sqlSelect(page, "SELECT batch_number FROM production_batches ORDER BY batch_number LIMIT 1");
    await field.fill(batch.batch_number);
    await expect(search.locator(".qt-hit[data-kind='batch']").first()).toBeVisible();
    await page.keyboard.press("Escape");
    await page.getByTestId("featured-search").click();
    await expect(search.getByRole("searchbox")).toHaveValue(batch.batch_number);
    await expect.poll(() => counts(page)).toEqual({ "search-traceability": 2 });
    await expect(page.getByTestId("most-used")).toHaveCount(0);

    // A hit opens its kind's list and closes the dialog.
    await search.locator(".qt-hit[data-kind='batch']").first().click();
    await expect(page).toHaveURL(`${server.origin}/operations/production`);
    await expect(page.getByRole("dialog", { name: "Pencarian Traceability" })).toHaveCount(0);
  });

  test("the calculators on a demo recipe", async ({ page, server, dialog }) => {
    await openTools(page, server);
    // Nutrition score: SD defaults, another group, an emptied field; values kept on reopening.
    await card(page, "calc-akg").click();
    const akg = dialog("Kalkulator AKG");
    await expect(akg.getByTestId("akg-score")).toHaveText("100%");
    await expect(akg.getByTestId("akg-verdict")).toHaveText("Memenuhi (≥90%)");
    await expect(akg.getByTestId("akg-result")).toContainText(/Skor AKG · SD/i);
    await akg.getByLabel("Kelompok Usia").selectOption("SMP");
    await expect(akg.getByTestId("akg-score")).toHaveText("85%");
    await expect(akg).toContainText(/Target 30/);
    await akg.getByLabel("Protein (g)").fill("");
    await expect(akg.getByTestId("akg-row-protein")).toHaveText("0 / 30 g (0%)");
    await expect(akg.getByTestId("akg-verdict")).toHaveText("Belum cukup (<90%)");
    await screenshotSet(page, "tools-akg");
    await page.keyboard.press("Escape");
    await card(page, "calc-akg").click();
    await expect(dialog("Kalkulator AKG").getByLabel("Kelompok Usia")).toHaveValue("SMP");
    await expect(dialog("Kalkulator AKG").getByLabel("Protein (g)")).toHaveValue("");
    await page.keyboard.press("Escape");

    // Portion calculator: the first recipe by name, its items priced from the catalogue.
    const items = await sqlSelect(
      page,
      `SELECT ri.quantity, ri.unit, i.average_price_per_unit AS price FROM recipe_ingredients ri
       JOIN ingredients i ON i.id = ri.ingredient_id WHERE ri.recipe_id = 'R-001'`,
    );
    const total = (target) => items.reduce((s, it) => s + (it.price ?? 0) * it.quantity * (target / 250), 0);
    await card(page, "calc-portion").click();
    const portion = dialog("Kalkulator Porsi");
    await expect(portion.getByTestId("portion-table")).toBeVisible();
    await expect(portion.getByRole("combobox")).toHaveValue("R-001");
    await expect(portion.getByTestId("portion-scale")).toHaveText(/Skala: 0\.40×\s*100 dari 250 porsi base/);
    await expect(portion.getByTestId("portion-total")).toHaveText(rupiah(total(100)));
    await expect(portion.getByTestId("portion-per")).toHaveText(rupiah(total(100) / 100));
    await portion.getByLabel("Jumlah Porsi Target").fill("500");
    await expect(portion.getByTestId("portion-scale")).toHaveText(/Skala: 2\.00×/);
    await expect(portion).toContainText(/Total \(500 porsi\)/);
    await screenshotSet(page, "tools-portion");
    await portion.getByLabel("Jumlah Porsi Target").fill("0");
    await expect(portion).toContainText(/Total \(1 porsi\)/);
    await expect(portion.getByTestId("portion-per")).toHaveText(rupiah(total(1)));
    await page.keyboard.press("Escape");
    // The cost card counts its own use and shows the same calculator as it was left.
    await card(page, "calc-cost").click();
    await expect(dialog("Kalkulator Porsi").getByLabel("Jumlah Porsi Target")).toHaveValue("0");
    await page.keyboard.press("Escape");
    await expect.poll(async () => (await counts(page))["calc-cost"]).toBe(1);

    // Recipe scaler: a choice loads the recipe; an empty target shows nothing; closing resets.
    await card(page, "recipe-scaler").click();
    const scaler = dialog("Recipe Scaler — Hitung Bahan untuk Porsi Custom");
    await expect(scaler).toContainText(/Pilih resep dari dropdown di atas untuk mulai scaling\./);
    await scaler.getByLabel("Pilih Resep").selectOption("R-001");
    await expect(scaler.getByTestId("scaler-table")).toBeVisible();
    await expect(scaler.getByTestId("scaler-ratio")).toHaveText("×0.40");
    await expect(scaler.getByTestId("scaler-total")).toHaveText(rupiah(total(100)));
    await screenshotSet(page, "tools-scaler");
    await scaler.getByLabel("Target Porsi").fill("");
    await expect(scaler.getByTestId("scaler-table")).toHaveCount(0);
    await scaler.locator(".ui-modal__footer").getByRole("button", { name: "Tutup" }).click();
    await card(page, "recipe-scaler").click();
    await expect(scaler.getByLabel("Pilih Resep")).toHaveValue("");
    await expect(scaler.getByLabel("Target Porsi")).toHaveValue("100");
    await page.keyboard.press("Escape");
  });

  test("SPJ of the whole month and the workbook download from the cards", async ({ page, server, download }) => {
    // An expense dated later this month is still in this month's SPJ.
    const at = Math.floor(Date.parse("2026-05-29T10:00:00+07:00") / 1000);
    await sqlExecute(
      page,
      `INSERT INTO transactions (id, transaction_number, date, type, category, amount, description, payment_method, created_at)
       VALUES ('TXN-E2E-LATE', 'TXN-20260529-E2E1', $1, 'EXPENSE', 'UTILITAS', 123456, 'Tagihan gas akhir bulan', 'QRIS', $1)`,
      [at],
    );
    await openTools(page, server);
    const spj = await download(page, () => card(page, "print-spj").click());
    expect(spj.name).toBe(`SPJ-${CODE}-20260501.pdf`);
    await waitForToast(page, "SPJ PDF berhasil dibuat. Cek folder Downloads.");
    for (const text of ["Periode 01/05/2026 – 31/05/2026", "Mei 2026", "29/05/2026", "Tagihan gas akhir bulan"]) {
      await expect.poll(() => pdfText(spj.path)).toContain(text);
    }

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
    const xlsx = await download(page, () => card(page, "export-excel").click());
    expect(xlsx.name).toBe(`SORVEL-Export-${CODE}-20260508.xlsx`);
    await waitForToast(page, "Excel berhasil dibuat. Cek folder Downloads.");
    await expect.poll(() => page.evaluate(() => window.__excelStates)).toContain("true:true");
    await expect(card(page, "export-excel")).toBeEnabled();
    await expect
      .poll(() => requests, { message: "built on the worker" })
      .toContainEqual(expect.stringMatching(/\/workbookWorker-[^/]+\.js$/));
    const [{ n }] = await sqlSelect(page, "SELECT count(*) AS n FROM transactions");
    await expect
      .poll(() => {
        const book = JSON.parse(execFileSync(PYTHON, [XLSX_READER, xlsx.path]).toString());
        const meta = Object.fromEntries(book.sheets.at(-1).rows.map(([k, v]) => [k, v]));
        return {
          sheets: book.sheets.map((s) => s.name),
          periodStart: meta["Period Start"],
          code: meta["Kode BGN"],
          transactionRows: book.sheets[1].rows.length,
        };
      })
      .toEqual({
        sheets: ["Stok", "Transaksi", "Distribusi", "Produksi", "Bank Sampel", "Metadata"],
        periodStart: "Semua data",
        code: CODE,
        // The header row and one per transaction.
        transactionRows: n + 1,
      });
  });
});

test.describe("quick tools on a program that started empty", () => {
  test.use({
    // The fake camera shows a QR code of a lot number no data holds.
    appOptions: async ({ qrVideo }, use) => {
      await use({
        seed: false,
        browser: {
          args: [
            "--use-fake-device-for-media-stream",
            "--use-fake-ui-for-media-stream",
            `--use-file-for-fake-video-capture=${qrVideo("LOT-QR-5521")}`,
          ],
        },
      });
    },
  });

  test("a scanned code lands in the search once; the workbook says there is no data", async ({ page, server }) => {
    await page.goto(`${server.origin}/tools`);
    await page.locator("[data-card='scan-lot']").click();
    const scanner = page.getByRole("dialog", { name: "Scan QR Lot Bahan" });
    await expect(scanner.getByTestId("qr-text")).toBeVisible();
    await screenshotSet(page, "tools-scanner");
    await scanner.getByRole("button", { name: "Gunakan hasil scan" }).click();
    const search = page.getByRole("dialog", { name: "Pencarian Traceability" });
    await expect(search).toBeVisible();
    await expect(scanner).toHaveCount(0);
    await expect(search.getByRole("searchbox")).toHaveValue("LOT-QR-5521");
    await expect(search.getByTestId("trace-none")).toHaveText('Tidak ada hasil untuk "LOT-QR-5521"');

    // Closed and reopened from the header: the field keeps its own last text, and a changed
    // text is not overwritten by the scan again.
    await search.getByRole("searchbox").fill("xyz");
    await search.locator(".ui-modal__footer").getByRole("button", { name: "Tutup" }).click();
    await page.getByRole("button", { name: "Cari Traceability" }).click();
    await expect(search.getByRole("searchbox")).toHaveValue("xyz");
    await page.keyboard.press("Escape");

    await page.locator("[data-card='export-excel']").click();
    await waitForToast(page, "Gagal membuat Excel. Coba lagi. (Tidak ada data untuk di-export dalam periode ini)");
    await expect(page.locator("[data-card='export-excel']")).toBeEnabled();
  });
});

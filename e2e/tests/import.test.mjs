// CSV bulk import on the real host: every template downloads and imports again as is, a
// large school file lands whole, and one unknown ingredient stops a stock file before any write.
import { readFileSync, writeFileSync } from "node:fs";
import { screenshot } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { countRows, openView, waitForToast } from "../lib/harness.mjs";

test.describe.configure({ mode: "serial" });

// Label, plural, template file, table, template rows, and what to do once the preview shows.
const TEMPLATES = [
  ["Sekolah", "sekolah", "template-sekolah.csv", "schools", 2, (page) => screenshot(page, "harness-import-preview")],
  ["Supplier", "supplier", "template-supplier.csv", "suppliers", 2, () => {}],
  ["Bahan", "bahan", "template-bahan.csv", "ingredients", 3, () => {}],
  ["Resep", "resep", "template-resep.csv", "recipes", 2, () => {}],
  ["Stok Bahan", "stok", "template-stok-bahan.csv", "ingredient_stocks", 2, () => {}],
];

test.describe("CSV bulk import", () => {
  test.use({
    appOptions: {
      harness: true,
      at: null,
      open: false,
      // The group's page is the harness view, opened here (it has no menu to wait for); the
      // demo catalogue holds the ingredients the stock template names.
      setup: async (app) => {
        app.page = await app.browser.context.newPage();
        await openView(app.page, app.server, "import", { seed: 1 });
      },
    },
  });

  // By its label attribute, so a dialog that is gone is one no longer in the page.
  const importDialog = (page, label) => page.locator(`[role='dialog'][aria-label='Impor ${label} dari CSV']`);

  async function openImport(page, label) {
    await page.getByRole("button", { name: `Impor ${label}`, exact: true }).click();
    await expect(importDialog(page, label)).toBeVisible();
  }

  const downloadTemplate = (page, label, download) =>
    download(page, () => importDialog(page, label).getByRole("button", { name: "Template" }).click());

  async function upload(page, label, file) {
    await importDialog(page, label).locator("[data-testid='bulk-import-file']").setInputFiles(file);
    await expect(importDialog(page, label).locator(".bulk-import__file-name")).toBeVisible();
  }

  for (const [label, plural, fileName, table, rows, atPreview] of TEMPLATES) {
    test(`the ${label} template downloads and imports again`, async ({ page, download }) => {
      const before = await countRows(page, table);
      await openImport(page, label);
      const file = await downloadTemplate(page, label, download);
      expect(file.name).toBe(fileName);
      expect(readFileSync(file.path, "utf8"), "template starts with a byte-order mark").toMatch(/^\uFEFF/);

      await upload(page, label, file.path);
      const dialog = importDialog(page, label);
      await expect(dialog.getByText(`${rows} valid`, { exact: true })).toBeVisible();
      await expect(dialog.locator(".bulk-import__box")).toHaveCount(0);
      await atPreview(page);

      await dialog.getByRole("button", { name: `Impor ${rows} ${plural}` }).click();
      await waitForToast(page, `${rows} ${plural} berhasil diimpor`);
      await expect(dialog).toHaveCount(0);
      await expect.poll(() => countRows(page, table)).toBe(before + rows);
    });
  }

  test("a 400-row school file imports 400 schools", async ({ page }, testInfo) => {
    const header = "nama,npsn,jenjang,alamat,jumlah_siswa,nama_kontak,telepon,catatan";
    const lines = [header];
    for (let i = 1; i <= 400; i++) {
      lines.push(
        `SD Uji ${i},,SD,"Jl. Uji No. ${i}, Desa Contoh",${100 + i},Kepala ${i},0812-0000-${String(i).padStart(4, "0")},`,
      );
    }
    const file = testInfo.outputPath("sekolah-400.csv");
    writeFileSync(file, lines.join("\r\n") + "\r\n");
    const before = await countRows(page, "schools");

    await openImport(page, "Sekolah");
    await upload(page, "Sekolah", file);
    const dialog = importDialog(page, "Sekolah");
    await expect(dialog.getByText("400 valid", { exact: true })).toBeVisible();
    await expect(dialog.getByText("…menampilkan 50 pertama dari 400 baris valid")).toBeVisible();
    await dialog.getByRole("button", { name: "Impor 400 sekolah" }).click();
    await waitForToast(page, "400 sekolah berhasil diimpor");
    await expect.poll(() => countRows(page, "schools")).toBe(before + 400);
  });

  test("a stock file naming an unknown ingredient writes nothing", async ({ page, download }, testInfo) => {
    await openImport(page, "Stok Bahan");
    const template = readFileSync((await downloadTemplate(page, "Stok Bahan", download)).path, "utf8");
    const file = testInfo.outputPath("stok-bahan-tak-dikenal.csv");
    writeFileSync(file, template.replace("Bayam Segar", "Bahan Tidak Ada"));
    const before = await countRows(page, "ingredient_stocks");

    await upload(page, "Stok Bahan", file);
    // The name is checked against the catalogue only on import: both rows look valid here.
    const dialog = importDialog(page, "Stok Bahan");
    await dialog.getByRole("button", { name: "Impor 2 stok" }).click();
    expect(await waitForToast(page, "Gagal impor")).toBe(
      'Gagal impor. Coba lagi. (Bahan "Bahan Tidak Ada" tidak ditemukan di Katalog Bahan. ' +
        "Tambah dulu via Katalog → Impor Bahan, atau buat manual.)",
    );
    await screenshot(page, "harness-import-unknown-ingredient");
    await expect(dialog, "the dialog stays open").toHaveCount(1);
    await expect.poll(() => countRows(page, "ingredient_stocks")).toBe(before);
    await dialog.getByRole("button", { name: "Batal" }).click();
  });
});

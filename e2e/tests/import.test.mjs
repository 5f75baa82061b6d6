// CSV bulk import on the real host: every template downloads and imports again as is, a
// large school file lands whole, and one unknown ingredient stops a stock file before any write.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { closeApp, startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/browser.mjs";
import { countRows, openView, waitForToast } from "../lib/harness.mjs";

// Label, plural, template file, table, template rows.
const TEMPLATES = [
  ["Sekolah", "sekolah", "template-sekolah.csv", "schools", 2],
  ["Supplier", "supplier", "template-supplier.csv", "suppliers", 2],
  ["Bahan", "bahan", "template-bahan.csv", "ingredients", 3],
  ["Resep", "resep", "template-resep.csv", "recipes", 2],
  ["Stok Bahan", "stok", "template-stok-bahan.csv", "ingredient_stocks", 2],
];

describe("CSV bulk import", () => {
  let server;
  let browser;
  let page;
  let work;

  before(async () => {
    work = mkdtempSync(path.join(tmpdir(), "sorvel-e2e-import-"));
    ({ server, browser } = await startApp({ harness: true, at: null }));
    page = await browser.context.newPage();
    // The demo catalogue holds the ingredients the stock template names.
    await openView(page, server, "import", { seed: 1 });
  });

  after(async () => {
    await closeApp({ server, browser });
    if (work) rmSync(work, { recursive: true, force: true });
  });

  const dialog = (label) => page.locator(`[role='dialog'][aria-label='Impor ${label} dari CSV']`);

  async function openImport(label) {
    await page.getByRole("button", { name: `Impor ${label}`, exact: true }).click();
    await dialog(label).waitFor();
  }

  async function downloadTemplate(label) {
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      dialog(label).getByRole("button", { name: "Template" }).click(),
    ]);
    const file = path.join(work, download.suggestedFilename());
    await download.saveAs(file);
    return file;
  }

  async function upload(label, file) {
    await dialog(label).locator("[data-testid='bulk-import-file']").setInputFiles(file);
    await dialog(label).locator(".bulk-import__file-name").waitFor();
  }

  for (const [label, plural, fileName, table, rows] of TEMPLATES) {
    test(`the ${label} template downloads and imports again`, async () => {
      const before = await countRows(page, table);
      await openImport(label);
      const file = await downloadTemplate(label);
      assert.equal(path.basename(file), fileName);
      const text = readFileSync(file, "utf8");
      assert.ok(text.startsWith("\uFEFF"), "template starts with a byte-order mark");

      await upload(label, file);
      await dialog(label).getByText(`${rows} valid`, { exact: true }).waitFor();
      assert.equal(await dialog(label).locator(".bulk-import__box").count(), 0);
      if (label === "Sekolah") await screenshot(page, "harness-import-preview");

      await dialog(label)
        .getByRole("button", { name: `Impor ${rows} ${plural}` })
        .click();
      await waitForToast(page, `${rows} ${plural} berhasil diimpor`);
      await dialog(label).waitFor({ state: "detached" });
      assert.equal(await countRows(page, table), before + rows);
    });
  }

  test("a 400-row school file imports 400 schools", async () => {
    const header = "nama,npsn,jenjang,alamat,jumlah_siswa,nama_kontak,telepon,catatan";
    const lines = [header];
    for (let i = 1; i <= 400; i++) {
      lines.push(
        `SD Uji ${i},,SD,"Jl. Uji No. ${i}, Desa Contoh",${100 + i},Kepala ${i},0812-0000-${String(i).padStart(4, "0")},`,
      );
    }
    const file = path.join(work, "sekolah-400.csv");
    writeFileSync(file, lines.join("\r\n") + "\r\n");
    const before = await countRows(page, "schools");

    await openImport("Sekolah");
    await upload("Sekolah", file);
    await dialog("Sekolah").getByText("400 valid", { exact: true }).waitFor();
    await dialog("Sekolah").getByText("…menampilkan 50 pertama dari 400 baris valid").waitFor();
    await dialog("Sekolah").getByRole("button", { name: "Impor 400 sekolah" }).click();
    await waitForToast(page, "400 sekolah berhasil diimpor");
    assert.equal(await countRows(page, "schools"), before + 400);
  });

  test("a stock file naming an unknown ingredient writes nothing", async () => {
    await openImport("Stok Bahan");
    const template = readFileSync(await downloadTemplate("Stok Bahan"), "utf8");
    const file = path.join(work, "stok-bahan-tak-dikenal.csv");
    writeFileSync(file, template.replace("Bayam Segar", "Bahan Tidak Ada"));
    const before = await countRows(page, "ingredient_stocks");

    await upload("Stok Bahan", file);
    // The name is checked against the catalogue only on import: both rows look valid here.
    await dialog("Stok Bahan").getByRole("button", { name: "Impor 2 stok" }).click();
    const message = await waitForToast(page, "Gagal impor");
    assert.equal(
      message,
      'Gagal impor. Coba lagi. (Bahan "Bahan Tidak Ada" tidak ditemukan di Katalog Bahan. ' +
        "Tambah dulu via Katalog → Impor Bahan, atau buat manual.)",
    );
    await screenshot(page, "harness-import-unknown-ingredient");
    assert.equal(await dialog("Stok Bahan").count(), 1, "the dialog stays open");
    assert.equal(await countRows(page, "ingredient_stocks"), before);
    await dialog("Stok Bahan").getByRole("button", { name: "Batal" }).click();
  });
});

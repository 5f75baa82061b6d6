// The ingredient catalogue on the demo data: chips and search, adding and editing through
// the form (checked in SQL), and deleting with the refusal of an ingredient in use.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, startApp } from "../lib/app.mjs";
import { fixClock, launchBrowser, screenshot } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const CHIP_LABELS = [
  ["ALL", "Semua"],
  ["KARBOHIDRAT", "Karbohidrat"],
  ["PROTEIN_HEWANI", "Protein Hewani"],
  ["PROTEIN_NABATI", "Protein Nabati"],
  ["SAYURAN", "Sayuran"],
  ["BUAH", "Buah"],
  ["SUSU", "Susu & Olahan"],
  ["BUMBU", "Bumbu"],
  ["MINYAK", "Minyak & Lemak"],
  ["LAINNYA", "Lainnya"],
];

describe("ingredient catalogue", () => {
  let server;
  let browser;
  let page;

  const open = async (p, path) => {
    const url = new URL(server.url);
    url.pathname = path;
    await p.goto(url.href);
  };
  const rowIds = () =>
    page.$$eval("table[aria-label='Katalog bahan'] tbody tr", (trs) => trs.map((tr) => tr.dataset.id));
  const row = (id) => page.locator(`table[aria-label='Katalog bahan'] tr[data-id='${id}']`);
  const dialog = () => page.locator("[role='dialog'].ui-modal").first();

  before(async () => {
    ({ server, browser } = await startApp());
    page = await browser.context.newPage();
    await open(page, "/ingredients");
    await row("ID-CER-001").waitFor();
  });

  after(() => closeApp({ server, browser }));

  test("chips count the whole list; chip, search and reset filter", async () => {
    // A water-type ingredient: counted under "Semua", no chip of its own.
    await sqlExecute(
      page,
      "INSERT INTO ingredients (id, name, category, unit, storage_type, is_halal, is_active, created_at, updated_at) VALUES ('ING-AIR-1', 'Air Galon', 'AIR', 'l', 'ROOM_TEMP', 1, 1, 0, 0)",
    );
    await page.reload();
    await row("ING-AIR-1").waitFor();
    const counted = Object.fromEntries(
      (await sqlSelect(page, "SELECT category, count(*) AS n FROM ingredients GROUP BY category")).map((r) => [
        r.category,
        r.n,
      ]),
    );
    const total = Object.values(counted).reduce((a, b) => a + b, 0);
    const chips = await page.$$eval("[role='group'][aria-label='Kategori'] button", (bs) =>
      bs.map((b) => b.textContent.trim()),
    );
    assert.deepEqual(
      chips,
      CHIP_LABELS.map(([k, label]) => `${label} · ${k === "ALL" ? total : (counted[k] ?? 0)}`),
    );
    assert.equal(total, (await rowIds()).length);
    await page.fill("input[aria-label='Cari nama atau alias…']", "galon");
    assert.deepEqual(await rowIds(), ["ING-AIR-1"]);
    await page.fill("input[aria-label='Cari nama atau alias…']", "");
    await page.getByText(`${total} bahan aktif · master data — pakai di resep & track stok`).waitFor();

    await page.click("[data-chip='SAYURAN']");
    const veg = await rowIds();
    assert.ok(veg.length > 0 && veg.every((id) => id.startsWith("ID-VEG")));
    // The counts do not follow the filter.
    assert.equal(await page.textContent("[data-chip='ALL']"), chips[0]);

    await page.click("[data-chip='ALL']");
    await page.fill("input[aria-label='Cari nama atau alias…']", "  BRAMBANG ");
    assert.deepEqual(await rowIds(), ["ID-SPI-003"]);
    await page.fill("input[aria-label='Cari nama atau alias…']", "mea-0");
    assert.deepEqual((await rowIds()).sort(), ["ID-MEA-014", "ID-MEA-022"]);

    await page.click("[data-chip='BUAH']");
    await page.getByText("Tidak ada bahan cocok dengan filter/pencarian. Coba ubah filter.").waitFor();
    await page.getByRole("button", { name: "Reset filter" }).click();
    assert.equal((await rowIds()).length, total);
    assert.equal(await page.getAttribute("[data-chip='ALL']", "aria-pressed"), "true");
  });

  test("add with only a name; nulls stored, dashes shown", async () => {
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).click();
    await dialog().getByText("Tambah Bahan TKPI").waitFor();
    await screenshot(page, "ingredient-form-new");
    const name = dialog().getByLabel("Nama Bahan");
    await name.fill("a");
    await dialog().getByRole("button", { name: "Tambah Bahan" }).click();
    await waitForToast(page, 'Periksa input "name": Nama minimal 2 karakter');
    await dialog().getByText("Nama minimal 2 karakter").waitFor();

    await name.fill(" Garam Dapur ");
    await dialog().getByLabel("Nama Lain / Alias").fill("garam; uyah| salt,,");
    await dialog().getByLabel("Protein (g)").fill("0");
    await dialog().getByRole("button", { name: "Tambah Bahan" }).click();
    await waitForToast(page, 'Bahan "Garam Dapur" ditambahkan');
    await dialog().waitFor({ state: "detached" });

    const [rec] = await sqlSelect(page, "SELECT * FROM ingredients WHERE name = ?", ["Garam Dapur"]);
    assert.match(rec.id, /^ING-[0-9A-Z]+-[0-9A-Z]{1,3}$/);
    assert.equal(rec.category, "BUMBU");
    assert.equal(rec.unit, "g");
    assert.equal(rec.storage_type, "DRY");
    assert.equal(rec.is_halal, 1);
    assert.equal(rec.is_active, 1);
    assert.equal(rec.alternative_names, '["garam","uyah","salt"]');
    assert.equal(rec.calories_per_100g, null);
    assert.equal(rec.average_price_per_unit, null);
    assert.equal(rec.protein_per_100g, 0);

    const cells = await row(rec.id).locator("td").allTextContents();
    assert.equal(cells[5], "—");
    assert.equal(cells[6], "—");
    assert.equal(cells[7], "0g");
    assert.equal(await page.evaluate(() => localStorage.getItem("sorvel-draft-ingredient-form")), null);
  });

  test("a new-ingredient draft comes back on reopening, its id included", async () => {
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).click();
    await dialog().getByLabel("Nama Bahan").fill("Kecap Manis");
    const handle = await page.waitForFunction(() => {
      const text = localStorage.getItem("sorvel-draft-ingredient-form");
      return text && JSON.parse(text).name === "Kecap Manis" ? text : null;
    });
    const draft = JSON.parse(await handle.jsonValue());
    // The footer's "Batal" closes at once, without asking.
    await dialog().getByRole("button", { name: "Batal" }).click();
    await dialog().waitFor({ state: "detached" });
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).click();
    await page.waitForFunction(
      () => document.querySelector("[role='dialog'] input[name='name']")?.value === "Kecap Manis",
    );
    await dialog().getByRole("button", { name: "Tambah Bahan" }).click();
    await waitForToast(page, 'Bahan "Kecap Manis" ditambahkan');
    const saved = await sqlSelect(page, "SELECT id FROM ingredients WHERE name = 'Kecap Manis'");
    assert.deepEqual(
      saved.map((r) => r.id),
      [draft.id],
    );
  });

  test("edit keeps the unshown fields and asks before closing with changes", async () => {
    const [before] = await sqlSelect(page, "SELECT * FROM ingredients WHERE id = 'ID-CER-001'");
    await page.getByRole("button", { name: "Ubah Beras Putih" }).click();
    await dialog().getByText("Ubah Bahan: Beras Putih").waitFor();
    assert.equal(await dialog().getByLabel("Nama Lain / Alias").inputValue(), "Beras Giling, Beras Medium");
    await dialog().getByLabel("Harga Rata-rata (Rp/unit)").fill("14000");
    await page.keyboard.press("Escape");
    await page.getByText("Tutup tanpa simpan?").waitFor();
    await page.getByRole("button", { name: "Batal" }).last().click();
    await screenshot(page, "ingredient-form-edit");
    await dialog().getByRole("button", { name: "Perbarui Bahan" }).click();
    await waitForToast(page, 'Bahan "Beras Putih" diperbarui');

    const [after] = await sqlSelect(page, "SELECT * FROM ingredients WHERE id = 'ID-CER-001'");
    assert.equal(after.average_price_per_unit, 14000);
    for (const col of [
      "sub_category",
      "storage_temperature_min",
      "storage_temperature_max",
      "image_url",
      "sugar_per_100g",
      "phosphorus_per_100g",
      "zinc_per_100g",
      "vit_b1_per_100g",
      "vit_e_per_100g",
      "last_purchase_price",
      "reorder_quantity",
      "is_active",
      "created_at",
      "alternative_names",
    ]) {
      assert.deepEqual(after[col], before[col], col);
    }
  });

  test("delete: refused while a recipe uses it, done when unused", async () => {
    await page.getByRole("button", { name: "Hapus Beras Putih" }).click();
    await page.getByText("Hapus bahan ini?").waitFor();
    await page.getByRole("button", { name: "Hapus", exact: true }).click();
    const msg = await waitForToast(page, "Gagal hapus. Mungkin bahan dipakai di resep aktif. (");
    assert.ok(msg.length > "Gagal hapus. Mungkin bahan dipakai di resep aktif. ()".length);
    await page.getByText("Hapus bahan ini?").waitFor({ state: "detached" });
    assert.equal((await sqlSelect(page, "SELECT id FROM ingredients WHERE id = 'ID-CER-001'")).length, 1);

    await page.getByRole("button", { name: "Hapus Garam Dapur" }).click();
    await page.getByRole("button", { name: "Hapus", exact: true }).click();
    await waitForToast(page, 'Bahan "Garam Dapur" dihapus');
    await page
      .locator("text=Garam Dapur")
      .first()
      .waitFor({ state: "detached" })
      .catch(() => {});
    assert.equal((await sqlSelect(page, "SELECT id FROM ingredients WHERE name = 'Garam Dapur'")).length, 0);
  });

  test("screenshots", async () => {
    await screenshot(page, "ingredients-1440-light");
    for (const [name, opts, dark] of [
      ["ingredients-1440-dark", {}, true],
      ["ingredients-1024", { viewport: { width: 1024, height: 768 } }, false],
    ]) {
      const b = await launchBrowser(opts);
      await fixClock(b.context);
      const p = await b.context.newPage();
      if (dark) await p.addInitScript(() => localStorage.setItem("sorvel-theme", "dark"));
      await open(p, "/ingredients");
      await p.locator("table[aria-label='Katalog bahan'] tbody tr").first().waitFor();
      await screenshot(p, name);
      if (dark) {
        await p.getByRole("button", { name: "Tambah Bahan", exact: true }).click();
        await p.getByText("Tambah Bahan TKPI").waitFor();
        await screenshot(p, "ingredient-form-dark");
      }
      await b.close();
    }
  });
});

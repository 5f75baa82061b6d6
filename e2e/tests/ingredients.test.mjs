// The ingredient catalogue on the demo data: chips and search, adding and editing through
// the form (checked in SQL), and deleting with the refusal of an ingredient in use.
import { fixClock, screenshot } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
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
const TABLE = "table[aria-label='Katalog bahan']";
const SEARCH = "input[aria-label='Cari nama atau alias…']";
const DRAFT = "sorvel-draft-ingredient-form";

test.describe.configure({ mode: "serial" });

/** Goes to `path` of the program, keeping the address's token. */
const open = async (page, server, path) => {
  const url = new URL(server.url);
  url.pathname = path;
  await page.goto(url.href);
};
const rows = (page) => page.locator(`${TABLE} tbody tr`);
const row = (page, id) => page.locator(`${TABLE} tr[data-id='${id}']`);
const modal = (page) => page.locator("[role='dialog'].ui-modal").first();
/** The form's draft in the browser store, parsed (null without one). */
const draftOf = async (page) => JSON.parse(await page.evaluate((key) => localStorage.getItem(key), DRAFT));

/** Waits until `locator` holds exactly `values.length` elements, the i-th with `values[i]` as `name`. */
async function expectAttributes(locator, name, values) {
  await expect(locator).toHaveCount(values.length);
  for (const [i, value] of values.entries()) await expect(locator.nth(i)).toHaveAttribute(name, value);
}

test.describe("ingredient catalogue", () => {
  test.use({
    appOptions: {
      setup: async ({ page, server }) => {
        await open(page, server, "/ingredients");
        await expect(row(page, "ID-CER-001")).toBeVisible();
      },
    },
  });

  test("chips count the whole list; chip, search and reset filter", async ({ page }) => {
    // A water-type ingredient: counted under "Semua", no chip of its own.
    await sqlExecute(
      page,
      "INSERT INTO ingredients (id, name, category, unit, storage_type, is_halal, is_active, created_at, updated_at) VALUES ('ING-AIR-1', 'Air Galon', 'AIR', 'l', 'ROOM_TEMP', 1, 1, 0, 0)",
    );
    await page.reload();
    await expect(row(page, "ING-AIR-1")).toBeVisible();
    const counted = Object.fromEntries(
      (await sqlSelect(page, "SELECT category, count(*) AS n FROM ingredients GROUP BY category")).map((r) => [
        r.category,
        r.n,
      ]),
    );
    const total = Object.values(counted).reduce((a, b) => a + b, 0);
    const chips = CHIP_LABELS.map(([k, label]) => `${label} · ${k === "ALL" ? total : (counted[k] ?? 0)}`);
    await expect(page.locator("[role='group'][aria-label='Kategori'] button")).toHaveText(chips);
    await expect(rows(page)).toHaveCount(total);
    await page.locator(SEARCH).fill("galon");
    await expectAttributes(rows(page), "data-id", ["ING-AIR-1"]);
    await page.locator(SEARCH).fill("");
    await expect(page.getByText(`${total} bahan aktif · master data — pakai di resep & track stok`)).toBeVisible();

    await page.locator("[data-chip='SAYURAN']").click();
    // Vegetables only, and at least one.
    await expect(page.locator(`${TABLE} tbody tr:not([data-id^='ID-VEG'])`)).toHaveCount(0);
    await expect(rows(page).first()).toBeAttached();
    // The counts do not follow the filter.
    await expect(page.locator("[data-chip='ALL']")).toHaveText(chips[0]);

    await page.locator("[data-chip='ALL']").click();
    await page.locator(SEARCH).fill("  BRAMBANG ");
    await expectAttributes(rows(page), "data-id", ["ID-SPI-003"]);
    // Two rows, in either order.
    await page.locator(SEARCH).fill("mea-0");
    await expect(rows(page)).toHaveCount(2);
    await expect(row(page, "ID-MEA-014")).toBeAttached();
    await expect(row(page, "ID-MEA-022")).toBeAttached();

    await page.locator("[data-chip='BUAH']").click();
    await expect(page.getByText("Tidak ada bahan cocok dengan filter/pencarian. Coba ubah filter.")).toBeVisible();
    await page.getByRole("button", { name: "Reset filter" }).click();
    await expect(rows(page)).toHaveCount(total);
    await expect(page.locator("[data-chip='ALL']")).toHaveAttribute("aria-pressed", "true");
  });

  test("add with only a name; nulls stored, dashes shown", async ({ page }) => {
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).click();
    await expect(modal(page).getByText("Tambah Bahan TKPI")).toBeVisible();
    await screenshot(page, "ingredient-form-new");
    const name = modal(page).getByLabel("Nama Bahan");
    await name.fill("a");
    await modal(page).getByRole("button", { name: "Tambah Bahan" }).click();
    await waitForToast(page, 'Periksa input "name": Nama minimal 2 karakter');
    await expect(modal(page).getByText("Nama minimal 2 karakter")).toBeVisible();

    await name.fill(" Garam Dapur ");
    await modal(page).getByLabel("Nama Lain / Alias").fill("garam; uyah| salt,,");
    await modal(page).getByLabel("Protein (g)").fill("0");
    await modal(page).getByRole("button", { name: "Tambah Bahan" }).click();
    await waitForToast(page, 'Bahan "Garam Dapur" ditambahkan');
    await expect(modal(page)).toHaveCount(0);

    const stored = async () => (await sqlSelect(page, "SELECT * FROM ingredients WHERE name = ?", ["Garam Dapur"]))[0];
    await expect.poll(stored).toMatchObject({
      id: expect.stringMatching(/^ING-[0-9A-Z]+-[0-9A-Z]{1,3}$/),
      category: "BUMBU",
      unit: "g",
      storage_type: "DRY",
      is_halal: 1,
      is_active: 1,
      alternative_names: '["garam","uyah","salt"]',
      calories_per_100g: null,
      average_price_per_unit: null,
      protein_per_100g: 0,
    });
    // Its id names the row checked below, read once the record holds.
    const rec = await stored();
    const cells = row(page, rec.id).locator("td");
    await expect(cells.nth(5)).toHaveText("—");
    await expect(cells.nth(6)).toHaveText("—");
    await expect(cells.nth(7)).toHaveText("0g");
    await expect.poll(() => draftOf(page)).toBeNull();
  });

  test("a new-ingredient draft comes back on reopening, its id included", async ({ page }) => {
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).click();
    await modal(page).getByLabel("Nama Bahan").fill("Kecap Manis");
    await expect.poll(async () => (await draftOf(page))?.name).toBe("Kecap Manis");
    // The draft's id is the input of the check below, read once the draft holds the name.
    const draft = await draftOf(page);
    // The footer's "Batal" closes at once, without asking.
    await modal(page).getByRole("button", { name: "Batal" }).click();
    await expect(modal(page)).toHaveCount(0);
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).click();
    await expect(page.locator("[role='dialog'] input[name='name']")).toHaveValue("Kecap Manis");
    await modal(page).getByRole("button", { name: "Tambah Bahan" }).click();
    await waitForToast(page, 'Bahan "Kecap Manis" ditambahkan');
    await expect
      .poll(async () =>
        (await sqlSelect(page, "SELECT id FROM ingredients WHERE name = 'Kecap Manis'")).map((r) => r.id),
      )
      .toEqual([draft.id]);
  });

  test("edit keeps the unshown fields and asks before closing with changes", async ({ page }) => {
    const rice = async () => (await sqlSelect(page, "SELECT * FROM ingredients WHERE id = 'ID-CER-001'"))[0];
    const before = await rice();
    await page.getByRole("button", { name: "Ubah Beras Putih" }).click();
    await expect(modal(page).getByText("Ubah Bahan: Beras Putih")).toBeVisible();
    await expect(modal(page).getByLabel("Nama Lain / Alias")).toHaveValue("Beras Giling, Beras Medium");
    await modal(page).getByLabel("Harga Rata-rata (Rp/unit)").fill("14000");
    await page.keyboard.press("Escape");
    await expect(page.getByText("Tutup tanpa simpan?")).toBeVisible();
    await page.getByRole("button", { name: "Batal" }).last().click();
    await screenshot(page, "ingredient-form-edit");
    await modal(page).getByRole("button", { name: "Perbarui Bahan" }).click();
    await waitForToast(page, 'Bahan "Beras Putih" diperbarui');

    const unshown = [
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
    ];
    await expect.poll(rice).toMatchObject({
      average_price_per_unit: 14000,
      ...Object.fromEntries(unshown.map((col) => [col, before[col]])),
    });
  });

  test("delete: refused while a recipe uses it, done when unused", async ({ page }) => {
    const refused = "Gagal hapus. Mungkin bahan dipakai di resep aktif. (";
    await page.getByRole("button", { name: "Hapus Beras Putih" }).click();
    await expect(page.getByText("Hapus bahan ini?")).toBeVisible();
    await page.getByRole("button", { name: "Hapus", exact: true }).click();
    // The refusal names its cause between the brackets.
    expect(await waitForToast(page, refused)).toMatch(/^Gagal hapus\. Mungkin bahan dipakai di resep aktif\. \(.+\)$/);
    await expect(page.getByText("Hapus bahan ini?")).toHaveCount(0);
    await expect
      .poll(async () => (await sqlSelect(page, "SELECT id FROM ingredients WHERE id = 'ID-CER-001'")).length)
      .toBe(1);

    await page.getByRole("button", { name: "Hapus Garam Dapur" }).click();
    await page.getByRole("button", { name: "Hapus", exact: true }).click();
    await waitForToast(page, 'Bahan "Garam Dapur" dihapus');
    await expect(page.locator(TABLE).getByText("Garam Dapur")).toHaveCount(0);
    await expect
      .poll(async () => (await sqlSelect(page, "SELECT id FROM ingredients WHERE name = 'Garam Dapur'")).length)
      .toBe(0);
  });

  test("screenshots", async ({ page, server, newBrowser }) => {
    await screenshot(page, "ingredients-1440-light");
    /** The catalogue in a browser of its own (launchBrowser's options); `prepare(page)` runs before it loads. */
    const catalogue = async (options, prepare = async () => {}) => {
      const browser = await newBrowser(options);
      await fixClock(browser.context);
      const p = await browser.context.newPage();
      await prepare(p);
      await open(p, server, "/ingredients");
      await expect(p.locator(`${TABLE} tbody tr`).first()).toBeVisible();
      return p;
    };

    const dark = await catalogue({}, (p) => p.addInitScript(() => localStorage.setItem("sorvel-theme", "dark")));
    await screenshot(dark, "ingredients-1440-dark");
    await dark.getByRole("button", { name: "Tambah Bahan", exact: true }).click();
    await expect(dark.getByText("Tambah Bahan TKPI")).toBeVisible();
    await screenshot(dark, "ingredient-form-dark");

    const narrow = await catalogue({ viewport: { width: 1024, height: 768 } });
    await screenshot(narrow, "ingredients-1024");
  });
});

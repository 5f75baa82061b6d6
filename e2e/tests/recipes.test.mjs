// Recipes on the demo data: the bank's favourites and empty states, a new recipe built from
// the picker and an edited demo recipe (both checked in SQL and the audit trail), the cover
// image refusals, and the refusal to save while the catalogue is missing.
import { fixClock, screenshot } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlSelect, waitForToast } from "../lib/harness.mjs";

const R001 = "Nasi Ayam Bumbu Kuning + Tumis Bayam";

test.describe.configure({ mode: "serial" });

test.describe("recipes", () => {
  let server;

  const open = async (p, path) => {
    const url = new URL(server.url);
    url.pathname = path;
    await p.goto(url.href);
  };
  const bankRows = (p) => p.locator("table[aria-label='Daftar resep'] tbody tr");
  /** The bank lists exactly `ids`, in that order. */
  const expectBank = async (p, ids) => {
    await expect(bankRows(p)).toHaveCount(ids.length);
    for (const [i, id] of ids.entries()) await expect(bankRows(p).nth(i)).toHaveAttribute("data-id", id);
  };
  const toBank = async (p) => {
    await open(p, "/operations/recipes");
    await expect(bankRows(p).first()).toBeVisible();
  };
  const search = (p) => p.locator("input[aria-label='Cari nama atau ID…']");
  // The recipe changes are audited by kind and action (the rows carry no record id).
  const auditCounts = async (p) =>
    Object.fromEntries(
      (
        await sqlSelect(p, "SELECT action, count(*) AS n FROM audit_logs WHERE entity_type = 'recipe' GROUP BY action")
      ).map((r) => [r.action, r.n]),
    );
  const plusOne = (counts, action) => ({ ...counts, [action]: (counts[action] ?? 0) + 1 });

  test.use({
    appOptions: {
      open: false,
      // The program's first page opens straight on the bank.
      setup: async (app) => {
        server = app.server;
        app.page = await app.browser.context.newPage();
        await toBank(app.page);
      },
    },
  });

  test("bank: favourites, search and the empty states", async ({ page }) => {
    await expectBank(page, ["R-001", "R-002", "R-005", "R-004", "R-003"]);
    await expect(page.getByText("5 resep aktif · siap digunakan untuk perencanaan menu")).toBeVisible();
    await expect(page.locator(".list-screen__footer .ui-pill")).toHaveText([
      "Makanan Utama · 3",
      "Buah · 1",
      "Sayur · 1",
    ]);
    const cells = page.locator("tr[data-id='R-001'] td");
    await expect(cells.nth(5)).toHaveText("Rp 13.800");
    await expect(cells.nth(6)).toHaveText("612 kcal");
    await expect(cells.nth(7)).toHaveText("105%");
    await expect(cells.nth(8)).toHaveText("4.7");
    await expect(page.locator("tr[data-id='R-001'] td .list-screen__rating svg")).toHaveCount(1);
    await screenshot(page, "recipes-bank-1440-light");

    await search(page).fill("  R-00 ");
    await expect(bankRows(page)).toHaveCount(5);
    await search(page).fill("BALADO");
    await expectBank(page, ["R-002"]);
    await search(page).fill("rendang");
    await expect(
      page.getByText('Tidak ada resep cocok dengan "rendang". Coba kata kunci lain atau reset filter.'),
    ).toBeVisible();
    // The category counts stay under a search that hides every row.
    await expect(page.locator(".list-screen__footer .ui-pill")).toHaveCount(3);
    // Favourites before the search: the favourites empty state wins.
    await page.locator("[data-chip='fav']").click();
    await expect(page.getByText("Belum ada resep favorit")).toBeVisible();
    await page.locator("[data-chip='all']").click();
    await page.getByRole("button", { name: "Reset pencarian" }).click();
    await expect(search(page)).toHaveValue("");
    await expect(bankRows(page)).toHaveCount(5);

    await page.locator("[data-chip='fav']").click();
    await expectBank(page, ["R-001"]);
    await page.getByRole("button", { name: `Hapus "${R001}" dari favorit` }).click();
    await waitForToast(page, `"${R001}" dihapus dari favorit`);
    await expect(page.getByText("Belum ada resep favorit")).toBeVisible();
    await expect(page.locator("[data-chip='fav']")).toHaveText("Favorit · 0");
    await expect(page.locator("[data-chip='fav']")).toBeDisabled();
    await page.getByRole("button", { name: "Lihat Semua Resep" }).click();
    await expect(bankRows(page)).toHaveCount(5);

    const auditBefore = await auditCounts(page);
    await page.getByRole("button", { name: 'Tandai "Nasi Telur Balado" favorit' }).click();
    await waitForToast(page, '"Nasi Telur Balado" ditandai favorit');
    await expect(page.locator("[data-chip='fav']", { hasText: "Favorit · 1" })).toBeVisible();
    await expect
      .poll(async () =>
        (await sqlSelect(page, "SELECT id, is_favorite FROM recipes WHERE id IN ('R-001','R-002') ORDER BY id")).map(
          (f) => f.is_favorite,
        ),
      )
      .toEqual([0, 1]);
    await expect.poll(async () => (await auditCounts(page)).UPDATE).toBe(plusOne(auditBefore, "UPDATE").UPDATE);
  });

  test("a new recipe from the picker, saved and checked in SQL", async ({ page }) => {
    await page.getByRole("link", { name: "Resep Baru" }).click();
    await expect(page.getByText("Rancang resep baru — gizi & biaya dihitung otomatis dari TKPI")).toBeVisible();
    const panel = page.locator("[data-testid='nutrition-panel']");
    await expect(panel.getByText("Belum cukup")).toBeVisible();
    await expect(page.getByTestId("cost-per-portion")).toHaveText("Rp 0");

    await page.getByRole("button", { name: "Simpan Resep" }).click();
    await waitForToast(page, "Nama resep wajib diisi");
    await page.getByPlaceholder("Contoh: Nasi Ayam Goreng + Sayur Bayam").fill("  Nasi Telur Dadar  ");
    await page.getByRole("button", { name: "Simpan Resep" }).click();
    await waitForToast(page, "Tambah minimal 1 bahan baku");

    const picker = page.locator("[data-testid='ingredient-picker']");
    const addFromPicker = async (name) => {
      await page.getByRole("button", { name: "Tambah Bahan", exact: true }).first().click();
      await picker.getByRole("button", { name: new RegExp(`^${name}`) }).click();
      await expect(picker).toHaveCount(0);
    };
    // A new ingredient from inside the editor lands in the catalogue, not in the recipe.
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).first().click();
    await picker.getByRole("button", { name: "Tambah Bahan Baru" }).click();
    const form = page.locator("[role='dialog']", { hasText: "Tambah Bahan TKPI" });
    await form.getByLabel("Nama Bahan").fill("Daun Bawang");
    await form.getByRole("button", { name: "Tambah Bahan" }).click();
    await waitForToast(page, 'Bahan "Daun Bawang" ditambahkan');
    await waitForToast(page, "Bahan baru sudah masuk katalog — pilih dari list di bawah");
    await expect(form).toHaveCount(0);
    await expect(picker.getByRole("button", { name: /^Daun Bawang/ })).toBeVisible();
    await expect(page.getByRole("table", { name: "Bahan resep" }).locator("tbody tr")).toHaveCount(0);
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).first().click();
    await expect(picker).toHaveCount(0);
    await addFromPicker("Beras Putih");
    await addFromPicker("Telur Ayam");
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).first().click();
    await expect(picker.getByRole("button", { name: /^Beras Putih/ })).toHaveCount(0);
    await screenshot(page, "recipe-editor-new-picker");
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).first().click();

    await page.getByLabel("Jumlah Beras Putih").fill("2");
    await page.getByLabel("Jumlah Telur Ayam").fill("10");
    await page.getByLabel("Tag baru").fill("  Sarapan   Pagi ");
    await page.keyboard.press("Enter");
    await expect(page.getByRole("button", { name: "#sarapan_pagi" })).toBeVisible();
    await page.getByLabel("Tag baru").fill("HALAL");
    await page.getByRole("button", { name: "Tambah tag" }).click();
    await expect(page.locator(".re-tag")).toHaveCount(2);
    await page.getByLabel("Langkah 1").fill("Masak nasi");
    // 2 kg rice and 10 eggs for 20 portions: 8064 kcal, Rp 51.000 a batch.
    await expect(page.locator(".re-items__total", { hasText: "8.064" })).toBeVisible();
    await expect(page.getByTestId("cost-per-portion")).toHaveText("Rp 2.550");
    await screenshot(page, "recipe-editor-new-1440-light");

    const auditBefore = await auditCounts(page);
    await page.getByRole("button", { name: "Simpan Resep" }).click();
    await waitForToast(page, 'Resep "Nasi Telur Dadar" tersimpan');
    await expect(page).toHaveURL(/\/operations\/recipes\/?$/);

    await expect
      .poll(() =>
        sqlSelect(
          page,
          `SELECT id, version, base_serving_size, calories_per_portion, cost_per_portion, tags, steps, total_time_minutes,
            is_active, meets_akg FROM recipes WHERE name = 'Nasi Telur Dadar'`,
        ),
      )
      .toEqual([
        {
          id: expect.stringMatching(/^R-[0-9A-Z]+$/),
          version: 1,
          base_serving_size: 20,
          calories_per_portion: 403.2,
          cost_per_portion: 2550,
          tags: '["halal","sarapan_pagi"]',
          steps: '["Masak nasi"]',
          total_time_minutes: 45,
          is_active: 1,
          meets_akg: 0,
        },
      ]);
    // The new id is the input of the checks below, read once it is stored.
    const [rec] = await sqlSelect(page, "SELECT id FROM recipes WHERE name = 'Nasi Telur Dadar'");
    await expect
      .poll(async () =>
        (
          await sqlSelect(
            page,
            'SELECT id, ingredient_id, quantity, unit, "order" FROM recipe_ingredients WHERE recipe_id = ? ORDER BY "order"',
            [rec.id],
          )
        ).map((i) => [i.id, i.ingredient_id, i.quantity, i.unit, i.order]),
      )
      .toEqual([
        [`RI-${rec.id}-1`, "ID-CER-001", 2, "kg", 1],
        [`RI-${rec.id}-2`, "ID-MEA-022", 10, "butir", 2],
      ]);
    // One save, one audit row, although the recipe is new.
    await expect.poll(() => auditCounts(page)).toEqual(plusOne(auditBefore, "UPDATE"));
    await expect(page.locator(`table[aria-label='Daftar resep'] tbody tr[data-id='${rec.id}']`)).toBeAttached();
  });

  test("editing a demo recipe: next version, items rewritten, one audit row", async ({ page }) => {
    await open(page, "/operations/recipes/R-001");
    await expect(page.getByText("Versi 1 · 12× dipakai · update sekarang akan jadi versi 2")).toBeVisible();
    await expect(page.getByRole("table", { name: "Bahan resep" }).locator("tbody tr").nth(5)).toBeVisible();
    await screenshot(page, "recipe-editor-edit-1440-light");
    await page.getByLabel("Jumlah Bayam Segar").fill("1");
    await page.locator("tr[data-ingredient='ID-SPI-004']").getByRole("button", { name: "Hapus bahan" }).click();
    const auditBefore = await auditCounts(page);
    await page.getByRole("button", { name: "Perbarui Resep" }).click();
    await waitForToast(page, `Resep "${R001}" diperbarui`);
    await expect(page).toHaveURL(/\/operations\/recipes\/?$/);

    await expect
      .poll(() =>
        sqlSelect(
          page,
          "SELECT version, times_used, average_rating, fiber_per_portion FROM recipes WHERE id = 'R-001'",
        ),
      )
      .toEqual([{ version: 2, times_used: 12, average_rating: 4.7, fiber_per_portion: 3.5 }]);
    await expect
      .poll(async () =>
        (await sqlSelect(page, "SELECT * FROM recipe_ingredients WHERE recipe_id = 'R-001' ORDER BY \"order\"")).map(
          (i) => [i.id, i.ingredient_id, i.quantity, i.unit, i.preparation],
        ),
      )
      .toEqual([
        ["RI-R-001-1", "ID-CER-001", 2.5, "kg", "Dicuci 2 kali"],
        ["RI-R-001-2", "ID-MEA-014", 1.2, "kg", "Dipotong 8 bagian"],
        ["RI-R-001-3", "ID-VEG-022", 1, "kg", "Dipetik daunnya"],
        ["RI-R-001-4", "ID-SPI-003", 0.15, "kg", "Dihaluskan"],
        ["RI-R-001-5", "ID-OIL-001", 0.4, "l", null],
      ]);
    await expect.poll(() => auditCounts(page)).toEqual(plusOne(auditBefore, "UPDATE"));
  });

  test("deleting hides the recipe and audits one DELETE; its address still opens", async ({ page }) => {
    await open(page, "/operations/recipes/R-003");
    await page.getByRole("button", { name: "Hapus Resep" }).click();
    await expect(
      page.getByText('Resep "Tumis Buncis Wortel" akan disembunyikan dari daftar.', { exact: false }),
    ).toBeVisible();
    const auditBefore = await auditCounts(page);
    await page.getByRole("button", { name: "Hapus", exact: true }).click();
    await waitForToast(page, 'Resep "Tumis Buncis Wortel" dihapus');
    await expect(page).toHaveURL(/\/operations\/recipes\/?$/);
    await expect.poll(() => auditCounts(page)).toEqual(plusOne(auditBefore, "DELETE"));
    await expect
      .poll(() => sqlSelect(page, "SELECT is_active FROM recipes WHERE id = 'R-003'"))
      .toEqual([{ is_active: 0 }]);
    await expect(page.locator("tr[data-id='R-003']")).toHaveCount(0);
    await open(page, "/operations/recipes/R-003");
    await expect(page.getByText("Edit · Tumis Buncis Wortel")).toBeVisible();
    await open(page, "/operations/recipes/R-404");
    await expect(
      page.getByText('Resep dengan ID "R-404" tidak tersedia. Mungkin sudah dihapus atau ID salah.'),
    ).toBeVisible();
  });

  test("cover image: refusals, and a large picture scaled to 800 px", async ({ page }) => {
    await open(page, "/operations/recipes/new");
    const input = page.locator("[data-testid='recipe-cover-input']");
    await expect(input).toBeAttached();
    await input.setInputFiles({ name: "catatan.txt", mimeType: "text/plain", buffer: Buffer.from("x") });
    await waitForToast(page, "File harus berupa gambar");
    await input.setInputFiles({ name: "besar.png", mimeType: "image/png", buffer: Buffer.alloc(6 * 1024 * 1024) });
    await waitForToast(page, "File terlalu besar (>5 MB)");
    await expect(page.locator(".re-cover img")).toHaveCount(0);

    const png = await page.evaluate(() => {
      const c = document.createElement("canvas");
      c.width = 1600;
      c.height = 1200;
      const ctx = c.getContext("2d");
      ctx.fillStyle = "#16a34a";
      ctx.fillRect(0, 0, 1600, 1200);
      return c.toDataURL("image/png").split(",")[1];
    });
    await input.setInputFiles({ name: "cover.png", mimeType: "image/png", buffer: Buffer.from(png, "base64") });
    const img = page.locator(".re-cover img");
    await expect(img).toBeVisible();
    await expect(img).toHaveJSProperty("naturalWidth", 800);
    await expect(img).toHaveJSProperty("naturalHeight", 600);
    await expect(img).toHaveAttribute("src", /^data:image\/jpeg;base64,/);
    await page.getByRole("button", { name: "Hapus foto cover" }).click();
    await expect(page.getByText("Upload Foto")).toBeVisible();
    // The same file again (the picker is reset after each pick), then saved with the recipe.
    await input.setInputFiles({ name: "cover.png", mimeType: "image/png", buffer: Buffer.from(png, "base64") });
    await expect(img).toBeVisible();
    await page.getByPlaceholder("Contoh: Nasi Ayam Goreng + Sayur Bayam").fill("Bubur Sumsum");
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).first().click();
    await page
      .locator("[data-testid='ingredient-picker']")
      .getByRole("button", { name: /^Beras Putih/ })
      .click();
    await page.getByRole("button", { name: "Simpan Resep" }).click();
    await waitForToast(page, 'Resep "Bubur Sumsum" tersimpan');
    const cover = () =>
      sqlSelect(page, "SELECT id, substr(image_url, 1, 23) AS head FROM recipes WHERE name = 'Bubur Sumsum'");
    await expect.poll(cover).toEqual([{ id: expect.any(String), head: "data:image/jpeg;base64," }]);
    // Its id opens it again, read once it is stored.
    const [rec] = await cover();
    await open(page, `/operations/recipes/${rec.id}`);
    await expect(page.locator(".re-cover img")).toBeVisible();
  });

  test("no save while the catalogue loads or after its load failed", async ({ page, context }) => {
    const p = await context.newPage();
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    await p.route((url) => url.pathname.startsWith("/__ipc/"), holdCatalogue(held));
    const [before] = await sqlSelect(page, "SELECT version, calories_per_portion FROM recipes WHERE id = 'R-001'");
    await open(p, "/operations/recipes/R-001");
    const save = p.getByRole("button", { name: "Perbarui Resep" });
    await expect(save).toBeVisible();
    await expect(save).toBeDisabled();
    release();
    await expect(save).toBeEnabled();
    await save.click();
    await waitForToast(p, "Gagal simpan. Katalog bahan belum termuat, gizi dan biaya belum bisa dihitung.");
    await expect
      .poll(() => sqlSelect(page, "SELECT version, calories_per_portion FROM recipes WHERE id = 'R-001'"))
      .toEqual([before]);
    await expect(p).toHaveURL((url) => url.pathname === "/operations/recipes/R-001");
    await p.close();
  });

  test("screenshots", async ({ newBrowser }) => {
    const shots = [
      ["1440-dark", {}, () => localStorage.setItem("sorvel-theme", "dark")],
      ["1024", { viewport: { width: 1024, height: 768 } }, () => {}],
    ];
    for (const [suffix, opts, theme] of shots) {
      const b = await newBrowser(opts);
      await fixClock(b.context);
      const p = await b.context.newPage();
      await p.addInitScript(theme);
      await toBank(p);
      await screenshot(p, `recipes-bank-${suffix}`);
      await open(p, "/operations/recipes/R-001");
      await expect(p.getByRole("table", { name: "Bahan resep" }).locator("tbody tr").first()).toBeVisible();
      await screenshot(p, `recipe-editor-edit-${suffix}`);
      await open(p, "/operations/recipes/new");
      await expect(p.getByText("Belum ada bahan")).toBeVisible();
      await screenshot(p, `recipe-editor-new-${suffix}`);
      await b.close();
    }
  });
});

/** A route handler that holds the catalogue's query until `held` settles, then fails it. */
function holdCatalogue(held) {
  return async (route) => {
    const body = route.request().postData() ?? "";
    if (!(body.includes("ingredients") && body.includes("ORDER BY category, name"))) return route.continue();
    await held;
    return route.abort();
  };
}

// Recipes on the demo data: the bank's favourites and empty states, a new recipe built from
// the picker and an edited demo recipe (both checked in SQL and the audit trail), the cover
// image refusals, and the refusal to save while the catalogue is missing.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, startApp } from "../lib/app.mjs";
import { fixClock, launchBrowser, screenshot } from "../lib/browser.mjs";
import { sqlSelect, waitForToast } from "../lib/harness.mjs";

const R001 = "Nasi Ayam Bumbu Kuning + Tumis Bayam";

describe("recipes", () => {
  let server;
  let browser;
  let page;

  const open = async (p, path) => {
    const url = new URL(server.url);
    url.pathname = path;
    await p.goto(url.href);
  };
  const bankIds = (p = page) =>
    p.$$eval("table[aria-label='Daftar resep'] tbody tr", (trs) => trs.map((tr) => tr.dataset.id));
  const toBank = async (p = page) => {
    await open(p, "/operations/recipes");
    await p.locator("table[aria-label='Daftar resep'] tbody tr").first().waitFor();
  };
  const search = () => page.locator("input[aria-label='Cari nama atau ID…']");
  // The recipe changes are audited by kind and action (the rows carry no record id).
  const auditCounts = async (p = page) =>
    Object.fromEntries(
      (
        await sqlSelect(p, "SELECT action, count(*) AS n FROM audit_logs WHERE entity_type = 'recipe' GROUP BY action")
      ).map((r) => [r.action, r.n]),
    );
  const waitForAudit = async (before, action) => {
    await page.waitForFunction(
      async ([want, action]) => {
        const rows = await window.__SORVEL_HOST__.invoke("plugin:sql|select", {
          db: "sqlite:sorvel.db",
          query: "SELECT count(*) AS n FROM audit_logs WHERE entity_type = 'recipe' AND action = ?",
          values: [action],
        });
        return rows[0].n >= want;
      },
      [(before[action] ?? 0) + 1, action],
      { polling: 100 },
    );
    return auditCounts();
  };

  before(async () => {
    ({ server, browser } = await startApp());
    page = await browser.context.newPage();
    await toBank();
  });

  after(() => closeApp({ server, browser }));

  test("bank: favourites, search and the empty states", async () => {
    assert.deepEqual(await bankIds(), ["R-001", "R-002", "R-005", "R-004", "R-003"]);
    await page.getByText("5 resep aktif · siap digunakan untuk perencanaan menu").waitFor();
    const footer = await page.$$eval(".list-screen__footer .ui-pill", (ps) => ps.map((p) => p.textContent));
    assert.deepEqual(footer, ["Makanan Utama · 3", "Buah · 1", "Sayur · 1"]);
    const row = await page.locator("tr[data-id='R-001'] td").allTextContents();
    assert.equal(row[5], "Rp 13.800");
    assert.equal(row[6], "612 kcal");
    assert.equal(row[7], "105%");
    assert.equal(row[8], "4.7");
    assert.equal(await page.locator("tr[data-id='R-001'] td .list-screen__rating svg").count(), 1);
    await screenshot(page, "recipes-bank-1440-light");

    await search().fill("  R-00 ");
    assert.equal((await bankIds()).length, 5);
    await search().fill("BALADO");
    assert.deepEqual(await bankIds(), ["R-002"]);
    await search().fill("rendang");
    await page.getByText('Tidak ada resep cocok dengan "rendang". Coba kata kunci lain atau reset filter.').waitFor();
    // Favourites before the search: the favourites empty state wins.
    await page.click("[data-chip='fav']");
    await page.getByText("Belum ada resep favorit").waitFor();
    await page.click("[data-chip='all']");
    await page.getByRole("button", { name: "Reset pencarian" }).click();
    assert.equal(await search().inputValue(), "");
    assert.equal((await bankIds()).length, 5);

    await page.click("[data-chip='fav']");
    assert.deepEqual(await bankIds(), ["R-001"]);
    await page.getByRole("button", { name: `Hapus "${R001}" dari favorit` }).click();
    await waitForToast(page, `"${R001}" dihapus dari favorit`);
    await page.getByText("Belum ada resep favorit").waitFor();
    assert.equal(await page.textContent("[data-chip='fav']"), "Favorit · 0");
    assert.equal(await page.isDisabled("[data-chip='fav']"), true);
    await page.getByRole("button", { name: "Lihat Semua Resep" }).click();
    assert.equal((await bankIds()).length, 5);

    const auditBefore = await auditCounts();
    await page.getByRole("button", { name: 'Tandai "Nasi Telur Balado" favorit' }).click();
    await waitForToast(page, '"Nasi Telur Balado" ditandai favorit');
    await page.locator("[data-chip='fav']", { hasText: "Favorit · 1" }).waitFor();
    const flags = await sqlSelect(
      page,
      "SELECT id, is_favorite FROM recipes WHERE id IN ('R-001','R-002') ORDER BY id",
    );
    assert.deepEqual(
      flags.map((f) => f.is_favorite),
      [0, 1],
    );
    const auditAfter = await waitForAudit(auditBefore, "UPDATE");
    assert.equal(auditAfter.UPDATE, (auditBefore.UPDATE ?? 0) + 1);
  });

  test("a new recipe from the picker, saved and checked in SQL", async () => {
    await page.getByRole("link", { name: "Resep Baru" }).click();
    await page.getByText("Rancang resep baru — gizi & biaya dihitung otomatis dari TKPI").waitFor();
    const panel = page.locator("[data-testid='nutrition-panel']");
    await panel.getByText("Belum cukup").waitFor();
    assert.equal(await page.textContent("[data-testid='cost-per-portion']"), "Rp 0");

    await page.getByRole("button", { name: "Simpan Resep" }).click();
    await waitForToast(page, "Nama resep wajib diisi");
    await page.getByPlaceholder("Contoh: Nasi Ayam Goreng + Sayur Bayam").fill("  Nasi Telur Dadar  ");
    await page.getByRole("button", { name: "Simpan Resep" }).click();
    await waitForToast(page, "Tambah minimal 1 bahan baku");

    const picker = page.locator("[data-testid='ingredient-picker']");
    const addFromPicker = async (name) => {
      await page.getByRole("button", { name: "Tambah Bahan", exact: true }).first().click();
      await picker.getByRole("button", { name: new RegExp(`^${name}`) }).click();
      await picker.waitFor({ state: "detached" });
    };
    // A new ingredient from inside the editor lands in the catalogue, not in the recipe.
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).first().click();
    await picker.getByRole("button", { name: "Tambah Bahan Baru" }).click();
    const form = page.locator("[role='dialog']", { hasText: "Tambah Bahan TKPI" });
    await form.getByLabel("Nama Bahan").fill("Daun Bawang");
    await form.getByRole("button", { name: "Tambah Bahan" }).click();
    await waitForToast(page, 'Bahan "Daun Bawang" ditambahkan');
    await waitForToast(page, "Bahan baru sudah masuk katalog — pilih dari list di bawah");
    await form.waitFor({ state: "detached" });
    await picker.getByRole("button", { name: /^Daun Bawang/ }).waitFor();
    assert.equal(await page.locator(".re-items tbody tr").count(), 0);
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).first().click();
    await picker.waitFor({ state: "detached" });
    await addFromPicker("Beras Putih");
    await addFromPicker("Telur Ayam");
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).first().click();
    assert.equal(await picker.getByRole("button", { name: /^Beras Putih/ }).count(), 0);
    await screenshot(page, "recipe-editor-new-picker");
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).first().click();

    await page.getByLabel("Jumlah Beras Putih").fill("2");
    await page.getByLabel("Jumlah Telur Ayam").fill("10");
    await page.getByLabel("Tag baru").fill("  Sarapan   Pagi ");
    await page.keyboard.press("Enter");
    await page.getByRole("button", { name: "#sarapan_pagi" }).waitFor();
    await page.getByLabel("Tag baru").fill("HALAL");
    await page.getByRole("button", { name: "Tambah tag" }).click();
    assert.equal(await page.locator(".re-tag").count(), 2);
    await page.getByLabel("Langkah 1").fill("Masak nasi");
    // 2 kg rice and 10 eggs for 20 portions: 8064 kcal, Rp 51.000 a batch.
    await page.locator(".re-items__total", { hasText: "8.064" }).waitFor();
    assert.equal(await page.textContent("[data-testid='cost-per-portion']"), "Rp 2.550");
    await screenshot(page, "recipe-editor-new-1440-light");

    const auditBefore = await auditCounts();
    await page.getByRole("button", { name: "Simpan Resep" }).click();
    await waitForToast(page, 'Resep "Nasi Telur Dadar" tersimpan');
    await page.waitForURL(/\/operations\/recipes\/?$/);

    const [rec] = await sqlSelect(page, "SELECT * FROM recipes WHERE name = 'Nasi Telur Dadar'");
    assert.match(rec.id, /^R-[0-9A-Z]+$/);
    assert.equal(rec.version, 1);
    assert.equal(rec.base_serving_size, 20);
    assert.equal(rec.calories_per_portion, 403.2);
    assert.equal(rec.cost_per_portion, 2550);
    assert.equal(rec.tags, '["halal","sarapan_pagi"]');
    assert.equal(rec.steps, '["Masak nasi"]');
    assert.equal(rec.total_time_minutes, 45);
    assert.equal(rec.is_active, 1);
    assert.equal(rec.meets_akg, 0);
    const items = await sqlSelect(
      page,
      'SELECT id, ingredient_id, quantity, unit, "order" FROM recipe_ingredients WHERE recipe_id = ? ORDER BY "order"',
      [rec.id],
    );
    assert.deepEqual(
      items.map((i) => [i.id, i.ingredient_id, i.quantity, i.unit, i.order]),
      [
        [`RI-${rec.id}-1`, "ID-CER-001", 2, "kg", 1],
        [`RI-${rec.id}-2`, "ID-MEA-022", 10, "butir", 2],
      ],
    );
    // One save, one audit row, although the recipe is new.
    assert.deepEqual(await waitForAudit(auditBefore, "UPDATE"), {
      ...auditBefore,
      UPDATE: (auditBefore.UPDATE ?? 0) + 1,
    });
    assert.ok((await bankIds()).includes(rec.id));
  });

  test("editing a demo recipe: next version, items rewritten, one audit row", async () => {
    await open(page, "/operations/recipes/R-001");
    await page.getByText("Versi 1 · 12× dipakai · update sekarang akan jadi versi 2").waitFor();
    await page.locator(".re-items tbody tr").nth(5).waitFor();
    await screenshot(page, "recipe-editor-edit-1440-light");
    await page.getByLabel("Jumlah Bayam Segar").fill("1");
    await page.locator("tr[data-ingredient='ID-SPI-004']").getByRole("button", { name: "Hapus bahan" }).click();
    const auditBefore = await auditCounts();
    await page.getByRole("button", { name: "Perbarui Resep" }).click();
    await waitForToast(page, `Resep "${R001}" diperbarui`);
    await page.waitForURL(/\/operations\/recipes\/?$/);

    const [rec] = await sqlSelect(page, "SELECT * FROM recipes WHERE id = 'R-001'");
    assert.equal(rec.version, 2);
    assert.equal(rec.times_used, 12);
    assert.equal(rec.average_rating, 4.7);
    assert.equal(rec.fiber_per_portion, 3.5);
    const items = await sqlSelect(
      page,
      "SELECT * FROM recipe_ingredients WHERE recipe_id = 'R-001' ORDER BY \"order\"",
    );
    assert.deepEqual(
      items.map((i) => [i.id, i.ingredient_id, i.quantity, i.unit, i.preparation]),
      [
        ["RI-R-001-1", "ID-CER-001", 2.5, "kg", "Dicuci 2 kali"],
        ["RI-R-001-2", "ID-MEA-014", 1.2, "kg", "Dipotong 8 bagian"],
        ["RI-R-001-3", "ID-VEG-022", 1, "kg", "Dipetik daunnya"],
        ["RI-R-001-4", "ID-SPI-003", 0.15, "kg", "Dihaluskan"],
        ["RI-R-001-5", "ID-OIL-001", 0.4, "l", null],
      ],
    );
    assert.deepEqual(await waitForAudit(auditBefore, "UPDATE"), {
      ...auditBefore,
      UPDATE: (auditBefore.UPDATE ?? 0) + 1,
    });
  });

  test("deleting hides the recipe and audits one DELETE; its address still opens", async () => {
    await open(page, "/operations/recipes/R-003");
    await page.getByRole("button", { name: "Hapus Resep" }).click();
    await page.getByText('Resep "Tumis Buncis Wortel" akan disembunyikan dari daftar.', { exact: false }).waitFor();
    const auditBefore = await auditCounts();
    await page.getByRole("button", { name: "Hapus", exact: true }).click();
    await waitForToast(page, 'Resep "Tumis Buncis Wortel" dihapus');
    await page.waitForURL(/\/operations\/recipes\/?$/);
    assert.deepEqual(await waitForAudit(auditBefore, "DELETE"), {
      ...auditBefore,
      DELETE: (auditBefore.DELETE ?? 0) + 1,
    });
    const [rec] = await sqlSelect(page, "SELECT is_active FROM recipes WHERE id = 'R-003'");
    assert.equal(rec.is_active, 0);
    await page.locator("tr[data-id='R-003']").waitFor({ state: "detached" });
    await open(page, "/operations/recipes/R-003");
    await page.getByText("Edit · Tumis Buncis Wortel").waitFor();
    await open(page, "/operations/recipes/R-404");
    await page.getByText('Resep dengan ID "R-404" tidak tersedia. Mungkin sudah dihapus atau ID salah.').waitFor();
  });

  test("cover image: refusals, and a large picture scaled to 800 px", async () => {
    await open(page, "/operations/recipes/new");
    const input = page.locator("[data-testid='recipe-cover-input']");
    await input.waitFor({ state: "attached" });
    await input.setInputFiles({ name: "catatan.txt", mimeType: "text/plain", buffer: Buffer.from("x") });
    await waitForToast(page, "File harus berupa gambar");
    await input.setInputFiles({ name: "besar.png", mimeType: "image/png", buffer: Buffer.alloc(6 * 1024 * 1024) });
    await waitForToast(page, "File terlalu besar (>5 MB)");
    assert.equal(await page.locator(".re-cover img").count(), 0);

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
    await img.waitFor();
    const [w, h, src] = await img.evaluate((el) => [el.naturalWidth, el.naturalHeight, el.src.slice(0, 23)]);
    assert.deepEqual([w, h, src], [800, 600, "data:image/jpeg;base64,"]);
    await page.getByRole("button", { name: "Hapus foto cover" }).click();
    await page.getByText("Upload Foto").waitFor();
    // The same file again (the picker is reset after each pick), then saved with the recipe.
    await input.setInputFiles({ name: "cover.png", mimeType: "image/png", buffer: Buffer.from(png, "base64") });
    await img.waitFor();
    await page.getByPlaceholder("Contoh: Nasi Ayam Goreng + Sayur Bayam").fill("Bubur Sumsum");
    await page.getByRole("button", { name: "Tambah Bahan", exact: true }).first().click();
    await page
      .locator("[data-testid='ingredient-picker']")
      .getByRole("button", { name: /^Beras Putih/ })
      .click();
    await page.getByRole("button", { name: "Simpan Resep" }).click();
    await waitForToast(page, 'Resep "Bubur Sumsum" tersimpan');
    const [rec] = await sqlSelect(
      page,
      "SELECT id, substr(image_url, 1, 23) AS head FROM recipes WHERE name = 'Bubur Sumsum'",
    );
    assert.equal(rec.head, "data:image/jpeg;base64,");
    await open(page, `/operations/recipes/${rec.id}`);
    await page.locator(".re-cover img").waitFor();
  });

  test("no save while the catalogue loads or after its load failed", async () => {
    const p = await browser.context.newPage();
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    await p.route(
      (url) => url.pathname.startsWith("/__ipc/"),
      async (route) => {
        const body = route.request().postData() ?? "";
        if (!(body.includes("ingredients") && body.includes("ORDER BY category, name"))) return route.continue();
        await held;
        return route.abort();
      },
    );
    const [before] = await sqlSelect(page, "SELECT version, calories_per_portion FROM recipes WHERE id = 'R-001'");
    await open(p, "/operations/recipes/R-001");
    const save = p.getByRole("button", { name: "Perbarui Resep" });
    await save.waitFor();
    await p.getByText("Memuat ingredient…").count();
    assert.equal(await save.isDisabled(), true);
    release();
    await p.waitForFunction(() =>
      [...document.querySelectorAll("button")].some((b) => b.textContent === "Perbarui Resep" && !b.disabled),
    );
    await save.click();
    await waitForToast(p, "Gagal simpan. Katalog bahan belum termuat, gizi dan biaya belum bisa dihitung.");
    const [after] = await sqlSelect(page, "SELECT version, calories_per_portion FROM recipes WHERE id = 'R-001'");
    assert.deepEqual(after, before);
    assert.equal(new URL(p.url()).pathname, "/operations/recipes/R-001");
    await p.close();
  });

  test("screenshots", async () => {
    const shots = [
      ["1440-dark", {}, true],
      ["1024", { viewport: { width: 1024, height: 768 } }, false],
    ];
    for (const [suffix, opts, dark] of shots) {
      const b = await launchBrowser(opts);
      await fixClock(b.context);
      const p = await b.context.newPage();
      if (dark) await p.addInitScript(() => localStorage.setItem("sorvel-theme", "dark"));
      await toBank(p);
      await screenshot(p, `recipes-bank-${suffix}`);
      await open(p, "/operations/recipes/R-001");
      await p.locator(".re-items tbody tr").first().waitFor();
      await screenshot(p, `recipe-editor-edit-${suffix}`);
      await open(p, "/operations/recipes/new");
      await p.getByText("Belum ada bahan").waitFor();
      await screenshot(p, `recipe-editor-new-${suffix}`);
      await b.close();
    }
  });
});

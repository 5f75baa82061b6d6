// Weekly menu planning on the product interface with demo data, the clock pinned on a
// Wednesday: the tiles and the week's figures, adding and editing a menu read back from the
// database, the copy of last week, and a menu added in another time zone.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, openApp, startApp, waitForMenu } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

// Wednesday 13 May 2026, 10:00 WIB: the week runs from Monday 11 to Sunday 17 May.
const WEDNESDAY = "2026-05-13T10:00:00+07:00";
const NOW_S = Date.parse(WEDNESDAY) / 1000;
const wib = (day) => Date.parse(`2026-05-${day}T00:00:00+07:00`) / 1000;

async function openScreen(page, origin) {
  await page.goto(`${origin}/operations/menu-planning`);
  await page.waitForSelector(".menu-cal__day");
  await page.waitForFunction(() => !document.querySelector(".menu-cal__loading"));
}

const dayColumn = (page, key) => page.locator(`.menu-cal__day[data-day='${key}']`);
const tileIds = (page, key) =>
  dayColumn(page, key)
    .locator(".menu-tile")
    .evaluateAll((ts) => ts.map((t) => t.dataset.menuId));
const figure = async (page, label) =>
  (await page.locator(`.menu-figures__cell[data-figure='${label}'] .menu-figures__value`).innerText()).replace(
    /\s+/g,
    " ",
  );

describe("menu planning", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp({ at: WEDNESDAY }));
  });

  after(() => closeApp({ server, browser }));

  test("the week shows its tiles by local day and its five figures", async () => {
    await openScreen(page, server.origin);
    assert.equal(await page.getByTestId("week-label").innerText(), "Mei 2026 · Minggu 20");
    // The demo menus sit on Tuesday (2), Wednesday (2), Thursday (2) and Friday (1).
    assert.deepEqual(await tileIds(page, "2026-05-13"), ["DM-20260508-1", "DM-20260508-2"]);
    assert.equal(
      await dayColumn(page, "2026-05-13").getByRole("button", { name: "Tambah menu lain di tanggal ini" }).count(),
      1,
    );
    assert.equal(await dayColumn(page, "2026-05-11").getByRole("button", { name: "Tambah menu" }).count(), 1);
    assert.equal(
      await dayColumn(page, "2026-05-13").locator(".menu-cal__dayhead--today").getByText("Hari ini").count(),
      1,
    );

    const rows = await sqlSelect(
      page,
      "SELECT m.planned_portions AS p, r.cost_per_portion AS c, r.akg_percentage AS s, r.name AS name " +
        "FROM daily_menus m JOIN recipes r ON r.id = m.recipe_id WHERE m.date >= $1 AND m.date < $2",
      [wib(11), wib(18)],
    );
    assert.equal(rows.length, 7);
    const cost = Math.round(rows.reduce((s, r) => s + (r.c ?? 0) * r.p, 0));
    const scored = rows.filter((r) => r.s !== null);
    const mean = scored.reduce((s, r) => s + r.s, 0) / scored.length;
    assert.equal(await figure(page, "Total Porsi (mgg)"), "17.500porsi");
    assert.equal(await figure(page, "Biaya proyeksi"), `Rp ${cost.toLocaleString("id-ID")}`);
    assert.equal(await figure(page, "AKG rata-rata"), `${mean.toFixed(1)}%`);
    assert.equal(await figure(page, "Menu terjadwal"), "7menu");
    const tile = page.locator(".menu-tile[data-menu-id='DM-20260508-1']");
    assert.match(await tile.innerText(), /2500 porsi/);
    await page.getByText("Pustaka Resep").waitFor();
    assert.equal(await page.getByTestId("rail-count").innerText(), "5 resep");

    // Moving a week on and back again.
    await page.getByRole("button", { name: "Minggu berikutnya" }).click();
    assert.equal(await page.getByTestId("week-label").innerText(), "Mei 2026 · Minggu 21");
    assert.equal(await page.locator(".menu-tile").count(), 0);
    await page.getByRole("button", { name: "Hari ini", exact: true }).click();
    assert.equal(await page.getByTestId("week-label").innerText(), "Mei 2026 · Minggu 20");
    await screenshotSet(page, "menu-planning");
  });

  test("a menu added on Monday's box is stored at local midnight and edited keeping its approval", async () => {
    await openScreen(page, server.origin);
    await dayColumn(page, "2026-05-11").getByRole("button", { name: "Tambah menu" }).click();
    const form = page.getByRole("dialog", { name: "Tambah Menu Harian" });
    await form.waitFor();
    assert.equal(await form.getByLabel("Tanggal").inputValue(), "2026-05-11");
    assert.equal(await form.getByLabel("Porsi Direncanakan").inputValue(), "2500");
    const id = await form.getByLabel("ID Menu").inputValue();
    assert.match(id, /^DM-20260513-100000-[0-9A-F]{4}$/);

    // Without a recipe the field says so and nothing is stored.
    await form.getByRole("button", { name: "Simpan" }).click();
    await form.locator(".ui-field__error", { hasText: "Pilih resep" }).waitFor();
    await waitForToast(page, 'Periksa input "recipeId": Pilih resep');

    await form.locator("select[name='recipeId']").selectOption("R-002");
    await form.getByLabel("Status").selectOption("APPROVED");
    await form.getByLabel("Porsi Direncanakan").fill("1200");
    // Another menu's id would overwrite that menu: refused, and the form stays open.
    await form.getByLabel("ID Menu").fill("DM-20260508-1");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(
      page,
      'ID "DM-20260508-1" sudah dipakai oleh menu "Nasi Ayam Bumbu Kuning + Tumis Bayam". Pakai ID berbeda.',
    );
    const [kept] = await sqlSelect(
      page,
      "SELECT planned_portions AS p, recipe_id AS r FROM daily_menus WHERE id = 'DM-20260508-1'",
    );
    assert.deepEqual(kept, { p: 2500, r: "R-001" });
    await form.getByLabel("ID Menu").fill(id);
    await screenshotSet(page, "menu-form");
    await page.getByRole("dialog", { name: "Tambah Menu Harian" }).getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Menu ditambahkan");
    await page.locator(`.menu-cal__day[data-day='2026-05-11'] .menu-tile[data-menu-id='${id}']`).waitFor();

    const [row] = await sqlSelect(page, "SELECT * FROM daily_menus WHERE id = $1", [id]);
    assert.equal(row.date, wib(11));
    assert.equal(row.planned_portions, 1200);
    assert.equal(row.actual_portions, null);
    assert.equal(row.status, "APPROVED");
    assert.equal(row.approved_at, NOW_S);
    assert.equal(row.created_at, NOW_S);

    // Back to DRAFT with 0 actual portions: the approval time stays.
    await page.locator(`.menu-tile[data-menu-id='${id}']`).click();
    const edit = page.getByRole("dialog", { name: "Edit Menu Harian" });
    await edit.waitFor();
    assert.equal(await edit.locator("select[name='recipeId']").inputValue(), "R-002");
    assert.equal(await edit.getByLabel("ID Menu").getAttribute("readonly"), "");
    await edit.getByLabel("Status").selectOption("DRAFT");
    await edit.getByLabel("Porsi Aktual").fill("0");
    await edit.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Menu diperbarui");
    await page.waitForFunction(() => !document.querySelector("[role='dialog']"));
    const [edited] = await sqlSelect(page, "SELECT * FROM daily_menus WHERE id = $1", [id]);
    assert.equal(edited.status, "DRAFT");
    assert.equal(edited.actual_portions, 0);
    assert.equal(edited.approved_at, NOW_S);
    assert.equal(edited.created_at, NOW_S);
  });

  test("an edited menu keeps its deactivated recipe", async () => {
    await sqlExecute(page, "UPDATE recipes SET is_active = 0 WHERE id = 'R-004'");
    try {
      await openScreen(page, server.origin);
      const tile = page.locator(".menu-tile[data-menu-id='DM-20260510-1']");
      assert.match(await tile.innerText(), /Sayur Sop Tempe/);
      await tile.click();
      const edit = page.getByRole("dialog", { name: "Edit Menu Harian" });
      await edit.waitFor();
      await page.waitForFunction(() => document.querySelector("select[name='recipeId']")?.value === "R-004");
      await edit.getByLabel("Catatan").fill("tetap");
      await edit.getByRole("button", { name: "Simpan" }).click();
      await waitForToast(page, "Menu diperbarui");
      const [row] = await sqlSelect(page, "SELECT recipe_id, notes FROM daily_menus WHERE id = 'DM-20260510-1'");
      assert.deepEqual(row, { recipe_id: "R-004", notes: "tetap" });
    } finally {
      await sqlExecute(page, "UPDATE recipes SET is_active = 1 WHERE id = 'R-004'");
    }
  });

  test("last week's menus are copied into this week as DRAFT", async () => {
    await openScreen(page, server.origin);
    const disabled = page.getByRole("button", { name: "Belum ada menu minggu lalu untuk disalin" });
    assert.equal(await disabled.isDisabled(), true);

    for (const [id, day, recipe] of [
      ["LW-1", "04", "R-001"],
      ["LW-2", "10", "R-003"],
    ]) {
      await sqlExecute(
        page,
        "INSERT INTO daily_menus (id, date, recipe_id, planned_portions, actual_portions, status, notes, approved_at, approved_by, created_at, updated_at) " +
          "VALUES ($1, $2, $3, 900, 880, 'DISTRIBUTED', 'catatan', $4, 'kepala', $4, $4)",
        [id, wib(day), recipe, wib("01")],
      );
    }
    // A refused write: the failure is told in the screen's own words and the dialog closes.
    const refused = await browser.context.newPage();
    await refused.route(
      (url) => url.pathname.startsWith("/__ipc/"),
      async (route) => {
        const body = route.request().postData() ?? "";
        return body.includes("INSERT INTO") && body.includes("daily_menus") ? route.abort() : route.continue();
      },
    );
    await openScreen(refused, server.origin);
    await refused.getByRole("button", { name: "Salin 2 menu dari minggu lalu" }).click();
    await refused
      .getByRole("dialog", { name: "Salin menu minggu lalu?" })
      .getByRole("button", { name: "Salin 2 menu" })
      .click();
    assert.match(await waitForToast(refused, "Gagal salin. Coba lagi. ("), /^Gagal salin\. Coba lagi\. \(.+\)$/);
    await refused.waitForFunction(() => !document.querySelector("[role='dialog']"));
    await refused.close();
    assert.equal((await sqlSelect(page, "SELECT COUNT(*) AS n FROM daily_menus WHERE id LIKE 'MENU-%'"))[0].n, 0);

    await openScreen(page, server.origin);
    const copy = page.getByRole("button", { name: "Salin 2 menu dari minggu lalu" });
    assert.equal(await copy.getAttribute("title"), "Salin 2 menu minggu lalu ke minggu ini");
    await copy.click();
    const dialog = page.getByRole("dialog", { name: "Salin menu minggu lalu?" });
    await dialog.waitFor();
    await dialog.getByText(/minggu ini sudah punya \d+ menu/).waitFor();
    await dialog.getByRole("button", { name: "Salin 2 menu" }).click();
    await waitForToast(page, "2 menu disalin dari minggu lalu — semua status DRAFT");

    const copies = await sqlSelect(page, "SELECT * FROM daily_menus WHERE id LIKE 'MENU-%' ORDER BY date");
    assert.equal(copies.length, 2);
    assert.match(copies[0].id, /^MENU-20260511-R-001-[0-9A-Z]{1,4}$/);
    assert.match(copies[1].id, /^MENU-20260517-R-003-[0-9A-Z]{1,4}$/);
    for (const [i, day] of [
      [0, "11"],
      [1, "17"],
    ]) {
      assert.equal(copies[i].date, wib(day));
      assert.equal(copies[i].status, "DRAFT");
      assert.equal(copies[i].actual_portions, 880);
      assert.equal(copies[i].notes, "catatan");
      assert.equal(copies[i].approved_at, wib("01"));
      assert.equal(copies[i].approved_by, "kepala");
      assert.equal(copies[i].created_at, NOW_S);
    }
    await page.locator(`.menu-cal__day[data-day='2026-05-17'] .menu-tile[data-menu-id='${copies[1].id}']`).waitFor();
  });
});

describe("menu planning in another time zone", () => {
  let server;
  let browser;

  before(async () => {
    // Tuesday 12 May 2026, 23:00 in New York.
    ({ server, browser } = await startApp({ at: WEDNESDAY, browser: { timezoneId: "America/New_York" } }));
  });

  after(() => closeApp({ server, browser }));

  test("a menu added on Saturday's box is stored at that zone's midnight and shown on Saturday", async () => {
    const page = await browser.context.newPage();
    await page.goto(server.url);
    await waitForMenu(page);
    await openScreen(page, server.origin);
    await dayColumn(page, "2026-05-16").getByRole("button", { name: "Tambah menu" }).click();
    const form = page.getByRole("dialog", { name: "Tambah Menu Harian" });
    await form.waitFor();
    assert.equal(await form.getByLabel("Tanggal").inputValue(), "2026-05-16");
    const id = await form.getByLabel("ID Menu").inputValue();
    await form.locator("select[name='recipeId']").selectOption("R-001");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Menu ditambahkan");
    const [row] = await sqlSelect(page, "SELECT date FROM daily_menus WHERE id = $1", [id]);
    assert.equal(row.date, Date.parse("2026-05-16T00:00:00-04:00") / 1000);
    await page.locator(`.menu-cal__day[data-day='2026-05-16'] .menu-tile[data-menu-id='${id}']`).waitFor();
  });
});

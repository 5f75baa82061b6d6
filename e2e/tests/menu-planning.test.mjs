// Weekly menu planning on the product interface with demo data, the clock pinned on a
// Wednesday: the tiles and the week's figures, adding and editing a menu read back from the
// database, the copy of last week, and a menu added in another time zone.
import { screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

// Wednesday 13 May 2026, 10:00 WIB: the week runs from Monday 11 to Sunday 17 May.
const WEDNESDAY = "2026-05-13T10:00:00+07:00";
const NOW_S = Date.parse(WEDNESDAY) / 1000;
const wib = (day) => Date.parse(`2026-05-${day}T00:00:00+07:00`) / 1000;

test.describe.configure({ mode: "serial" });

async function openScreen(page, origin) {
  await page.goto(`${origin}/operations/menu-planning`);
  await expect(page.locator(".menu-cal__day").first()).toBeVisible();
  await expect(page.locator(".menu-cal__loading")).toHaveCount(0);
}

const dayColumn = (page, key) => page.locator(`.menu-cal__day[data-day='${key}']`);
/** The day's tiles are exactly these menus, in this order. */
async function expectTiles(page, key, ids) {
  const tiles = dayColumn(page, key).locator(".menu-tile");
  await expect(tiles).toHaveCount(ids.length);
  for (const [i, id] of ids.entries()) await expect(tiles.nth(i)).toHaveAttribute("data-menu-id", id);
}
const figure = (page, label) => page.locator(`.menu-figures__cell[data-figure='${label}'] .menu-figures__value`);
const anyDialog = (page) => page.locator("[role='dialog']");

test.describe("menu planning", () => {
  test.use({ appOptions: { at: WEDNESDAY } });

  test("the week shows its tiles by local day and its five figures", async ({ page, server }) => {
    await openScreen(page, server.origin);
    await expect(page.getByTestId("week-label")).toHaveText("Mei 2026 · Minggu 20");
    // The demo menus sit on Tuesday (2), Wednesday (2), Thursday (2) and Friday (1).
    await expectTiles(page, "2026-05-13", ["DM-20260508-1", "DM-20260508-2"]);
    await expect(
      dayColumn(page, "2026-05-13").getByRole("button", { name: "Tambah menu lain di tanggal ini" }),
    ).toHaveCount(1);
    await expect(dayColumn(page, "2026-05-11").getByRole("button", { name: "Tambah menu" })).toHaveCount(1);
    await expect(dayColumn(page, "2026-05-13").locator(".menu-cal__dayhead--today").getByText("Hari ini")).toHaveCount(
      1,
    );

    // The week's menus as stored: the figures below are computed from them.
    let rows;
    await expect
      .poll(
        async () =>
          (rows = await sqlSelect(
            page,
            "SELECT m.planned_portions AS p, r.cost_per_portion AS c, r.akg_percentage AS s, r.name AS name " +
              "FROM daily_menus m JOIN recipes r ON r.id = m.recipe_id WHERE m.date >= $1 AND m.date < $2",
            [wib(11), wib(18)],
          )).length,
      )
      .toBe(7);
    const cost = Math.round(rows.reduce((s, r) => s + (r.c ?? 0) * r.p, 0));
    const scored = rows.filter((r) => r.s !== null);
    const mean = scored.reduce((s, r) => s + r.s, 0) / scored.length;
    // The drawn text, its blanks made one: what a reader sees.
    const drawn = { useInnerText: true };
    await expect(figure(page, "Total Porsi (mgg)")).toHaveText("17.500porsi", drawn);
    await expect(figure(page, "Biaya proyeksi")).toHaveText(`Rp ${cost.toLocaleString("id-ID")}`, drawn);
    await expect(figure(page, "AKG rata-rata")).toHaveText(`${mean.toFixed(1)}%`, drawn);
    await expect(figure(page, "Menu terjadwal")).toHaveText("7menu", drawn);
    const tile = page.locator(".menu-tile[data-menu-id='DM-20260508-1']");
    await expect(tile).toHaveText(/2500 porsi/, drawn);
    await expect(page.getByText("Pustaka Resep")).toBeVisible();
    await expect(page.getByTestId("rail-count")).toHaveText("5 resep");

    // Moving a week on and back again.
    await page.getByRole("button", { name: "Minggu berikutnya" }).click();
    await expect(page.getByTestId("week-label")).toHaveText("Mei 2026 · Minggu 21");
    await expect(page.locator(".menu-tile")).toHaveCount(0);
    await page.getByRole("button", { name: "Hari ini", exact: true }).click();
    await expect(page.getByTestId("week-label")).toHaveText("Mei 2026 · Minggu 20");
    await screenshotSet(page, "menu-planning");
  });

  test("a menu added on Monday's box is stored at local midnight and edited keeping its approval", async ({
    page,
    server,
  }) => {
    await openScreen(page, server.origin);
    await dayColumn(page, "2026-05-11").getByRole("button", { name: "Tambah menu" }).click();
    const form = page.getByRole("dialog", { name: "Tambah Menu Harian" });
    await expect(form).toBeVisible();
    await expect(form.getByLabel("Tanggal")).toHaveValue("2026-05-11");
    await expect(form.getByLabel("Porsi Direncanakan")).toHaveValue("2500");
    await expect(form.getByLabel("ID Menu")).toHaveValue(/^DM-20260513-100000-[0-9A-F]{4}$/);
    // The id is the input of the steps below, read once it holds.
    const id = await form.getByLabel("ID Menu").inputValue();

    // Without a recipe the field says so and nothing is stored.
    await form.getByRole("button", { name: "Simpan" }).click();
    await expect(form.locator(".ui-field__error", { hasText: "Pilih resep" })).toBeVisible();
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
    await expect
      .poll(() =>
        sqlSelect(page, "SELECT planned_portions AS p, recipe_id AS r FROM daily_menus WHERE id = 'DM-20260508-1'"),
      )
      .toEqual([{ p: 2500, r: "R-001" }]);
    await form.getByLabel("ID Menu").fill(id);
    await screenshotSet(page, "menu-form");
    await page.getByRole("dialog", { name: "Tambah Menu Harian" }).getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Menu ditambahkan");
    await expect(page.locator(`.menu-cal__day[data-day='2026-05-11'] .menu-tile[data-menu-id='${id}']`)).toBeVisible();

    const stored = async () => (await sqlSelect(page, "SELECT * FROM daily_menus WHERE id = $1", [id]))[0];
    await expect.poll(stored).toMatchObject({
      date: wib(11),
      planned_portions: 1200,
      actual_portions: null,
      status: "APPROVED",
      approved_at: NOW_S,
      created_at: NOW_S,
    });

    // Back to DRAFT with 0 actual portions: the approval time stays.
    await page.locator(`.menu-tile[data-menu-id='${id}']`).click();
    const edit = page.getByRole("dialog", { name: "Edit Menu Harian" });
    await expect(edit).toBeVisible();
    await expect(edit.locator("select[name='recipeId']")).toHaveValue("R-002");
    await expect(edit.getByLabel("ID Menu")).toHaveAttribute("readonly", "");
    await edit.getByLabel("Status").selectOption("DRAFT");
    await edit.getByLabel("Porsi Aktual").fill("0");
    await edit.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Menu diperbarui");
    await expect(anyDialog(page)).toHaveCount(0);
    await expect.poll(stored).toMatchObject({
      status: "DRAFT",
      actual_portions: 0,
      approved_at: NOW_S,
      created_at: NOW_S,
    });
  });

  test("an edited menu keeps its deactivated recipe", async ({ page, server }) => {
    await sqlExecute(page, "UPDATE recipes SET is_active = 0 WHERE id = 'R-004'");
    try {
      await openScreen(page, server.origin);
      const tile = page.locator(".menu-tile[data-menu-id='DM-20260510-1']");
      await expect(tile).toContainText("Sayur Sop Tempe");
      await tile.click();
      const edit = page.getByRole("dialog", { name: "Edit Menu Harian" });
      await expect(edit).toBeVisible();
      await expect(edit.locator("select[name='recipeId']")).toHaveValue("R-004");
      await edit.getByLabel("Catatan").fill("tetap");
      await edit.getByRole("button", { name: "Simpan" }).click();
      await waitForToast(page, "Menu diperbarui");
      await expect
        .poll(() => sqlSelect(page, "SELECT recipe_id, notes FROM daily_menus WHERE id = 'DM-20260510-1'"))
        .toEqual([{ recipe_id: "R-004", notes: "tetap" }]);
    } finally {
      await sqlExecute(page, "UPDATE recipes SET is_active = 1 WHERE id = 'R-004'");
    }
  });

  test("last week's menus are copied into this week as DRAFT", async ({ page, server, context }) => {
    await openScreen(page, server.origin);
    await expect(page.getByRole("button", { name: "Belum ada menu minggu lalu untuk disalin" })).toBeDisabled();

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
    const copiesStored = () => sqlSelect(page, "SELECT * FROM daily_menus WHERE id LIKE 'MENU-%' ORDER BY date");
    // A refused write: the failure is told in the screen's own words and the dialog closes.
    const refused = await context.newPage();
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
    // The toast is caught in the page (waitForToast), since it may leave before a second look.
    expect(await waitForToast(refused, "Gagal salin. Coba lagi. (")).toMatch(/^Gagal salin\. Coba lagi\. \(.+\)$/);
    await expect(anyDialog(refused)).toHaveCount(0);
    await refused.close();
    await expect.poll(copiesStored).toEqual([]);

    await openScreen(page, server.origin);
    const copy = page.getByRole("button", { name: "Salin 2 menu dari minggu lalu" });
    await expect(copy).toHaveAttribute("title", "Salin 2 menu minggu lalu ke minggu ini");
    await copy.click();
    const dialog = page.getByRole("dialog", { name: "Salin menu minggu lalu?" });
    await expect(dialog).toBeVisible();
    await expect(dialog.getByText(/minggu ini sudah punya \d+ menu/)).toBeVisible();
    await dialog.getByRole("button", { name: "Salin 2 menu" }).click();
    await waitForToast(page, "2 menu disalin dari minggu lalu — semua status DRAFT");

    const copied = (day, recipe) =>
      expect.objectContaining({
        id: expect.stringMatching(new RegExp(`^MENU-202605${day}-${recipe}-[0-9A-Z]{1,4}$`)),
        date: wib(day),
        status: "DRAFT",
        actual_portions: 880,
        notes: "catatan",
        approved_at: wib("01"),
        approved_by: "kepala",
        created_at: NOW_S,
      });
    await expect.poll(copiesStored).toEqual([copied("11", "R-001"), copied("17", "R-003")]);
    // The Sunday copy's id names its tile, read once it is stored.
    const [, sunday] = await copiesStored();
    await expect(
      page.locator(`.menu-cal__day[data-day='2026-05-17'] .menu-tile[data-menu-id='${sunday.id}']`),
    ).toBeVisible();
  });
});

test.describe("menu planning in another time zone", () => {
  // Tuesday 12 May 2026, 23:00 in New York.
  test.use({ appOptions: { at: WEDNESDAY, browser: { timezoneId: "America/New_York" } } });

  test("a menu added on Saturday's box is stored at that zone's midnight and shown on Saturday", async ({
    page,
    server,
  }) => {
    await openScreen(page, server.origin);
    await dayColumn(page, "2026-05-16").getByRole("button", { name: "Tambah menu" }).click();
    const form = page.getByRole("dialog", { name: "Tambah Menu Harian" });
    await expect(form).toBeVisible();
    await expect(form.getByLabel("Tanggal")).toHaveValue("2026-05-16");
    // The id is the input of the checks below, read once it is filled in.
    await expect(form.getByLabel("ID Menu")).toHaveValue(/^DM-/);
    const id = await form.getByLabel("ID Menu").inputValue();
    await form.locator("select[name='recipeId']").selectOption("R-001");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Menu ditambahkan");
    await expect
      .poll(() => sqlSelect(page, "SELECT date FROM daily_menus WHERE id = $1", [id]))
      .toEqual([{ date: Date.parse("2026-05-16T00:00:00-04:00") / 1000 }]);
    await expect(page.locator(`.menu-cal__day[data-day='2026-05-16'] .menu-tile[data-menu-id='${id}']`)).toBeVisible();
  });
});

// The list tables in the smallest window, 1024 × 768, with demo data and a year's rows where the
// list benchmark seeds them (10,000 stock lots and 30,000 deliveries by its seed, recipes, audit
// rows), scroll bars drawn as in the real window. Each table scrolls in its own box: the header
// sticks to the box's top, the row actions are pinned to its right edge. On every list screen the
// columns before the actions run past the box's edge; they are reached with the mouse on the box's
// bar, with the wheel (Shift + wheel, a sideways swipe) and with the keyboard (arrow keys, Tab),
// and the row's last action is clicked and seen to act. The recipe editor's ingredient table and
// the settings tab bar are reached the same way, and a list opened afresh starts at its top.
import { FIXED_NOW, screenshot } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect } from "../lib/harness.mjs";
import { seedLists } from "../lib/seed-year.mjs";

const NOW = Date.parse(FIXED_NOW) / 1000;
const LOTS = 10_000;
const DELIVERIES = 30_000;

const FOCUSABLE = "button, a[href], input, select, textarea";
const dialog = (page, name) => page.getByRole("dialog", { name, exact: true });
/** The last action opens its confirmation, which Escape closes again. */
const confirms = (name) => async (page, action) => {
  await action.click();
  await expect(dialog(page, name)).toBeVisible();
  await page.keyboard.press("Escape");
  await expect(dialog(page, name)).toHaveCount(0);
};
/** The last action opens the row's own screen. */
const opens = (url) => async (page, action) => {
  await action.click();
  await expect(page).toHaveURL(url);
};

/**
 * Each list: its rows, the attribute that names a row, the controls of one row (Tab walks them),
 * and what its last action does when clicked. `long`: a year's rows, looked at in the middle and
 * at the end too.
 */
const SCREENS = [
  {
    name: "distribution",
    path: "/operations/distribution",
    key: "data-distribution-id",
    long: true,
    controls: 3,
    act: confirms("Hapus Distribusi"),
  },
  { name: "ingredients", path: "/ingredients", key: "data-id", controls: 2, act: confirms("Hapus bahan ini?") },
  {
    name: "stock",
    path: "/inventory",
    key: "data-lot-id",
    long: true,
    controls: 4,
    act: opens(/\/inventory\/STK-[\w-]+$/),
  },
  {
    name: "suppliers",
    path: "/partners/suppliers",
    key: "data-supplier-id",
    controls: 3,
    act: confirms("Hapus Supplier"),
  },
  { name: "schools", path: "/partners/schools", key: "data-school-id", controls: 2, act: confirms("Hapus Sekolah") },
  { name: "staff", path: "/partners/staff", key: "data-staff-id", controls: 2, act: confirms("Hapus Staff") },
  {
    name: "attendance",
    path: "/partners/attendance",
    key: "data-staff-id",
    controls: 7,
    act: async (page, note) => {
      await note.click();
      await page.keyboard.type("Izin dokter");
      await expect(note).toHaveValue("Izin dokter");
    },
  },
  {
    name: "recipes",
    path: "/operations/recipes",
    key: "data-id",
    long: true,
    controls: 3,
    act: opens(/\/operations\/recipes\/R-[\w-]+$/),
  },
  { name: "samples", path: "/qc/sample-bank", key: "data-sample-id", controls: 3, act: confirms("Hapus Sampel") },
  {
    name: "production",
    path: "/operations/production",
    key: "data-batch-id",
    controls: 4,
    act: opens(/\/operations\/production\/[^/]+$/),
  },
  {
    name: "audit",
    path: "/audit",
    key: "data-audit-id",
    long: true,
    controls: 0,
    act: async (page, cell) => {
      await expect.poll(() => cell.evaluate(inClearView)).toBe(true);
    },
  },
];

// What the page is asked, in the page. The table's box of an element: the part of it no sticky
// piece covers lies under the header and left of the pinned actions, within the box's bars.

/** Whether `el` lies wholly in the clear part of its table's box, and in the window. */
function inClearView(el) {
  const box = el.closest(".ui-table-box");
  const b = box.getBoundingClientRect();
  const head = box.querySelector(":scope > .ui-table-wrap > table > thead");
  const pinned = head?.querySelector(".ui-row-actions");
  const r = el.getBoundingClientRect();
  const left = b.left + box.clientLeft;
  const right = pinned && !el.closest(".ui-row-actions") ? pinned.getBoundingClientRect().left : left + box.clientWidth;
  const top = head && !el.closest("thead") ? head.getBoundingClientRect().bottom : b.top + box.clientTop;
  const bottom = b.top + box.clientTop + box.clientHeight;
  return (
    r.width > 0 &&
    r.left >= Math.max(left, 0) - 0.5 &&
    r.right <= Math.min(right, innerWidth) + 0.5 &&
    r.top >= Math.max(top, 0) - 0.5 &&
    r.bottom <= Math.min(bottom, innerHeight) + 0.5
  );
}

/** Where a box stands sideways once it has kept still for two frames: "start", "end", "between" or "moving". */
async function sideways(el) {
  const before = el.scrollLeft;
  await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  if (el.scrollLeft !== before) return "moving";
  if (el.scrollLeft <= 0) return "start";
  return el.scrollLeft + el.clientWidth >= el.scrollWidth - 1 ? "end" : "between";
}

/** Whether a box's scroll stays put over five frames. */
async function keepsStill(el) {
  const at = [el.scrollTop, el.scrollLeft];
  for (let i = 0; i < 5; i++) await new Promise((r) => requestAnimationFrame(r));
  return el.scrollTop === at[0] && el.scrollLeft === at[1];
}

/** Whether `el` is what a click at its centre lands on. */
function underOwnCentre(el) {
  const r = el.getBoundingClientRect();
  const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
  return hit !== null && (hit === el || el.contains(hit));
}

/** A row's last control, or its last cell where it has none. */
const lastOf = (row) => row.locator(`${FOCUSABLE}, td`).last();

/** Tabs from a row's first control to its last: each, once focused, lies clear of the sticky pieces. */
async function tabAlong(page, row, count) {
  const controls = row.locator(FOCUSABLE);
  await expect(controls).toHaveCount(count);
  if (count === 0) return;
  await controls.first().focus();
  for (let i = 0; i < count; i++) {
    if (i > 0) await page.keyboard.press("Tab");
    await expect(controls.nth(i)).toBeFocused();
    await expect.poll(() => controls.nth(i).evaluate(inClearView)).toBe(true);
  }
}

/** The name of a row wholly between its box's header and bottom edge (and in the window), or null. */
function rowInView(key) {
  const row = [...document.querySelectorAll(`main tr[${key}]`)].find((tr) => {
    const box = tr.closest(".ui-table-box");
    const b = box.getBoundingClientRect();
    const head = box.querySelector(":scope > .ui-table-wrap > table > thead").getBoundingClientRect();
    const r = tr.getBoundingClientRect();
    const bottom = Math.min(b.top + box.clientTop + box.clientHeight, innerHeight);
    const top = Math.max(head.bottom, b.top + box.clientTop, 0);
    return r.height > 0 && r.top >= top - 0.5 && r.bottom <= bottom + 0.5;
  });
  return row?.getAttribute(key) ?? null;
}

/** The box's horizontal bar (its drawn 8 px), where a mouse grabs its thumb at the start. */
function barOf(box) {
  const b = box.getBoundingClientRect();
  const top = b.top + box.clientTop + box.clientHeight;
  return {
    left: b.left + box.clientLeft,
    right: b.left + box.clientLeft + box.clientWidth,
    y: top + (box.offsetHeight - box.clientHeight - box.clientTop) / 2,
    height: box.offsetHeight - box.clientHeight - box.clientTop,
  };
}

/**
 * Scrolls the box to `share` of its height (0.5 the middle, 1 the end) until five frames leave
 * it put, as rows measured while drawn change the list's height; returns the box's scrollTop.
 */
function scrollBoxTo(box, share) {
  return new Promise((resolve) => {
    let still = 0;
    const step = () => {
      const target = Math.round((box.scrollHeight - box.clientHeight) * share);
      if (Math.abs(box.scrollTop - target) > 2) {
        box.scrollTop = target;
        still = 0;
      } else still++;
      if (still >= 5) resolve(box.scrollTop);
      else requestAnimationFrame(step);
    };
    step();
  });
}

test.describe.configure({ mode: "serial" });

/** A year of stock lots and of daily deliveries by the list benchmark's seed, recipes and audit rows. */
async function seed({ page }) {
  await seedLists(
    { execute: (query, values) => sqlExecute(page, query, values) },
    { lots: LOTS, deliveries: DELIVERIES, now: NOW },
  );
  await sqlExecute(
    page,
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499) " +
      "INSERT INTO recipes (id, name, category, base_serving_size, cost_per_portion, calories_per_portion, " +
      "akg_percentage, meets_akg, target_age_group, version, is_active, is_favorite, times_used, created_at, updated_at, description) " +
      "SELECT printf('R-YEAR-%04d', i), printf('Resep Uji %04d', i), 'MAKANAN_UTAMA', 100, 12500, 612.4, 95, 1, 'SD', 1, 1, 0, 0, $1, $1, " +
      "'Resep uji beban' FROM n",
    [NOW],
  );
  await sqlExecute(
    page,
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) " +
      "INSERT INTO audit_logs (id, timestamp, action, entity_type, entity_id, user_agent, notes, synced_at, sync_attempts, last_sync_error) " +
      "SELECT printf('AUDIT-YEAR-%03d', i), $1 - i * 3600, 'UPDATE', 'recipe', printf('R-%03d', i), 'E2E-UA', " +
      "'Catatan perubahan resep', NULL, 0, NULL FROM n",
    [NOW],
  );
  const count = async (table) => (await sqlSelect(page, `SELECT count(*) AS n FROM ${table}`))[0].n;
  await expect.poll(() => count("ingredient_stocks")).toBeGreaterThanOrEqual(LOTS);
  await expect.poll(() => count("distributions")).toBeGreaterThanOrEqual(DELIVERIES);
}

test.describe("list tables at 1024 × 768", () => {
  test.use({
    appOptions: {
      // The bar is what a mouse drags, so the scroll bars are drawn.
      browser: { viewport: { width: 1024, height: 768 }, scrollbars: true },
      // The audit rows stay unsent, as written.
      prepare: async (page) => {
        await page.addInitScript(() => localStorage.setItem("sorvel.sync.enabled", "0"));
        // The page's own questions, for the functions the tests hand it.
        await page.addInitScript({ content: `window.inClearView = ${inClearView};` });
      },
      setup: seed,
    },
  });

  async function open(page, server, s) {
    await page.goto(`${server.origin}${s.path}`);
    await expect(page.locator(`main tr[${s.key}]`).first()).toBeVisible();
  }

  /** The box of the screen's list, brought wholly into the content area's view. */
  async function listBox(page, s) {
    const box = page.locator(".ui-table-box", { has: page.locator(`tr[${s.key}]`) });
    await box.evaluate((el) => el.scrollIntoView({ block: "nearest" }));
    // Its bars are on screen once the box is: it is no taller than the view under the top bar.
    await expect
      .poll(() =>
        box.evaluate((el) => el.getBoundingClientRect().top >= 64 && el.getBoundingClientRect().bottom <= 768),
      )
      .toBe(true);
    return box;
  }

  /** A row wholly in the clear part of the box. */
  async function row(page, s) {
    let name = null;
    await expect.poll(async () => (name = await page.evaluate(rowInView, s.key))).not.toBeNull();
    return page.locator(`main tr[${s.key}="${name}"]`);
  }

  /** The last column before the row actions (the last column, where there are none). */
  const lastColumn = (box) => box.locator("thead th:not(.ui-row-actions)").last();

  async function darkShot(page, name) {
    await page.emulateMedia({ colorScheme: "dark" });
    await page.evaluate(() => document.documentElement.setAttribute("data-theme", "dark"));
    // Colours fade between themes: let the transitions end.
    await expect
      .poll(() =>
        page.evaluate(() =>
          document
            .getAnimations()
            .every((a) => a.playState !== "running" || a.effect?.getTiming().iterations === Infinity),
        ),
      )
      .toBe(true);
    await screenshot(page, `${name}-1024-dark`);
    await page.evaluate(() => document.documentElement.removeAttribute("data-theme"));
    await page.emulateMedia({ colorScheme: "light" });
  }

  for (const s of SCREENS) {
    test(`${s.name}: the last action of a row in view is reached by mouse, keyboard and wheel`, async ({
      page,
      server,
    }) => {
      await open(page, server, s);
      await screenshot(page, `tables-${s.name}-1024-light`);
      await darkShot(page, `tables-${s.name}`);
      const box = await listBox(page, s);
      const column = lastColumn(box);
      // The table is wider than its box here: its last columns start past the box's edge, while
      // the row actions stay pinned in view.
      await expect.poll(() => column.evaluate(inClearView)).toBe(false);
      const first = await row(page, s);
      await expect
        .poll(() => first.locator(".ui-row-actions").evaluateAll((cells) => cells.every((td) => inClearView(td))))
        .toBe(true);

      // Wheel: Shift + wheel over a row moves the table to its end, a sideways swipe back. The
      // pointer rests on a plain cell: over the pinned actions Chromium at times leaves a sideways
      // swipe unscrolled once the page has been clicked (the program's own engine is not Chromium).
      const plain = await first.evaluate((tr) => {
        const r = tr.getBoundingClientRect();
        return { x: tr.closest(".ui-table-box").getBoundingClientRect().left + 120, y: r.top + r.height / 2 };
      });
      await page.mouse.move(plain.x, plain.y);
      await page.keyboard.down("Shift");
      await page.mouse.wheel(0, 2000);
      await page.keyboard.up("Shift");
      // Each swipe's glide ends before the next: one sent during it may be taken into it.
      await expect.poll(() => box.evaluate(sideways)).toBe("end");
      await expect.poll(() => column.evaluate(inClearView)).toBe(true);
      await page.mouse.wheel(-2000, 0);
      await expect.poll(() => box.evaluate(sideways)).toBe("start");
      await expect.poll(() => column.evaluate(inClearView)).toBe(false);
      await page.mouse.wheel(2000, 0);
      await expect.poll(() => box.evaluate(sideways)).toBe("end");
      await expect.poll(() => column.evaluate(inClearView)).toBe(true);
      await page.mouse.wheel(-2000, 0);
      await expect.poll(() => box.evaluate(sideways)).toBe("start");

      // Keyboard: the arrow keys move the focused box sideways and back, and Tab walks a row's
      // controls, each brought clear of the header and the pinned actions.
      await box.focus();
      for (let i = 0; i < 30; i++) await page.keyboard.press("ArrowRight");
      await expect.poll(() => column.evaluate(inClearView)).toBe(true);
      for (let i = 0; i < 30; i++) await page.keyboard.press("ArrowLeft");
      await expect.poll(() => box.evaluate((el) => el.scrollLeft)).toBe(0);
      await tabAlong(page, await row(page, s), s.controls);

      // Mouse: from the start, drag the bar's thumb to the right end; the last column comes into
      // view, and the row's last action is clicked and acts.
      await box.evaluate((el) => el.scrollTo({ left: 0 }));
      await expect.poll(() => column.evaluate(inClearView)).toBe(false);
      let bar;
      await expect.poll(async () => (bar = await box.evaluate(barOf)).height).toBeGreaterThanOrEqual(8);
      await page.mouse.move(bar.left + 12, bar.y);
      await page.mouse.down();
      await page.mouse.move(bar.right + 200, bar.y, { steps: 5 });
      await page.mouse.up();
      await expect.poll(() => column.evaluate(inClearView)).toBe(true);
      const target = lastOf(await row(page, s));
      await expect.poll(() => target.evaluate(underOwnCentre)).toBe(true);
      await s.act(page, target);
    });
  }

  for (const s of SCREENS.filter((screen) => screen.long)) {
    test(`${s.name}: a year's rows, in the middle and at the end, keep the header and the actions in place`, async ({
      page,
      server,
    }) => {
      await open(page, server, s);
      const box = await listBox(page, s);
      for (const share of [0.5, 1]) {
        await box.evaluate(scrollBoxTo, share);
        // Only the rows near the view are drawn.
        await expect.poll(() => page.locator(`main tr[${s.key}]`).count()).toBeLessThan(100);
        // The header sticks to the box's top edge: no gap where rows would show above it.
        await expect
          .poll(() =>
            box.evaluate((el) => {
              const th = el.querySelector("thead th").getBoundingClientRect();
              return Math.abs(th.top - (el.getBoundingClientRect().top + el.clientTop));
            }),
          )
          .toBeLessThan(0.5);
        // The row actions stay in view at the right edge.
        const r = await row(page, s);
        await expect
          .poll(() => r.locator(".ui-row-actions").evaluateAll((cells) => cells.every((td) => inClearView(td))))
          .toBe(true);
      }
      // At the end the last row is drawn whole, nothing below it.
      await expect.poll(() => box.evaluate((el) => el.scrollTop + el.clientHeight >= el.scrollHeight - 1)).toBe(true);
      const lastRow = box.locator(`tr[${s.key}]`).last();
      await expect.poll(() => lastRow.locator("td").first().evaluate(inClearView)).toBe(true);
      // The last row's last control, revealed by scrollIntoView, is what a click there lands on.
      const end = lastOf(lastRow);
      await end.evaluate((el) => el.scrollIntoView({ block: "nearest", inline: "nearest" }));
      await expect.poll(() => end.evaluate(inClearView)).toBe(true);
      await expect.poll(() => end.evaluate(underOwnCentre)).toBe(true);
      // The keyboard's Home goes back to the top. Pressed once the rows just drawn are measured
      // and the box keeps still: Chromium glides Home by a distance taken when it starts, so a
      // row measured as it starts would leave the glide that much short of the top.
      await box.focus();
      await expect.poll(() => box.evaluate(keepsStill)).toBe(true);
      await page.keyboard.press("Home");
      await expect.poll(() => box.evaluate((el) => el.scrollTop)).toBe(0);
    });
  }

  test("a list opened from the sidebar starts at its top; back returns to where the last one was left", async ({
    page,
    server,
  }) => {
    const stock = SCREENS.find((s) => s.name === "stock");
    await open(page, server, stock);
    const box = await listBox(page, stock);
    const top = await box.evaluate(scrollBoxTo, 0.5);
    await box.evaluate((el) => el.scrollBy({ left: 120 }));
    const main = page.locator("main");
    // The list fills the window: only its box scrolls, the page stays put.
    await expect.poll(() => main.evaluate((el) => [el.scrollTop, el.scrollHeight - el.clientHeight])).toEqual([0, 0]);

    await page.getByRole("link", { name: "Distribusi", exact: true }).click();
    await expect(page).toHaveURL(/\/operations\/distribution$/);
    const fresh = page.locator(".ui-table-box", { has: page.locator("tr[data-distribution-id]") });
    await expect(fresh).toBeVisible();
    await expect.poll(() => main.evaluate((el) => el.scrollTop)).toBe(0);
    await expect.poll(() => fresh.evaluate((el) => [el.scrollTop, el.scrollLeft])).toEqual([0, 0]);

    await page.goBack();
    await expect(page).toHaveURL(/\/inventory$/);
    const back = page.locator(".ui-table-box", { has: page.locator("tr[data-lot-id]") });
    await expect.poll(() => main.evaluate((el) => el.scrollTop)).toBe(0);
    // The same rows in view: rows measured as they are drawn again may move it by a pixel or two.
    await expect
      .poll(() => back.evaluate((el, was) => [Math.abs(el.scrollTop - was) < 29, el.scrollLeft], top))
      .toEqual([true, 120]);
  });

  test("recipe editor: the ingredient table's Biaya column and delete buttons are reached and act", async ({
    page,
    server,
  }) => {
    await page.goto(`${server.origin}/operations/recipes/R-001`);
    const table = page.getByRole("table", { name: "Bahan resep" });
    await expect(table).toBeVisible();
    const lines = table.locator("tbody tr");
    let count;
    await expect.poll(async () => (count = await lines.count())).toBeGreaterThan(1);
    const box = page.locator(".ui-table-box", { has: table });
    await box.evaluate((el) => el.scrollIntoView({ block: "nearest" }));
    await screenshot(page, "tables-recipe-editor-1024-light");
    await darkShot(page, "tables-recipe-editor");
    // The names keep a readable width, on a line or two: the table runs past its box instead.
    await expect
      .poll(() => table.getByRole("columnheader", { name: "Bahan" }).evaluate((el) => el.offsetWidth))
      .toBeGreaterThanOrEqual(180);
    await expect.poll(() => lines.first().evaluate((el) => el.offsetHeight)).toBeLessThan(80);
    const biaya = table.getByRole("columnheader", { name: "Biaya" });
    await expect.poll(() => biaya.evaluate(inClearView)).toBe(false);
    const remove = lines.last().getByRole("button", { name: "Hapus bahan" });
    await expect.poll(() => remove.evaluate(inClearView)).toBe(true);

    await expect.poll(() => box.evaluate((el) => el.getBoundingClientRect().bottom <= innerHeight)).toBe(true);
    let bar;
    await expect.poll(async () => (bar = await box.evaluate(barOf)).height).toBeGreaterThanOrEqual(8);
    await page.mouse.move(bar.left + 10, bar.y);
    await page.mouse.down();
    await page.mouse.move(bar.right + 200, bar.y, { steps: 5 });
    await page.mouse.up();
    await expect.poll(() => biaya.evaluate(inClearView)).toBe(true);
    await expect.poll(() => remove.evaluate(underOwnCentre)).toBe(true);
    await remove.click();
    await expect(lines).toHaveCount(count - 1);
  });

  test("settings: the tab bar's hidden last tab is reached by mouse and keyboard, with the fade shown", async ({
    page,
    server,
  }) => {
    await page.goto(`${server.origin}/settings`);
    const list = page.getByRole("tablist", { name: "Pengaturan" });
    await expect(list).toBeVisible();
    const backup = page.getByRole("tab", { name: "Backup & Data" });
    const shown = (tab) =>
      tab.evaluate((el) => {
        const l = el.parentElement.getBoundingClientRect();
        const r = el.getBoundingClientRect();
        return r.left >= l.left - 0.5 && r.right <= l.right + 0.5;
      });
    await expect
      .poll(() =>
        page.locator(".settings-tabs").evaluate((el) => {
          const s = getComputedStyle(el, "::after");
          return { drawn: s.content !== "none", image: s.backgroundImage };
        }),
      )
      .toEqual({ drawn: true, image: expect.stringMatching(/linear-gradient/) });
    await screenshot(page, "tables-settings-1024-light");
    await darkShot(page, "tables-settings");
    await expect.poll(() => shown(backup), { message: "Backup & Data starts hidden past the edge" }).toBe(false);

    // Mouse: clicking the last tab in view brings the next ones along.
    const tabs = list.getByRole("tab");
    for (let clicks = 0; clicks < 6; clicks++) {
      const widths = await tabs.evaluateAll((els) =>
        els.map((el) => {
          const l = el.parentElement.getBoundingClientRect();
          const r = el.getBoundingClientRect();
          return Math.min(r.right, l.right) - Math.max(r.left, l.left);
        }),
      );
      await tabs.nth(widths.findLastIndex((w) => w > 16)).click({ position: { x: 8, y: 8 } });
    }
    await expect.poll(() => shown(backup), { message: "Backup & Data comes into view" }).toBe(true);
    await backup.click();
    await expect(backup).toHaveAttribute("aria-selected", "true");

    // Keyboard: from the first tab, End selects the last and it is in view.
    await page.goto(`${server.origin}/settings`);
    await expect(list).toBeVisible();
    await tabs.first().focus();
    await page.keyboard.press("End");
    await expect(backup).toBeFocused();
    await expect.poll(() => shown(backup)).toBe(true);
    await expect(backup).toHaveAttribute("aria-selected", "true");
  });
});

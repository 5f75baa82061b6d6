// The list tables in the smallest window, 1024 × 768, with demo data and a year's rows where a
// benchmark seeds them (stock lots and deliveries by the list benchmark's seed, recipes, audit
// rows), scroll bars drawn as in the real window. On every list screen the row's last action lies past the card's right edge; it is
// reached with the mouse on the table's bar (held at the bottom of the view), with the keyboard
// (Tab to it) and with the wheel (Shift + wheel, a sideways swipe), then clicked and seen to act.
// The recipe editor's ingredient table and the settings tab bar are reached the same way.
import { fileURLToPath } from "node:url";
import { FIXED_NOW, screenshot } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute } from "../lib/harness.mjs";

const NOW = Date.parse(FIXED_NOW) / 1000;
const seedScript = fileURLToPath(new URL("../../bench/lists-page/seed-sql.js", import.meta.url));

const dialog = (name) => (page) => page.getByRole("dialog", { name, exact: true });
/**
 * Each list: its rows, the attribute that names a row, and what its last action does when
 * clicked (a confirmation opens, a detail screen opens, a note is typed). `long`: scrolled to
 * the middle of a year's rows first.
 */
const SCREENS = [
  {
    name: "distribution",
    path: "/operations/distribution",
    key: "data-distribution-id",
    long: true,
    opens: dialog("Hapus Distribusi"),
  },
  { name: "ingredients", path: "/ingredients", key: "data-id", opens: dialog("Hapus bahan ini?") },
  { name: "stock", path: "/inventory", key: "data-lot-id", long: true, goesTo: /\/inventory\/STK-BENCH-\d+$/ },
  { name: "suppliers", path: "/partners/suppliers", key: "data-supplier-id", opens: dialog("Hapus Supplier") },
  { name: "schools", path: "/partners/schools", key: "data-school-id", opens: dialog("Hapus Sekolah") },
  { name: "staff", path: "/partners/staff", key: "data-staff-id", opens: dialog("Hapus Staff") },
  { name: "attendance", path: "/partners/attendance", key: "data-staff-id", types: "Izin dokter" },
  {
    name: "recipes",
    path: "/operations/recipes",
    key: "data-id",
    long: true,
    goesTo: /\/operations\/recipes\/R-YEAR-\d+$/,
  },
  { name: "samples", path: "/qc/sample-bank", key: "data-sample-id", opens: dialog("Hapus Sampel") },
  {
    name: "production",
    path: "/operations/production",
    key: "data-batch-id",
    goesTo: /\/operations\/production\/[^/]+$/,
  },
  { name: "audit", path: "/audit", key: "data-audit-id", long: true },
];

const FOCUSABLE = "button, a[href], input, select, textarea";

test.describe.configure({ mode: "serial" });

let page;
let server;

test.describe("list tables at 1024 × 768", () => {
  test.use({
    appOptions: {
      // The bar is what a mouse drags, so the scroll bars are drawn.
      browser: { viewport: { width: 1024, height: 768 }, scrollbars: true },
      // The audit rows stay unsent, as written.
      prepare: (p) => p.addInitScript(() => localStorage.setItem("sorvel.sync.enabled", "0")),
      setup: seed,
    },
  });

  test.beforeEach(({ page: p, server: s }) => {
    page = p;
    server = s;
  });

  async function seed({ page }) {
    // The benchmark's year: 10,000 stock lots and 30,000 deliveries to the demo's schools, by the
    // list benchmark's seed; then recipes and audit rows.
    await page.addScriptTag({ path: seedScript });
    await page.evaluate(
      (now) =>
        window.benchSeedLists(
          (query, values) =>
            window.__SORVEL_HOST__.invoke("plugin:sql|execute", { db: "sqlite:sorvel.db", query, values }),
          { lots: 10_000, deliveries: 30_000, now },
        ),
      NOW,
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
  }

  async function open(s) {
    await page.goto(`${server.origin}${s.path}`);
    await expect(page.locator(`main tr[${s.key}]`).first()).toBeVisible();
  }

  /** A row wholly in view, between the sticky header and the table's bar; its key. */
  function rowInView(s) {
    return page
      .waitForFunction((key) => {
        const rows = [...document.querySelectorAll(`main tr[${key}]`)];
        const box = rows[0]?.closest(".ui-table-box");
        if (!box) return null;
        const top = box.querySelector("thead").getBoundingClientRect().bottom;
        const bar = box.querySelector("[data-table-bar]");
        const bottom = Math.min(innerHeight, bar ? bar.getBoundingClientRect().top : innerHeight);
        const row = rows.find((r) => {
          const b = r.getBoundingClientRect();
          return b.height > 0 && b.top >= top && b.bottom <= bottom;
        });
        return row?.getAttribute(key) ?? null;
      }, s.key)
      .then((h) => h.jsonValue());
  }

  /**
   * Where the last action (or, without one, the last cell) of a row in view lies against the
   * table's box, with the table's bar and the number of rows drawn; read in one go, as a long
   * list may still be settling.
   */
  function place(s) {
    return page
      .waitForFunction(
        ([key, focusable]) => {
          const rows = [...document.querySelectorAll(`main tr[${key}]`)];
          const box = rows[0]?.closest(".ui-table-box");
          if (!box) return null;
          const top = box.querySelector("thead").getBoundingClientRect().bottom;
          const bar = box.querySelector("[data-table-bar]");
          const b = bar?.getBoundingClientRect();
          const bottom = Math.min(innerHeight, b ? b.top : innerHeight);
          const row = rows.find((r) => {
            const rect = r.getBoundingClientRect();
            return rect.height > 0 && rect.top >= top && rect.bottom <= bottom;
          });
          if (!row) return null;
          const wrap = box.querySelector(".ui-table-wrap").getBoundingClientRect();
          const target = [...row.querySelectorAll(focusable)].at(-1) ?? row.cells[row.cells.length - 1];
          const t = target.getBoundingClientRect();
          return {
            inView: t.left >= wrap.left - 0.5 && t.right <= wrap.right + 0.5,
            bar: bar && {
              left: b.left,
              right: b.right,
              top: b.top,
              bottom: b.bottom,
              thumb: bar.offsetHeight - bar.clientHeight - 1,
            },
            drawn: rows.length,
          };
        },
        [s.key, FOCUSABLE],
      )
      .then((h) => h.jsonValue());
  }

  /**
   * Waits until the last action (or last cell) of every row in view is inside the card, or, with
   * `inView` false, past its edge. Rows in view, not one row: a long list may draw other rows
   * while it settles.
   */
  const waitLastInView = (s, inView = true) =>
    page.waitForFunction(
      ([key, focusable, inView]) => {
        const rows = [...document.querySelectorAll(`main tr[${key}]`)];
        const box = rows[0]?.closest(".ui-table-box");
        if (!box) return false;
        const wrap = box.querySelector(".ui-table-wrap").getBoundingClientRect();
        const top = box.querySelector("thead").getBoundingClientRect().bottom;
        const bar = box.querySelector("[data-table-bar]");
        const bottom = Math.min(innerHeight, bar ? bar.getBoundingClientRect().top : innerHeight);
        const shown = rows.filter((r) => {
          const b = r.getBoundingClientRect();
          return b.height > 0 && b.top >= top && b.bottom <= bottom;
        });
        return (
          shown.length > 0 &&
          shown.every((r) => {
            const target = [...r.querySelectorAll(focusable)].at(-1) ?? r.cells[r.cells.length - 1];
            const t = target.getBoundingClientRect();
            return (t.left >= wrap.left - 0.5 && t.right <= wrap.right + 0.5) === inView;
          })
        );
      },
      [s.key, FOCUSABLE, inView],
    );

  /** Scrolls the content area to the middle of a long list and waits until it stays there. */
  async function toMiddle(s) {
    if (!s.long) return;
    await page.locator("main").evaluate(async (main) => {
      const frame = () => new Promise((r) => requestAnimationFrame(r));
      // The router puts the area's scroll back once the screen is drawn, and rows measured
      // while drawn change the list's height: scroll again until five frames leave it put.
      for (let still = 0; still < 5; await frame()) {
        const target = Math.round((main.scrollHeight - main.clientHeight) / 2);
        if (Math.abs(main.scrollTop - target) > 2) {
          main.scrollTo(0, target);
          still = 0;
        } else still++;
      }
    });
  }

  async function darkShot(name) {
    await page.emulateMedia({ colorScheme: "dark" });
    await page.evaluate(() => document.documentElement.setAttribute("data-theme", "dark"));
    // Colours fade between themes: let the transitions end.
    await page.waitForFunction(() =>
      document.getAnimations().every((a) => a.playState !== "running" || a.effect?.getTiming().iterations === Infinity),
    );
    await screenshot(page, `${name}-1024-dark`);
    await page.evaluate(() => document.documentElement.removeAttribute("data-theme"));
    await page.emulateMedia({ colorScheme: "light" });
  }

  /** Clicks the row's last action and sees it act (a dialog, a screen, a typed note). */
  async function actOn(s, action) {
    // No row action: the last column is in view after the drag, as waited for before.
    if (!(s.opens || s.goesTo || s.types)) return;
    await action.click();
    if (s.opens) {
      await expect(s.opens(page)).toBeVisible();
      await page.keyboard.press("Escape");
      await expect(s.opens(page)).toHaveCount(0);
    } else if (s.goesTo) {
      await expect(page).toHaveURL(s.goesTo);
    } else if (s.types) {
      await page.keyboard.type(s.types);
      await expect(action).toHaveValue(s.types);
    }
  }

  /** Tab from the row's first control to its last brings the last into the card. */
  async function tabToLast(s) {
    const row = page.locator(`main tr[${s.key}="${await rowInView(s)}"]`);
    const controls = row.locator(FOCUSABLE);
    if ((await controls.count()) === 0) return;
    await controls.first().focus();
    const isLast = () => controls.last().evaluate((el) => el === document.activeElement);
    for (let i = 0; i < 12 && !(await isLast()); i++) await page.keyboard.press("Tab");
    await expect(controls.last(), "Tab reaches the row's last control").toBeFocused();
    await expect
      .poll(() =>
        controls.last().evaluate((el) => {
          const wrap = el.closest(".ui-table-wrap").getBoundingClientRect();
          const t = el.getBoundingClientRect();
          return t.left >= wrap.left - 0.5 && t.right <= wrap.right + 0.5;
        }),
      )
      .toBe(true);
  }

  for (const s of SCREENS) {
    test(`${s.name}: the last action of a row in view is reached by mouse, keyboard and wheel`, async () => {
      await open(s);
      await screenshot(page, `tables-${s.name}-1024-light`);
      await darkShot(`tables-${s.name}`);
      await toMiddle(s);
      // Read in one go once a row is wholly in view: the input of the drag below.
      const before = await place(s);
      // The table is wider than its card here; its bar is in view at the bottom of the visible
      // part of the table, under the chosen row.
      expect(before.inView, "the last action starts past the card's edge").toBe(false);
      expect(before.bar, "the table has a sideways bar").toBeTruthy();
      expect(before.bar.bottom, `bar in view: ${JSON.stringify(before.bar)}`).toBeLessThanOrEqual(768);
      expect(before.bar.top, `bar in view: ${JSON.stringify(before.bar)}`).toBeGreaterThanOrEqual(64);
      // Only the rows near the view are drawn.
      expect(before.drawn).toBeLessThan(s.long ? 100 : Infinity);

      // Mouse: drag the bar's thumb to the right end, then click the action.
      const y = before.bar.bottom - before.bar.thumb / 2;
      await page.mouse.move(before.bar.left + before.bar.thumb + 20, y);
      await page.mouse.down();
      await page.mouse.move(before.bar.right + 200, y, { steps: 5 });
      await page.mouse.up();
      await waitLastInView(s);
      const action = page
        .locator(`main tr[${s.key}="${await rowInView(s)}"]`)
        .locator(FOCUSABLE)
        .last();
      await actOn(s, action);

      // Wheel: Shift + wheel over the row moves the table to its end, a sideways swipe back.
      await open(s);
      await toMiddle(s);
      await page
        .locator(`main tr[${s.key}="${await rowInView(s)}"] td`)
        .first()
        .hover();
      await page.keyboard.down("Shift");
      await page.mouse.wheel(0, 2000);
      await page.keyboard.up("Shift");
      await waitLastInView(s);
      await page.mouse.wheel(-2000, 0);
      await waitLastInView(s, false);
      await page.mouse.wheel(2000, 0);
      await waitLastInView(s);
      await page.mouse.wheel(-2000, 0);
      await waitLastInView(s, false);

      // Keyboard: Tab from the row's first control to its last brings the last into view.
      await tabToLast(s);
    });
  }

  /** Whether the element lies wholly inside its table's box, sideways. */
  const inBox = (loc) =>
    loc.evaluate((el) => {
      const box = el.closest(".ui-table-wrap").getBoundingClientRect();
      const r = el.getBoundingClientRect();
      return r.left >= box.left - 0.5 && r.right <= box.right + 0.5;
    });

  /** Drags the recipe table's bar to its right end when its delete buttons lie past the edge. */
  async function revealRemove(remove) {
    if (await inBox(remove)) return;
    const bar = page.locator(".ui-table-box:has(table[aria-label='Bahan resep']) [data-table-bar]");
    const b = await bar.evaluate((el) => {
      const r = el.getBoundingClientRect();
      return {
        left: r.left,
        right: r.right,
        bottom: r.bottom,
        top: r.top,
        thumb: el.offsetHeight - el.clientHeight - 1,
      };
    });
    expect(b.bottom, "the bar is in view").toBeLessThanOrEqual(768);
    await page.mouse.move(b.left + b.thumb + 10, b.bottom - b.thumb / 2);
    await page.mouse.down();
    await page.mouse.move(b.right + 200, b.bottom - b.thumb / 2, { steps: 5 });
    await page.mouse.up();
    await expect
      .poll(() =>
        remove.evaluate((el) => {
          const box = el.closest(".ui-table-wrap").getBoundingClientRect();
          return el.getBoundingClientRect().right <= box.right + 0.5;
        }),
      )
      .toBe(true);
  }

  test("recipe editor: the ingredient table's Biaya column and delete buttons are reached and act", async () => {
    await page.goto(`${server.origin}/operations/recipes/R-001`);
    const table = page.locator("table[aria-label='Bahan resep']");
    await expect(table).toBeVisible();
    const lines = table.locator("tbody tr");
    await expect.poll(() => lines.count()).toBeGreaterThan(1);
    // The number of lines is the input of the check after the delete, read once they are drawn.
    const count = await lines.count();
    // The table's top at the top of the view: its bar then sits under its last row or at the
    // bottom of the view.
    await table.evaluate((t) => t.scrollIntoView({ block: "start" }));
    await screenshot(page, "tables-recipe-editor-1024-light");
    await darkShot("tables-recipe-editor");
    const remove = lines.last().getByRole("button", { name: "Hapus bahan" });
    const biaya = table.getByRole("columnheader", { name: "Biaya" });
    await revealRemove(remove);
    await expect.poll(() => inBox(biaya), { message: "Biaya in view" }).toBe(true);
    await remove.click();
    await expect(lines).toHaveCount(count - 1);
  });

  /** Whether the tab lies wholly inside its tab bar. */
  const shown = (tab) =>
    tab.evaluate((el) => {
      const l = el.parentElement.getBoundingClientRect();
      const r = el.getBoundingClientRect();
      return r.left >= l.left - 0.5 && r.right <= l.right + 0.5;
    });

  /** Clicks the last tab in view until `tab` is in view too (at most six clicks). */
  async function clickTowards(tabs, tab) {
    for (let clicks = 0; clicks < 6 && !(await shown(tab)); clicks++) {
      const visible = await tabs.evaluateAll((els) =>
        els.map((el) => {
          const l = el.parentElement.getBoundingClientRect();
          const r = el.getBoundingClientRect();
          return Math.min(r.right, l.right) - Math.max(r.left, l.left);
        }),
      );
      const last = visible.findLastIndex((w) => w > 16);
      await tabs.nth(last).click({ position: { x: 8, y: 8 } });
    }
  }

  test("settings: the tab bar's hidden last tab is reached by mouse and keyboard, with the fade shown", async () => {
    await page.goto(`${server.origin}/settings`);
    const list = page.getByRole("tablist", { name: "Pengaturan" });
    await expect(list).toBeVisible();
    const backup = page.getByRole("tab", { name: "Backup & Data" });
    const fade = () =>
      page.locator(".settings-tabs").evaluate((el) => {
        const s = getComputedStyle(el, "::after");
        return { content: s.content, image: s.backgroundImage };
      });
    // The fade is drawn.
    await expect.poll(async () => (await fade()).content).not.toBe("none");
    await expect.poll(async () => (await fade()).image).toMatch(/linear-gradient/);
    await screenshot(page, "tables-settings-1024-light");
    await darkShot("tables-settings");
    await expect.poll(() => shown(backup), { message: "Backup & Data starts hidden past the edge" }).toBe(false);

    // Mouse: clicking the last tab in view brings the next ones along.
    const tabs = list.getByRole("tab");
    await clickTowards(tabs, backup);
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

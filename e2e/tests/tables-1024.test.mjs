// The list tables in the smallest window, 1024 × 768, with demo data and a year's rows where a
// benchmark seeds them (stock lots and deliveries by the list benchmark's seed, recipes, audit
// rows), scroll bars drawn as in the real window. On every list screen the row's last action lies past the card's right edge; it is
// reached with the mouse on the table's bar (held at the bottom of the view), with the keyboard
// (Tab to it) and with the wheel (Shift + wheel, a sideways swipe), then clicked and seen to act.
// The recipe editor's ingredient table and the settings tab bar are reached the same way.
import assert from "node:assert/strict";
import { fileURLToPath } from "node:url";
import { after, before, describe, test } from "node:test";
import { FIXED_NOW, fixClock, launchBrowser, screenshot } from "../lib/browser.mjs";
import { sqlExecute } from "../lib/harness.mjs";
import { startServer } from "../lib/server.mjs";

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

describe("list tables at 1024 × 768", () => {
  let server;
  let browser;
  let context;
  let page;

  before(async () => {
    server = await startServer();
    // The bar is what a mouse drags, so the scroll bars are drawn.
    browser = await launchBrowser({ viewport: { width: 1024, height: 768 }, scrollbars: true });
    context = browser.context;
    await fixClock(context);
    // The audit rows stay unsent, as written.
    await context.addInitScript(() => localStorage.setItem("sorvel.sync.enabled", "0"));
    page = await context.newPage();
    await page.goto(server.url);
    await page.waitForSelector("nav[aria-label='Menu'] a", { state: "attached" });
    // A year of stock lots (the demo's eight receipts a day) and of daily deliveries to the demo's
    // schools, by the list benchmark's seed; then recipes and audit rows. The benchmark's 10,000
    // lots took over a minute to first draw through the test server on two busy cores.
    await page.addScriptTag({ path: seedScript });
    await page.evaluate(
      (now) =>
        window.benchSeedLists(
          (query, values) =>
            window.__SORVEL_HOST__.invoke("plugin:sql|execute", { db: "sqlite:sorvel.db", query, values }),
          { lots: 3000, deliveries: 3000, now },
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
  });

  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  async function open(s) {
    await page.goto(`${server.origin}${s.path}`);
    await page.waitForSelector(`main tr[${s.key}]`);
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

  /** Scrolls the content area to the middle of the list and waits until it stays there. */
  async function toMiddle() {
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

  for (const s of SCREENS) {
    test(`${s.name}: the last action of a row in view is reached by mouse, keyboard and wheel`, async () => {
      await open(s);
      await screenshot(page, `tables-${s.name}-1024-light`);
      await darkShot(`tables-${s.name}`);
      if (s.long) await toMiddle();
      const before = await place(s);
      // The table is wider than its card here; its bar is in view at the bottom of the visible
      // part of the table, under the chosen row.
      assert.equal(before.inView, false, "the last action starts past the card's edge");
      assert.ok(before.bar, "the table has a sideways bar");
      assert.ok(before.bar.bottom <= 768 && before.bar.top >= 64, `bar in view: ${JSON.stringify(before.bar)}`);
      if (s.long) assert.ok(before.drawn < 100, `only the rows near the view are drawn (${before.drawn})`);

      // Mouse: drag the bar's thumb to the right end, then click the action.
      const y = before.bar.bottom - before.bar.thumb / 2;
      await page.mouse.move(before.bar.left + before.bar.thumb + 20, y);
      await page.mouse.down();
      await page.mouse.move(before.bar.right + 200, y, { steps: 5 });
      await page.mouse.up();
      await waitLastInView(s);
      const row = page.locator(`main tr[${s.key}="${await rowInView(s)}"]`);
      const action = row.locator(FOCUSABLE).last();
      if (s.opens) {
        await action.click();
        await s.opens(page).waitFor();
        await page.keyboard.press("Escape");
        await s.opens(page).waitFor({ state: "detached" });
      } else if (s.goesTo) {
        await action.click();
        await page.waitForURL(s.goesTo);
      } else if (s.types) {
        await action.click();
        await page.keyboard.type(s.types);
        assert.equal(await action.inputValue(), s.types);
      } else {
        // No row action: the last column is in view after the drag.
        assert.equal((await place(s)).inView, true);
      }

      // Wheel: Shift + wheel over the row moves the table to its end, a sideways swipe back.
      await open(s);
      if (s.long) await toMiddle();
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
      const row2 = page.locator(`main tr[${s.key}="${await rowInView(s)}"]`);
      const controls = row2.locator(FOCUSABLE);
      if ((await controls.count()) === 0) return;
      await controls.first().focus();
      const isLast = () => controls.last().evaluate((el) => el === document.activeElement);
      for (let i = 0; i < 12 && !(await isLast()); i++) await page.keyboard.press("Tab");
      assert.ok(await isLast(), "Tab reaches the row's last control");
      await page.waitForFunction(
        (el) => {
          const wrap = el.closest(".ui-table-wrap").getBoundingClientRect();
          const t = el.getBoundingClientRect();
          return t.left >= wrap.left - 0.5 && t.right <= wrap.right + 0.5;
        },
        await controls.last().elementHandle(),
      );
    });
  }

  test("recipe editor: the ingredient table's Biaya column and delete buttons are reached and act", async () => {
    await page.goto(`${server.origin}/operations/recipes/R-001`);
    const table = page.locator("table[aria-label='Bahan resep']");
    await table.waitFor();
    const lines = table.locator("tbody tr");
    const count = await lines.count();
    assert.ok(count > 1);
    // The table's top at the top of the view: its bar then sits under its last row or at the
    // bottom of the view.
    await table.evaluate((t) => t.scrollIntoView({ block: "start" }));
    await screenshot(page, "tables-recipe-editor-1024-light");
    await darkShot("tables-recipe-editor");
    const remove = lines.last().getByRole("button", { name: "Hapus bahan" });
    const biaya = table.getByRole("columnheader", { name: "Biaya" });
    const inBox = (loc) =>
      loc.evaluate((el) => {
        const box = el.closest(".ui-table-wrap").getBoundingClientRect();
        const r = el.getBoundingClientRect();
        return r.left >= box.left - 0.5 && r.right <= box.right + 0.5;
      });
    const bar = page.locator(".ui-table-box:has(table[aria-label='Bahan resep']) [data-table-bar]");
    if (!(await inBox(remove))) {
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
      assert.ok(b.bottom <= 768, "the bar is in view");
      await page.mouse.move(b.left + b.thumb + 10, b.bottom - b.thumb / 2);
      await page.mouse.down();
      await page.mouse.move(b.right + 200, b.bottom - b.thumb / 2, { steps: 5 });
      await page.mouse.up();
      await page.waitForFunction(
        (el) => {
          const box = el.closest(".ui-table-wrap").getBoundingClientRect();
          return el.getBoundingClientRect().right <= box.right + 0.5;
        },
        await remove.elementHandle(),
      );
    }
    assert.equal(await inBox(biaya), true, "Biaya in view");
    await remove.click();
    await page.waitForFunction(
      ([sel, n]) => document.querySelectorAll(sel).length === n,
      ["table[aria-label='Bahan resep'] tbody tr", count - 1],
    );
  });

  test("settings: the tab bar's hidden last tab is reached by mouse and keyboard, with the fade shown", async () => {
    await page.goto(`${server.origin}/settings`);
    const list = page.getByRole("tablist", { name: "Pengaturan" });
    await list.waitFor();
    const backup = page.getByRole("tab", { name: "Backup & Data" });
    const shown = (tab) =>
      tab.evaluate((el) => {
        const l = el.parentElement.getBoundingClientRect();
        const r = el.getBoundingClientRect();
        return r.left >= l.left - 0.5 && r.right <= l.right + 0.5;
      });
    const fade = await page.locator(".settings-tabs").evaluate((el) => {
      const s = getComputedStyle(el, "::after");
      return { content: s.content, image: s.backgroundImage, width: s.width };
    });
    assert.notEqual(fade.content, "none", "the fade is drawn");
    assert.match(fade.image, /linear-gradient/);
    await screenshot(page, "tables-settings-1024-light");
    await darkShot("tables-settings");
    assert.equal(await shown(backup), false, "Backup & Data starts hidden past the edge");

    // Mouse: clicking the last tab in view brings the next ones along.
    const tabs = list.getByRole("tab");
    let clicks = 0;
    while (!(await shown(backup)) && clicks < 6) {
      const visible = await tabs.evaluateAll((els) =>
        els.map((el) => {
          const l = el.parentElement.getBoundingClientRect();
          const r = el.getBoundingClientRect();
          return Math.min(r.right, l.right) - Math.max(r.left, l.left);
        }),
      );
      const last = visible.findLastIndex((w) => w > 16);
      await tabs.nth(last).click({ position: { x: 8, y: 8 } });
      clicks++;
    }
    assert.equal(await shown(backup), true, "Backup & Data comes into view");
    await backup.click();
    assert.equal(await backup.getAttribute("aria-selected"), "true");

    // Keyboard: from the first tab, End selects the last and it is in view.
    await page.goto(`${server.origin}/settings`);
    await list.waitFor();
    await tabs.first().focus();
    await page.keyboard.press("End");
    await page.waitForFunction((el) => el === document.activeElement, await backup.elementHandle());
    assert.equal(await shown(backup), true);
    assert.equal(await backup.getAttribute("aria-selected"), "true");
  });
});

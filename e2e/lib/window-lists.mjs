// A list table in the program's window, read and moved in the page through the WebDriver session.
// Each function given to executeScript is serialised, so it is self-contained. A list is named
// by the selector of its rows; its table is the one those rows are in.
import { readFileSync } from "node:fs";
import { expect } from "@playwright/test";
import { By } from "selenium-webdriver";
import { Origin } from "selenium-webdriver/lib/input.js";
import { waitInPage } from "./window.mjs";

const seedSource = readFileSync(new URL("../../bench/lists-page/seed-sql.js", import.meta.url), "utf8");
export const FOCUSABLE = "button, a[href], input, select, textarea";
/** The program's own origin, the page's address in the window. */
export const ORIGIN = "sorvel://localhost";

/**
 * Each list: how it is opened (its sidebar item, or an address), its rows, and what its last
 * row's last action does when clicked.
 */
export const LISTS = [
  { name: "stock", nav: "inventory", rows: "main tr[data-lot-id]", acts: { goesTo: /^\/inventory\/STK-/ } },
  {
    name: "distribution",
    nav: "distribution",
    rows: "main tr[data-distribution-id]",
    acts: { dialog: "Hapus Distribusi" },
  },
  { name: "sample-bank", nav: "sample", rows: "main tr[data-sample-id]", acts: { dialog: "Hapus Sampel" } },
  { name: "ingredients", nav: "ingredients", rows: "main tr[data-id]", acts: { dialog: "Hapus bahan ini?" } },
  {
    name: "recipe-editor",
    address: "/operations/recipes/R-001",
    rows: "main table[aria-label='Bahan resep'] tbody tr:has(button)",
    acts: { removesRow: true },
  },
];
/**
 * The books: the cash book and the audit log, on the rows of `seedBooks`. Apart from LISTS, as
 * an audit row has no action to reach.
 */
export const BOOK_LISTS = [
  { name: "cash-book", nav: "finance", rows: "main tr[data-txn-id]" },
  { name: "audit", nav: "audit", rows: "main tr[data-audit-id]" },
];
export const listNamed = Object.fromEntries([...LISTS, ...BOOK_LISTS].map((list) => [list.name, list]));

/** Clicks the sidebar item `id` once the program has drawn it. */
export async function clickMenu(driver, id) {
  const css = `nav[aria-label='Menu'] a[data-nav-id='${id}']`;
  await expect.poll(() => driver.executeScript((sel) => document.querySelector(sel) !== null, css)).toBe(true);
  await driver.findElement(By.css(css)).click();
}

/** Loads the program afresh and opens the list as a user does: its sidebar item, or its address. */
export async function openList(driver, list) {
  await driver.get(`${ORIGIN}${list.address ?? "/"}`);
  if (list.nav) await clickMenu(driver, list.nav);
  await expect
    .poll(() => driver.executeScript((rows) => document.querySelectorAll(rows).length, list.rows))
    .toBeGreaterThan(0);
}

/** One SQL statement through the page's bridge (the host's SQL command); a select returns its rows. */
export function sql(driver, command, query, values = []) {
  return driver.executeScript(
    (cmd, q, v) => window.__SORVEL_HOST__.invoke(`plugin:sql|${cmd}`, { db: "sqlite:sorvel.db", query: q, values: v }),
    command,
    query,
    values,
  );
}

/**
 * A year's rows over the demo data, through the host: stock lots and deliveries by the list
 * benchmark's seed, samples (three a day), and a kitchen's catalogue of ingredients.
 */
export async function seedYear(driver, { lots = 3000, deliveries = 3000, samplesPerDay = 3 } = {}) {
  const now = Math.floor(Date.now() / 1000);
  await driver.executeScript(
    `${seedSource}
     return window.benchSeedLists((query, values) =>
       window.__SORVEL_HOST__.invoke("plugin:sql|execute", { db: "sqlite:sorvel.db", query, values }), arguments[0]);`,
    { lots, deliveries, now },
  );
  await sql(
    driver,
    "execute",
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1), " +
      "b AS (SELECT id, recipe_id, row_number() OVER (ORDER BY id) - 1 AS k FROM production_batches) " +
      "INSERT INTO sample_banks (id, sample_number, batch_id, recipe_id, stored_at, expires_at, storage_location, " +
      "storage_temperature, weight_grams, container_type, status, created_at) " +
      "SELECT printf('SMP-YEAR-%04d', i), printf('SB-Y-%04d', i), b.id, b.recipe_id, $2 - i * 28800, " +
      "$2 - i * 28800 + 259200, printf('Kulkas %d', i % 3 + 1), 3.5, 150, 'Wadah kaca', " +
      "CASE WHEN i < 9 THEN 'STORED' ELSE 'DISPOSED' END, $2 - i * 28800 " +
      "FROM n JOIN b ON b.k = i % (SELECT count(*) FROM b)",
    [365 * samplesPerDay, now],
  );
  // The demo's ingredients again under other names, to a catalogue of about two hundred.
  const demo = await sql(driver, "select", "SELECT * FROM ingredients ORDER BY id");
  const columns = Object.keys(demo[0]);
  for (let copy = 1; copy <= 16; copy++) {
    const rows = demo.map((row) => ({ ...row, id: `${row.id}-Y${copy}`, name: `${row.name} ${copy}` }));
    const marks = rows.map((_, r) => `(${columns.map((_, c) => `$${r * columns.length + c + 1}`).join(", ")})`);
    await sql(
      driver,
      "execute",
      `INSERT INTO ingredients (${columns.join(", ")}) VALUES ${marks.join(", ")}`,
      rows.flatMap((row) => columns.map((c) => row[c])),
    );
  }
}

/**
 * A year of the books through the host: cash-book entries (descriptions short and long, some
 * naming a supplier, whose row then shows a second line, some with no method) and audit entries
 * (with or without an entity id, notes, a user agent or a sync error), so rows differ in height
 * as real ones do.
 */
export async function seedBooks(driver, { transactions = 1200, audits = 2000 } = {}) {
  const now = Math.floor(Date.now() / 1000);
  // Local midnight in the window's zone (Asia/Jakarta, UTC+7, no summer time).
  const today = Math.floor((now + 7 * 3600) / 86400) * 86400 - 7 * 3600;
  await sql(
    driver,
    "execute",
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1), " +
      "kind(k, type, category, description, method, supplied) AS (VALUES " +
      "(0, 'EXPENSE', 'PEMBELIAN_BAHAN', 'Pembelian beras', 'TRANSFER', 1), " +
      "(1, 'EXPENSE', 'GAJI', 'Honor mingguan relawan dapur, juru masak, tenaga kebersihan dan pengemudi armada distribusi', 'TRANSFER', 0), " +
      "(2, 'EXPENSE', 'UTILITAS', 'Isi ulang gas LPG 50 kg', 'CASH', 0), " +
      "(3, 'EXPENSE', 'TRANSPORTASI', 'BBM armada', NULL, 0), " +
      "(4, 'EXPENSE', 'PEMBELIAN_BAHAN', 'Pembelian sayuran, buah, telur dan lauk untuk menu minggu depan dari kelompok tani dan peternak setempat', 'QRIS', 1), " +
      "(5, 'EXPENSE', 'KEMASAN', 'Ompreng', 'EWALLET', 0), " +
      "(6, 'EXPENSE', 'MAINTENANCE', 'Servis kompor', 'CASH', 0), " +
      "(7, 'EXPENSE', 'OPERASIONAL_DAPUR', 'Sabun cuci piring, sarung tangan, masker, penutup kepala dan kain lap dapur', NULL, 1), " +
      "(8, 'EXPENSE', 'PERLENGKAPAN', 'Termometer', 'TRANSFER', 0), " +
      "(9, 'EXPENSE', 'LAINNYA', 'Fotokopi', 'CASH', 0), " +
      "(10, 'INCOME', 'SUBSIDI_BGN', 'Pencairan dana bantuan pemerintah', 'TRANSFER', 0), " +
      "(11, 'INCOME', 'DONASI', 'Donasi komite sekolah', 'CASH', 0)), " +
      "sup AS (SELECT id, row_number() OVER (ORDER BY id) - 1 AS k FROM suppliers) " +
      "INSERT INTO transactions (id, transaction_number, date, type, category, amount, description, " +
      "payment_method, supplier_id, notes, created_at) " +
      "SELECT printf('TXN-YEAR-%05d', i), printf('TXN-Y-%05d', i), $2 - CAST(i * 365 / $1 AS INTEGER) * 86400, kind.type, " +
      "kind.category, CASE WHEN kind.type = 'INCOME' THEN 50000000 + (i % 7) * 25000000 ELSE 25000 + (i * 7919 % 400) * 12500 END, " +
      "kind.description, kind.method, CASE WHEN kind.supplied = 1 THEN sup.id END, NULL, $2 - CAST(i * 365 / $1 AS INTEGER) * 86400 " +
      "FROM n JOIN kind ON kind.k = (i * 7) % 12 JOIN sup ON sup.k = i % (SELECT count(*) FROM sup)",
    [transactions, today],
  );
  await sql(
    driver,
    "execute",
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1), " +
      "act(k, action) AS (VALUES (0, 'CREATE'), (1, 'UPDATE'), (2, 'DELETE'), (3, 'UPDATE'), (4, 'EXPORT'), (5, 'LOGIN')), " +
      "module(k, entity_type) AS (VALUES (0, 'ingredient-stock'), (1, 'distribution'), (2, 'transaction'), " +
      "(3, 'recipe'), (4, 'production-batch'), (5, 'sample-bank'), (6, 'qc-log')) " +
      "INSERT INTO audit_logs (id, timestamp, action, entity_type, entity_id, user_agent, notes, synced_at, " +
      "sync_attempts, last_sync_error) " +
      "SELECT printf('AUDIT-YEAR-%05d', i), $2 - i * CAST(365 * 86400 / $1 AS INTEGER), act.action, module.entity_type, " +
      "CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN printf('R-%03d', i % 40) " +
      "ELSE printf('%s-%s-%06d-%04x', upper(substr(module.entity_type, 1, 3)), " +
      "strftime('%Y%m%d', $2 - i * CAST(365 * 86400 / $1 AS INTEGER), 'unixepoch'), i * 37 % 240000, i * 7919 % 65536) END, " +
      "CASE WHEN i % 3 = 0 THEN 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) SORVEL' END, " +
      "CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN 'Ubah jumlah' " +
      "WHEN 2 THEN 'Jumlah porsi dikoreksi setelah pengecekan ulang di sekolah' " +
      "ELSE 'Dihapus oleh petugas gudang' END, " +
      "CASE WHEN i % 6 < 3 THEN $2 - i * CAST(365 * 86400 / $1 AS INTEGER) + 60 END, " +
      "CASE i % 6 WHEN 3 THEN 2 WHEN 4 THEN 5 ELSE 0 END, " +
      "CASE i % 6 WHEN 3 THEN 'HTTP 503: layanan sedang sibuk' WHEN 4 THEN 'HTTP 400: data ditolak server' END " +
      "FROM n JOIN act ON act.k = i % 6 JOIN module ON module.k = i % 7",
    [audits, now],
  );
}

/**
 * Moves the list to `where`: "top" shows the table's head and first rows at the top of the view,
 * "end" its last row and its box's bottom edge (where its sideways bar is) at the bottom. The box
 * that scrolls the rows goes to its start or its end first (a list draws only the rows near the
 * view), then every box around the list's own frame (the table with its sideways scroller), the
 * innermost first, shows the one inside it. A list measures rows as it draws them and the router
 * puts a screen's scroll back once it is drawn, so each step goes on until five frames leave
 * everything put.
 */
export function placeList(driver, rows, where) {
  return driver.executeScript(
    (rowSelector, place) => {
      const frame = () => new Promise((r) => requestAnimationFrame(r));
      const tableNow = () => document.querySelector(rowSelector)?.closest("table");
      const scrollers = (table) => {
        const found = [];
        for (let el = table.parentElement; el; el = el.parentElement) {
          const { overflowY } = getComputedStyle(el);
          if ((overflowY === "auto" || overflowY === "scroll") && el.scrollHeight > el.clientHeight + 1) found.push(el);
        }
        return found;
      };
      const sideways = (el) => {
        const { overflowX } = getComputedStyle(el);
        return (overflowX === "auto" || overflowX === "scroll") && el.scrollWidth > el.clientWidth + 1;
      };
      // The table with what scrolls it sideways: the nearest box holding both.
      const frameOf = (table) => {
        for (let el = table; el && el.tagName !== "MAIN"; el = el.parentElement) {
          if (sideways(el) || [...el.querySelectorAll("*")].some(sideways)) return el;
        }
        return table;
      };
      // Runs `step` (true when it moved something) each frame until five frames move nothing.
      const settle = async (step) => {
        for (let still = 0, frames = 0; still < 5 && frames < 3000; frames++) {
          still = step() ? 0 : still + 1;
          await frame();
        }
      };
      const moveTo = (box, y) => {
        const before = box.scrollTop;
        box.scrollTop = y;
        return box.scrollTop !== before;
      };
      return (async () => {
        await settle(() => {
          const table = tableNow();
          const inner = table && scrollers(table)[0];
          return inner ? moveTo(inner, place === "top" ? 0 : inner.scrollHeight) : false;
        });
        let listFrame = null;
        await settle(() => {
          const table = tableNow();
          if (!table) return false;
          if (!listFrame?.isConnected || !listFrame.contains(table)) listFrame = frameOf(table);
          let moved = false;
          let shown = listFrame;
          for (const box of scrollers(table)) {
            // The list's own scroller went to its start or end above.
            if (box === listFrame || listFrame.contains(box)) continue;
            const r = box.getBoundingClientRect();
            const content = shown.getBoundingClientRect();
            const top = r.top + box.clientTop;
            const delta = place === "top" ? content.top - top : content.bottom - (top + box.clientHeight);
            if (Math.abs(delta) > 1 && moveTo(box, box.scrollTop + delta)) moved = true;
            shown = box;
          }
          return moved;
        });
        return tableNow() !== null;
      })();
    },
    rows,
    where,
  );
}

/**
 * What the list's table box (the box that scrolls its rows both ways) shows, once `still` frames
 * in a row leave everything still (the content area's and the box's scroll and size, the box's
 * place, the rows drawn): rectangles in window pixels `{ left, top, right, bottom }`.
 * `area`: the content area's visible rectangle (inside the window) and its scroll; `box`: the
 * box's outer edges, `view` its inside under the header, `bar` its sideways bar (null when the
 * table fits its width) and its scroll; `header`: the header's cells together, and `headerHit`
 * whether the header is what lies at the centre of its part inside the box and the area (null
 * when no part is); `rows`: the row groups drawn, `{ index, top, bottom }`, by index. Null
 * before the rows are drawn.
 */
export function tableView(driver, rows, still = 5) {
  return driver.executeScript(
    async (rowSelector, stillFrames) => {
      const area = document.querySelector("main#main-content");
      const boxOf = () => document.querySelector(rowSelector)?.closest(".ui-table-box") ?? null;
      const state = () => {
        const box = boxOf();
        if (!box) return "none";
        const r = box.getBoundingClientRect();
        const groups = box.querySelectorAll("tbody[data-index]");
        return [
          area.scrollTop,
          area.scrollHeight,
          box.scrollTop,
          box.scrollHeight,
          box.scrollLeft,
          r.left,
          r.top,
          r.right,
          r.bottom,
          groups.length,
          groups[0]?.dataset.index,
          groups[groups.length - 1]?.dataset.index,
          innerHeight,
        ].join();
      };
      for (let calm = 0, frames = 0, last = null; calm < stillFrames && frames < 3000; frames++) {
        const now = state();
        calm = now === last ? calm + 1 : 0;
        last = now;
        await new Promise((r) => requestAnimationFrame(r));
      }
      const box = boxOf();
      if (!box) return null;
      const rect = ({ left, top, right, bottom }) => ({ left, top, right, bottom });
      const meet = (a, b) => {
        const m = {
          left: Math.max(a.left, b.left),
          top: Math.max(a.top, b.top),
          right: Math.min(a.right, b.right),
          bottom: Math.min(a.bottom, b.bottom),
        };
        return m.right > m.left && m.bottom > m.top ? m : null;
      };
      const inside = (el) => {
        const r = el.getBoundingClientRect();
        const left = r.left + el.clientLeft;
        const top = r.top + el.clientTop;
        return { left, top, right: left + el.clientWidth, bottom: top + el.clientHeight };
      };
      const win = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
      const areaSeen = meet(inside(area), win);
      const boxRect = rect(box.getBoundingClientRect());
      const client = inside(box);
      const table = box.querySelector("table");
      const cells = [...(table?.tHead?.querySelectorAll("th, td") ?? [])].map((c) => c.getBoundingClientRect());
      const header = cells.length
        ? {
            left: Math.min(...cells.map((c) => c.left)),
            top: Math.min(...cells.map((c) => c.top)),
            right: Math.max(...cells.map((c) => c.right)),
            bottom: Math.max(...cells.map((c) => c.bottom)),
          }
        : null;
      let headerHit = null;
      const headerInBox = header && meet(header, client);
      const headerSeen = headerInBox && areaSeen && meet(headerInBox, areaSeen);
      if (headerSeen) {
        const hit = document.elementFromPoint(
          (headerSeen.left + headerSeen.right) / 2,
          (headerSeen.top + headerSeen.bottom) / 2,
        );
        headerHit = Boolean(hit && table.tHead.contains(hit));
      }
      const barHeight = client.bottom < boxRect.bottom ? boxRect.bottom - client.bottom : 0;
      const bar =
        box.scrollWidth > box.clientWidth + 1
          ? { left: client.left, top: client.bottom, right: client.right, bottom: client.bottom + barHeight }
          : null;
      const groups = [...box.querySelectorAll("tbody[data-index]")].map((g) => {
        const r = g.getBoundingClientRect();
        return { index: Number(g.dataset.index), top: r.top, bottom: r.bottom };
      });
      return {
        window: { width: innerWidth, height: innerHeight },
        area: {
          seen: areaSeen,
          scrollTop: area.scrollTop,
          scrollMax: area.scrollHeight - area.clientHeight,
        },
        box: {
          rect: boxRect,
          view: { ...client, top: Math.max(client.top, header?.bottom ?? client.top) },
          bar,
          scrollTop: box.scrollTop,
          scrollMax: box.scrollHeight - box.clientHeight,
          focused: box.contains(document.activeElement),
        },
        header,
        headerHit,
        rows: groups.sort((a, b) => a.index - b.index),
      };
    },
    rows,
    still,
  );
}

/** A rectangle of tableView as text, in whole pixels. */
export function rectText(r) {
  return r ? `x ${Math.round(r.left)}–${Math.round(r.right)}, y ${Math.round(r.top)}–${Math.round(r.bottom)}` : "none";
}

/**
 * What keeps the table box's bottom edge and its sideways bar (a tableView) from lying inside
 * the content area's visible rectangle, as sentences with the numbers; [] when nothing does.
 */
export function boxOnScreenProblems(view) {
  if (!view) return ["the list's table box is not drawn"];
  const seen = view.area.seen;
  if (!seen) return ["the content area is not in the window"];
  const problems = [];
  const { rect, bar } = view.box;
  if (rect.bottom > seen.bottom + 0.5) {
    problems.push(
      `the box's bottom edge is at y ${Math.round(rect.bottom)}, below the content area's visible bottom ` +
        `y ${Math.round(seen.bottom)} (window ${view.window.width} × ${view.window.height}, content area ` +
        `scrolled ${Math.round(view.area.scrollTop)} of ${Math.round(view.area.scrollMax)} px)`,
    );
  }
  const out = (r) =>
    r.left < seen.left - 0.5 || r.right > seen.right + 0.5 || r.top < seen.top - 0.5 || r.bottom > seen.bottom + 0.5;
  if (bar && out(bar)) {
    problems.push(
      `the sideways bar (${rectText(bar)}) is not wholly inside the content area's view (${rectText(seen)})`,
    );
  }
  return problems;
}

/**
 * The row groups of a tableView that show inside the box's view under the header and inside the
 * content area's view: wholly, or (`partly`) at least in part.
 */
export function rowsShown(view, partly = false) {
  const seen = view.area.seen;
  if (!seen) return [];
  const top = Math.max(view.box.view.top, seen.top);
  const bottom = Math.min(view.box.view.bottom, seen.bottom);
  return view.rows.filter((row) =>
    partly ? row.bottom > top + 0.5 && row.top < bottom - 0.5 : row.top >= top - 0.5 && row.bottom <= bottom + 0.5,
  );
}

/**
 * Scrolls the content area to its bottom (its scrollTop set to its scrollHeight, again each
 * frame, as the rows measured while drawn change it) until five frames move nothing.
 */
export function scrollAreaToBottom(driver) {
  return driver.executeScript(async () => {
    const area = document.querySelector("main#main-content");
    for (let calm = 0, frames = 0; calm < 5 && frames < 3000; frames++) {
      const before = area.scrollTop;
      area.scrollTop = area.scrollHeight;
      calm = area.scrollTop === before ? calm + 1 : 0;
      await new Promise((r) => requestAnimationFrame(r));
    }
  });
}

/**
 * How many rows the list has, read by scrolling its table box to its end by script (its
 * scrollTop set to its scrollHeight each frame until five frames move nothing): the last row
 * group's index plus one.
 */
export function rowCountAtEnd(driver, rows) {
  return driver.executeScript(async (rowSelector) => {
    const boxOf = () => document.querySelector(rowSelector)?.closest(".ui-table-box") ?? null;
    for (let calm = 0, frames = 0; calm < 5 && frames < 3000; frames++) {
      const box = boxOf();
      const before = box?.scrollTop;
      if (box) box.scrollTop = box.scrollHeight;
      calm = box && box.scrollTop === before ? calm + 1 : 0;
      await new Promise((r) => requestAnimationFrame(r));
    }
    const indexes = [...(boxOf()?.querySelectorAll("tbody[data-index]") ?? [])].map((g) => Number(g.dataset.index));
    return indexes.length ? Math.max(...indexes) + 1 : 0;
  }, rows);
}

/** The table's left edge on the screen once it has stayed put for ten frames (a keyboard scroll glides). */
export function settledTableLeft(driver, rows) {
  return driver.executeScript(async (rowSelector) => {
    let last = null;
    for (let still = 0, frames = 0; still < 10 && frames < 600; frames++) {
      const left = document.querySelector(rowSelector)?.closest("table").getBoundingClientRect().left ?? null;
      still = left === last ? still + 1 : 0;
      last = left;
      await new Promise((r) => requestAnimationFrame(r));
    }
    return last;
  }, rows);
}

/**
 * Where the list's header and its sideways scroll bar lie on the screen, as far as they are in
 * view (clipped by every box around them and by the window), with the bar's scroll figures.
 * The bar is the scroll bar of the box that scrolls the table sideways: a box holding the table,
 * or one beside it.
 */
export function listGeometry(driver, rows) {
  return driver.executeScript((rowSelector) => {
    const table = document.querySelector(rowSelector)?.closest("table");
    if (!table) return null;
    const clip = (el, rect) => {
      let { left, top, right, bottom } = rect;
      for (let a = el.parentElement; a && a !== document.documentElement; a = a.parentElement) {
        const s = getComputedStyle(a);
        const r = a.getBoundingClientRect();
        if (s.overflowX !== "visible") {
          left = Math.max(left, r.left + a.clientLeft);
          right = Math.min(right, r.left + a.clientLeft + a.clientWidth);
        }
        if (s.overflowY !== "visible") {
          top = Math.max(top, r.top + a.clientTop);
          bottom = Math.min(bottom, r.top + a.clientTop + a.clientHeight);
        }
      }
      left = Math.ceil(Math.max(left, 0));
      top = Math.ceil(Math.max(top, 0));
      right = Math.floor(Math.min(right, innerWidth));
      bottom = Math.floor(Math.min(bottom, innerHeight));
      return right > left && bottom > top ? { x: left, y: top, width: right - left, height: bottom - top } : null;
    };
    const barHeight = (el) =>
      el.offsetHeight - el.clientHeight - el.clientTop - parseFloat(getComputedStyle(el).borderBottomWidth);
    const sideways = [...document.querySelectorAll("main *")].filter((el) => {
      const { overflowX } = getComputedStyle(el);
      return (
        (overflowX === "auto" || overflowX === "scroll") &&
        el.scrollWidth > el.clientWidth + 1 &&
        (el.contains(table) || el.parentElement.contains(table))
      );
    });
    // The innermost: the smallest box.
    const scroller = sideways.sort((a, b) => a.clientWidth * a.clientHeight - b.clientWidth * b.clientHeight)[0];
    // The header's cells, not its row group: a sticky header may be its cells, held each on its own.
    const cells = [...(table.tHead?.querySelectorAll("th, td") ?? [])];
    const rects = cells.map((c) => c.getBoundingClientRect());
    const head = cells[0] && {
      el: cells[0].parentElement,
      rect: {
        left: Math.min(...rects.map((r) => r.left)),
        top: Math.min(...rects.map((r) => r.top)),
        right: Math.max(...rects.map((r) => r.right)),
        bottom: Math.max(...rects.map((r) => r.bottom)),
      },
    };
    let bar = null;
    if (scroller) {
      const r = scroller.getBoundingClientRect();
      const band = {
        left: r.left + scroller.clientLeft,
        top: r.top + scroller.clientTop + scroller.clientHeight,
        right: r.left + scroller.clientLeft + scroller.clientWidth,
        bottom: r.top + scroller.clientTop + scroller.clientHeight + barHeight(scroller),
      };
      bar = {
        height: barHeight(scroller),
        band: clip(scroller, band),
        clientWidth: scroller.clientWidth,
        scrollWidth: scroller.scrollWidth,
        scrollLeft: scroller.scrollLeft,
      };
    }
    return {
      header: head && clip(head.el, head.rect),
      bar,
      tableLeft: table.getBoundingClientRect().left,
      tableWidth: table.offsetWidth,
    };
  }, rows);
}

/** The list's last row's last control (a WebElement), or null before the rows are drawn. */
export function lastAction(driver, rows) {
  return driver.executeScript(
    (rowSelector, focusable) => {
      const last = [...document.querySelectorAll(rowSelector)].at(-1);
      return last ? ([...last.querySelectorAll(focusable)].at(-1) ?? null) : null;
    },
    rows,
    FOCUSABLE,
  );
}

/**
 * The centre of `element` when it is the element there (itself or a piece of it, as
 * document.elementFromPoint finds it) and inside the window; else null.
 */
export function centreIfOnTop(driver, element) {
  return driver.executeScript((el) => {
    const r = el.getBoundingClientRect();
    const x = r.left + r.width / 2;
    const y = r.top + r.height / 2;
    if (r.width === 0 || x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) return null;
    const hit = document.elementFromPoint(x, y);
    return hit && el.contains(hit) ? { x: Math.round(x), y: Math.round(y) } : null;
  }, element);
}

/**
 * The centre of a cell of a row in view that holds no control and is itself under that point:
 * a place to click that only puts the page's attention on the table.
 */
export function plainCellCentre(driver, rows) {
  return driver.executeScript(
    (rowSelector, focusable) => {
      for (const row of document.querySelectorAll(rowSelector)) {
        for (const cell of row.cells) {
          if (cell.querySelector(focusable) || cell.closest("a, button, label")) continue;
          const r = cell.getBoundingClientRect();
          const x = r.left + r.width / 2;
          const y = r.top + r.height / 2;
          if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) continue;
          const hit = document.elementFromPoint(x, y);
          if (hit && cell.contains(hit) && !hit.closest(focusable)) return { x: Math.round(x), y: Math.round(y) };
        }
      }
      return null;
    },
    rows,
    FOCUSABLE,
  );
}

/** Clicks at a point of the window as the mouse does (press and release there). */
export async function clickAt(driver, { x, y }) {
  await driver.actions({ async: true }).move({ x, y, origin: Origin.VIEWPORT }).press().release().perform();
}

/** Presses and releases `key` (selenium-webdriver's Key). */
export async function press(driver, key) {
  await driver.actions({ async: true }).keyDown(key).keyUp(key).perform();
}

/**
 * Presses `key` `times` times, each once the table has stopped moving from the one before: the
 * engine glides a keyboard scroll, and a press sent during the glide (a driver sends them in
 * the same instant) is partly lost, as no hand presses.
 */
export async function pressOneByOne(driver, rows, key, times) {
  for (let i = 0; i < times; i++) {
    await press(driver, key);
    await settledTableLeft(driver, rows);
  }
}

/** The name of the open dialog (its label or the text of what labels it), or null. */
export function openDialogName(driver) {
  return driver.executeScript(() => {
    const dialog = document.querySelector("[role='dialog'], [role='alertdialog'], dialog[open]");
    if (!dialog) return null;
    const by = dialog.getAttribute("aria-labelledby");
    const label = by
      ? by
          .split(/\s+/)
          .map((id) => document.getElementById(id)?.textContent ?? "")
          .join(" ")
      : (dialog.getAttribute("aria-label") ?? "");
    return label.trim();
  });
}

/**
 * Sets the page's theme and waits until its colours have finished fading (a screenshot caught
 * halfway would show neither theme) and a few frames more, so the window has painted them.
 */
export async function setTheme(driver, theme) {
  await driver.executeScript((t) => {
    if (t === "dark") document.documentElement.setAttribute("data-theme", "dark");
    else document.documentElement.removeAttribute("data-theme");
  }, theme);
  await waitInPage(driver, () =>
    document.getAnimations().every((a) => a.playState !== "running" || a.effect?.getTiming().iterations === Infinity),
  );
  await driver.executeScript(async () => {
    for (let i = 0; i < 5; i++) await new Promise((r) => requestAnimationFrame(r));
  });
}

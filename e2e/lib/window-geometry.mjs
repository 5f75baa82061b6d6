// Where a list's table and its parts lie in the program's window, read and moved in the page. A
// list is named by the selector of its rows; its table is the one those rows are in.
import { frames, inPage, scrollersAround, untilSame, untilStill } from "./window-page.mjs";

/** What a keyboard or a pointer acts on in a row. */
export const FOCUSABLE = "button, a[href], input, select, textarea";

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
  return inPage(
    driver,
    async (rowSelector, place) => {
      const tableNow = () => document.querySelector(rowSelector)?.closest("table");
      const moveTo = (box, y) => {
        const before = box.scrollTop;
        box.scrollTop = y;
        return box.scrollTop !== before;
      };
      await untilStill(() => {
        const table = tableNow();
        const inner = table && scrollersAround(table, "y")[0];
        return inner ? moveTo(inner, place === "top" ? 0 : inner.scrollHeight) : false;
      });
      // The table with what scrolls it sideways.
      const frameOf = (table) => scrollersAround(table, "x")[0] ?? table;
      let listFrame = null;
      await untilStill(() => {
        const table = tableNow();
        if (!table) return false;
        if (!listFrame?.isConnected || !listFrame.contains(table)) listFrame = frameOf(table);
        let moved = false;
        let shown = listFrame;
        for (const box of scrollersAround(table, "y")) {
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
  return inPage(
    driver,
    async (rowSelector, stillFrames) => {
      const area = document.querySelector("main#main-content");
      const boxOf = () => document.querySelector(rowSelector)?.closest(".ui-table-box") ?? null;
      await untilSame(() => {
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
      }, stillFrames);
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
  return inPage(driver, async () => {
    const area = document.querySelector("main#main-content");
    await untilStill(() => {
      const before = area.scrollTop;
      area.scrollTop = area.scrollHeight;
      return area.scrollTop !== before;
    });
  });
}

/**
 * How many rows the list has, read by scrolling its table box to its end by script (its
 * scrollTop set to its scrollHeight each frame until five frames move nothing): the last row
 * group's index plus one.
 */
export function rowCountAtEnd(driver, rows) {
  return inPage(
    driver,
    async (rowSelector) => {
      const boxOf = () => document.querySelector(rowSelector)?.closest(".ui-table-box") ?? null;
      await untilStill(() => {
        const box = boxOf();
        if (!box) return true;
        const before = box.scrollTop;
        box.scrollTop = box.scrollHeight;
        return box.scrollTop !== before;
      });
      const groups = boxOf()?.querySelectorAll("tbody[data-index]") ?? [];
      const indexes = [...groups].map((g) => Number(g.dataset.index));
      return indexes.length ? Math.max(...indexes) + 1 : 0;
    },
    rows,
  );
}

/** The table's left edge on the screen once it has stayed put for ten frames (a keyboard scroll glides). */
export function settledTableLeft(driver, rows) {
  return inPage(
    driver,
    (rowSelector) =>
      untilSame(() => document.querySelector(rowSelector)?.closest("table").getBoundingClientRect().left ?? null, 10),
    rows,
  );
}

/**
 * Where the list's header and its sideways scroll bar lie on the screen, as far as they are in
 * view (clipped by every box around them and by the window), with the bar's scroll figures.
 * The bar is the scroll bar of the innermost box around the table that scrolls it sideways.
 */
export function listGeometry(driver, rows) {
  return inPage(
    driver,
    (rowSelector) => {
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
      const scroller = scrollersAround(table, "x")[0];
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
    },
    rows,
  );
}

/**
 * How far the boxes that scroll vertically around the list's table are scrolled: the most of
 * any of them over 30 frames (a screen's scroll put back late shows), or null before its rows
 * are drawn.
 */
export function scrolledAround(driver, rows) {
  return inPage(
    driver,
    async (rowSelector) => {
      let most = null;
      for (let frame = 0; frame < 30; frame++) {
        const table = document.querySelector(rowSelector)?.closest("table");
        if (!table) return null;
        for (const box of scrollersAround(table, "y", false)) most = Math.max(most ?? 0, box.scrollTop);
        await frames(1);
      }
      return most;
    },
    rows,
  );
}

/** The list's last row's last control (a WebElement), or null before the rows are drawn. */
export function lastAction(driver, rows) {
  return inPage(
    driver,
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
  return inPage(
    driver,
    (el) => {
      const r = el.getBoundingClientRect();
      const x = r.left + r.width / 2;
      const y = r.top + r.height / 2;
      if (r.width === 0 || x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) return null;
      const hit = document.elementFromPoint(x, y);
      return hit && el.contains(hit) ? { x: Math.round(x), y: Math.round(y) } : null;
    },
    element,
  );
}

/**
 * The centre of a cell of a row in view that holds no control and is itself under that point:
 * a place to click that only puts the page's attention on the table.
 */
export function plainCellCentre(driver, rows) {
  return inPage(
    driver,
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

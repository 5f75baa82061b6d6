// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { useBulkSelection } from "@/shared/lib/form";
import { BulkActionBar } from "./BulkActionBar";
import { DataTable } from "./DataTable";
import { ListCard } from "./ListCard";
import { RowAction, RowActions, RowActionsHead } from "./RowActions";

// jsdom lays nothing out. The table's box reports a view of `layout.view` px, rows keep the
// table's 41 px estimate (so about ten rows are in view), and the header and the pinned action
// column measure what `layout` says; the content area around the box is `layout.area` high.
const ROW = 41;
const layout = { view: 400, area: 600, head: 0, pinned: 0 };
const sizes = Object.getOwnPropertyDescriptors(HTMLElement.prototype);
beforeAll(() => {
  Object.defineProperties(HTMLElement.prototype, {
    clientHeight: {
      configurable: true,
      get(this: HTMLElement) {
        if (this.classList.contains("ui-table-box")) return layout.view;
        return this.dataset.area === undefined ? 0 : layout.area;
      },
    },
    clientWidth: {
      configurable: true,
      get(this: HTMLElement) {
        return this.classList.contains("ui-table-box") ? 800 : 0;
      },
    },
    offsetHeight: {
      configurable: true,
      get(this: HTMLElement) {
        return this.tagName === "THEAD" ? layout.head : 0;
      },
    },
    offsetWidth: {
      configurable: true,
      get(this: HTMLElement) {
        return this.classList.contains("ui-row-actions") ? layout.pinned : 0;
      },
    },
  });
});
afterAll(() => {
  // Sizes jsdom keeps on Element's prototype come back from there once these are gone.
  for (const key of ["clientHeight", "clientWidth", "offsetHeight", "offsetWidth"] as const) {
    const own = sizes[key];
    if (own) Object.defineProperty(HTMLElement.prototype, key, own);
    else Reflect.deleteProperty(HTMLElement.prototype, key);
  }
});
beforeEach(() => Object.assign(layout, { view: 400, area: 600, head: 0, pinned: 0 }));
afterEach(cleanup);

interface Lot {
  id: string;
  name: string;
}
const lots = (n: number): Lot[] => Array.from({ length: n }, (_, i) => ({ id: `L${i}`, name: `Lot ${i}` }));

function Lots({ rows, actions = false }: { rows: Lot[]; actions?: boolean }) {
  const selection = useBulkSelection();
  const ids = rows.map((r) => r.id);
  return (
    <div data-area="" style={{ overflowY: "auto", padding: "24px 24px 16px" }}>
      <DataTable
        aria-label="Lots"
        head={
          <tr>
            <th>
              <input
                type="checkbox"
                aria-label="Pilih semua"
                checked={ids.length > 0 && ids.every((id) => selection.isSelected(id))}
                onChange={() => selection.toggleAll(ids)}
              />
            </th>
            <th>Nama</th>
            {actions && <RowActionsHead />}
          </tr>
        }
        rows={rows}
        rowKey={(r) => r.id}
        renderRow={(r) => (
          <tr data-lot-id={r.id}>
            <td>
              <input
                type="checkbox"
                aria-label={`Pilih ${r.name}`}
                checked={selection.isSelected(r.id)}
                onChange={() => selection.toggle(r.id)}
              />
            </td>
            <td>
              <a href={`#${r.id}`}>{r.name}</a>
            </td>
            {actions && (
              <RowActions>
                <RowAction label={`Hapus ${r.name}`} icon="x" danger />
              </RowActions>
            )}
          </tr>
        )}
      />
      <BulkActionBar count={selection.count} onClear={selection.clear} />
    </div>
  );
}

const box = () => document.querySelector<HTMLElement>(".ui-table-box")!;
const drawn = () => Array.from(document.querySelectorAll<HTMLElement>("tr[data-lot-id]"), (tr) => tr.dataset.lotId!);
/** The room kept for the rows not drawn: above the table, between drawn rows, below it. */
function room() {
  const wrap = document.querySelector<HTMLElement>(".ui-table-wrap")!;
  const gaps = Array.from(document.querySelectorAll<HTMLElement>(".ui-table__gap td"), (td) =>
    parseFloat(td.style.height),
  );
  return { above: parseFloat(wrap.style.paddingTop || "0"), gaps, below: parseFloat(wrap.style.paddingBottom || "0") };
}
// jsdom keeps no scroll position of its own.
function scrollTo(top: number) {
  act(() => {
    Object.defineProperty(box(), "scrollHeight", { configurable: true, value: 100_000_000 });
    Object.defineProperty(box(), "scrollTop", { configurable: true, writable: true, value: top });
    fireEvent.scroll(box());
  });
}

describe("DataTable draws only the rows near the view of its box", () => {
  it.each([
    { name: "an empty list draws the header alone", n: 0, top: 0, first: undefined, last: undefined, above: 0 },
    { name: "fewer rows than the view draws them all", n: 3, top: 0, first: "L0", last: "L2", above: 0 },
    {
      name: "a long list at the top draws the first screenful and a margin",
      n: 10_000,
      top: 0,
      first: "L0",
      last: "L17",
      above: 0,
    },
    {
      name: "scrolled to the end draws the last rows",
      n: 10_000,
      top: 10_000 * ROW - 400,
      first: "L9982",
      last: "L9999",
      above: 9982 * ROW,
    },
    {
      name: "scrolled to the middle leaves room above and below",
      n: 10_000,
      top: 5000 * ROW,
      first: "L4992",
      last: "L5017",
      above: 4992 * ROW,
    },
    // Before it is laid out the box has no height: the whole list's room is kept, so the box can
    // be scrolled back to where it was left from its first frame.
    { name: "a box not laid out yet keeps the whole list's room", n: 10_000, view: 0, top: 0, above: 0 },
  ])("$name", ({ n, top, first, last, above, view }) => {
    if (view !== undefined) layout.view = view;
    render(<Lots rows={lots(n)} />);
    if (top > 0) scrollTo(top);
    const ids = drawn();
    expect(ids[0]).toBe(first);
    expect(ids.at(-1)).toBe(last);
    expect(ids.length).toBeLessThanOrEqual(30);
    expect(screen.getAllByRole("columnheader")).toHaveLength(2);
    // The drawn rows and the room kept for the others add up to the whole list's height.
    const r = room();
    expect(r.above).toBe(above);
    expect(r.gaps).toEqual([]);
    expect(r.above + ids.length * ROW + r.below).toBe(n * ROW);
  });

  it("starts the rows under the header, which stays inside the box", () => {
    layout.head = 37;
    render(<Lots rows={lots(10_000)} />);
    // At the top the header takes room in the view: one row fewer than without it.
    expect(drawn().at(-1)).toBe("L16");
    scrollTo(37 + 5000 * ROW);
    expect(drawn()[0]).toBe("L4992");
    const r = room();
    expect(r.above).toBe(4992 * ROW);
    expect(r.above + drawn().length * ROW + r.below).toBe(10_000 * ROW);
  });

  it("follows the list when a filter shortens it while scrolled down", () => {
    const { rerender } = render(<Lots rows={lots(10_000)} />);
    scrollTo(9000 * ROW);
    expect(drawn()).toContain("L9000");
    rerender(<Lots rows={lots(5)} />);
    scrollTo(0);
    expect(drawn()).toEqual(["L0", "L1", "L2", "L3", "L4"]);
  });
});

describe("DataTable's box", () => {
  // The content area is 600 px high with 24 + 16 px of padding: a 560 px view.
  it.each([
    { name: "is at most as tall as the content area's view", area: 600, head: 37, max: 560 },
    { name: "keeps eight rows under the header in a short view", area: 200, head: 37, max: 37 + 8 * ROW + 8 },
  ])("$name", ({ area, head, max }) => {
    Object.assign(layout, { area, head });
    render(<Lots rows={lots(10_000)} />);
    expect(box().style.maxHeight).toBe(`${max}px`);
  });

  it("keeps a cell brought into view clear of the sticky header and the pinned actions", () => {
    Object.assign(layout, { head: 37, pinned: 64 });
    const { unmount } = render(<Lots rows={lots(50)} actions />);
    expect(box().style.scrollPaddingTop).toBe("37px");
    expect(box().style.scrollPaddingRight).toBe("64px");
    unmount();
    // Without a pinned column nothing is kept at the right.
    render(<Lots rows={lots(50)} />);
    expect(box().style.scrollPaddingRight).toBe("");
  });

  it("is a named region the keyboard can reach and scroll, for lists and fixed tables alike", () => {
    render(
      <>
        <Lots rows={lots(3)} />
        <DataTable aria-label="Checklist">
          <tbody>
            <tr>
              <td>Suhu</td>
            </tr>
          </tbody>
        </DataTable>
      </>,
    );
    for (const name of ["Lots", "Checklist"]) {
      const region = screen.getByRole("region", { name });
      expect(region.tabIndex).toBe(0);
      expect(within(region).getByRole("table", { name })).toBeTruthy();
    }
  });
});

describe("DataTable keeps selection and focus for rows out of view", () => {
  it("select-all selects every row of the list, drawn or not, and a row's mark survives scrolling", () => {
    render(<Lots rows={lots(2000)} />);
    fireEvent.click(screen.getByRole("checkbox", { name: "Pilih semua" }));
    const bar = screen.getByRole("toolbar", { name: "Aksi bulk pada item terpilih" });
    expect(within(bar).getByText("2000")).toBeTruthy();

    fireEvent.click(screen.getByRole("checkbox", { name: "Pilih Lot 3" }));
    expect(within(bar).getByText("1999")).toBeTruthy();
    scrollTo(1500 * ROW);
    expect(screen.queryByRole("checkbox", { name: "Pilih Lot 3" })).toBeNull();
    expect((screen.getByRole("checkbox", { name: "Pilih Lot 1500" }) as HTMLInputElement).checked).toBe(true);
    scrollTo(0);
    expect((screen.getByRole("checkbox", { name: "Pilih Lot 3" }) as HTMLInputElement).checked).toBe(false);
  });

  it("keeps the focused row drawn while it is scrolled out, and the focus on it when it returns", () => {
    render(<Lots rows={lots(2000)} />);
    const link = screen.getByRole("link", { name: "Lot 4" });
    act(() => link.focus());
    scrollTo(1200 * ROW);
    expect(drawn()).toContain("L1200");
    expect(drawn()).toContain("L4");
    expect(document.activeElement).toBe(link);
    // The kept row sits in its own place: the rows in view stay where the scroll put them.
    const r = room();
    expect(r.above).toBe(4 * ROW);
    expect(r.gaps).toEqual([(1192 - 5) * ROW]);
    expect(r.above + drawn().length * ROW + r.gaps[0]! + r.below).toBe(2000 * ROW);
    scrollTo(0);
    expect(document.activeElement).toBe(link);

    // Once the focus leaves the table, the row goes with the others.
    const outside = document.createElement("button");
    document.body.appendChild(outside);
    act(() => outside.focus());
    scrollTo(1200 * ROW);
    expect(drawn()).not.toContain("L4");
    outside.remove();
  });
});

describe("DataTable's keys and end", () => {
  const END = 10_000 * ROW - 400;
  function atHeight(height: number) {
    Object.defineProperty(box(), "scrollHeight", { configurable: true, value: height });
  }
  function setTop(top: number) {
    Object.defineProperty(box(), "scrollTop", { configurable: true, writable: true, value: top });
  }

  it.each([
    { name: "End goes to the last row", key: "End", from: 0, to: END },
    { name: "Ctrl+End too", key: "End", ctrl: true, from: 0, to: END },
    { name: "Home goes to the first row", key: "Home", from: 5000 * ROW, to: 0 },
    { name: "Ctrl+Home too", key: "Home", ctrl: true, from: 5000 * ROW, to: 0 },
    { name: "End from a row's checkbox moves the box as well", key: "End", from: 0, to: END, on: "Pilih Lot 0" },
    { name: "Shift+End is left to the browser", key: "End", shift: true, from: 0, to: 0 },
  ])("$name", ({ key, ctrl = false, shift = false, from, to, on }) => {
    render(<Lots rows={lots(10_000)} />);
    atHeight(10_000 * ROW);
    setTop(from);
    const target = on ? screen.getByRole("checkbox", { name: on }) : box();
    act(() => {
      fireEvent.keyDown(target, { key, ctrlKey: ctrl, shiftKey: shift });
    });
    expect(box().scrollTop).toBe(to);
  });

  it("leaves Home and End to a text field inside the table", () => {
    render(
      <DataTable
        aria-label="Catatan"
        head={
          <tr>
            <th>Catatan</th>
          </tr>
        }
        rows={lots(100)}
        rowKey={(r) => r.id}
        renderRow={(r) => (
          <tr>
            <td>
              <input aria-label={`Catatan ${r.name}`} defaultValue={r.name} />
            </td>
          </tr>
        )}
      />,
    );
    atHeight(100 * ROW);
    setTop(0);
    fireEvent.keyDown(screen.getByRole("textbox", { name: "Catatan Lot 0" }), { key: "End" });
    expect(box().scrollTop).toBe(0);
  });

  it("stays at the end while the rows there turn out taller than estimated, and not once scrolled up", () => {
    const { rerender } = render(<Lots rows={lots(10_000)} />);
    const scrolled = (top: number) =>
      act(() => {
        atHeight(10_000 * ROW);
        setTop(top);
        fireEvent.scroll(box());
      });
    scrolled(END);
    atHeight(10_000 * ROW + 120);
    rerender(<Lots rows={lots(10_000)} />);
    expect(box().scrollTop).toBe(END + 120);

    scrolled(END - 2000);
    atHeight(10_000 * ROW + 300);
    rerender(<Lots rows={lots(10_000)} />);
    expect(box().scrollTop).toBe(END - 2000);
  });

  it("keeps the end under a dragged thumb that the engine places by the list's length before it grew", () => {
    render(<Lots rows={lots(10_000)} />);
    const scrolled = (top: number, height: number) =>
      act(() => {
        atHeight(height);
        setTop(top);
        fireEvent.scroll(box());
      });
    fireEvent.pointerDown(box());
    scrolled(END, 10_000 * ROW);
    // Rows at the end turn out taller; the drag then writes the end it knew.
    scrolled(END, 10_000 * ROW + 150);
    expect(box().scrollTop).toBe(END + 150);
    scrolled(END + 60, 10_000 * ROW + 150);
    expect(box().scrollTop).toBe(END + 150);
    // Dragged up past where it first reached the end: let go.
    scrolled(END - 500, 10_000 * ROW + 150);
    expect(box().scrollTop).toBe(END - 500);
    // Without a drag, a place short of the end is a move up.
    fireEvent.pointerUp(window);
    scrolled(END + 150, 10_000 * ROW + 150);
    scrolled(END + 100, 10_000 * ROW + 150);
    expect(box().scrollTop).toBe(END + 100);
  });

  it("marks the box while the table goes on further right than it shows", () => {
    render(<Lots rows={lots(50)} actions />);
    const b = box();
    Object.defineProperty(b, "scrollWidth", { configurable: true, value: 1200 });
    setTop(0);
    for (const [left, more] of [
      [100, true],
      [400, false],
      [399.5, false],
      [0, true],
    ] as const) {
      Object.defineProperty(b, "scrollLeft", { configurable: true, writable: true, value: left });
      fireEvent.scroll(b);
      expect(b.hasAttribute("data-more-right"), `scrolled ${left} px`).toBe(more);
    }
  });
});

describe("A list's card", () => {
  // The content area's view is 560 px (600 less its padding); what else the page holds is `others`.
  const rects = Object.getOwnPropertyDescriptor(Element.prototype, "getBoundingClientRect")!;
  let others = 0;
  beforeAll(() => {
    Object.defineProperty(Element.prototype, "getBoundingClientRect", {
      configurable: true,
      value(this: HTMLElement) {
        const boxHeight = (el: Element | null) => parseFloat((el as HTMLElement | null)?.style.maxHeight || "0");
        let height = 0;
        if (this.classList.contains("ui-table-box")) height = boxHeight(this);
        else if (this.dataset.content !== undefined) height = others + boxHeight(this.querySelector(".ui-table-box"));
        return { x: 0, y: 0, top: 0, left: 0, right: 0, bottom: height, width: 0, height, toJSON: () => ({}) };
      },
    });
  });
  afterAll(() => Object.defineProperty(Element.prototype, "getBoundingClientRect", rects));

  it.each([
    { name: "gives its table the view's height that the rest of the page leaves", others: 250, max: 310 },
    { name: "keeps four rows under the header when the rest leaves fewer", others: 500, max: 37 + 4 * ROW + 8 },
  ])("$name", ({ others: rest, max }) => {
    others = rest;
    layout.head = 37;
    render(
      <div data-area="" style={{ overflowY: "auto", padding: "24px 24px 16px" }}>
        <div data-content="">
          <ListCard title="Daftar" tools={<span>10000 lot</span>}>
            <DataTable
              aria-label="Lots"
              head={
                <tr>
                  <th>Nama</th>
                </tr>
              }
              rows={lots(10_000)}
              rowKey={(r) => r.id}
              renderRow={(r) => (
                <tr>
                  <td>{r.name}</td>
                </tr>
              )}
            />
          </ListCard>
        </div>
      </div>,
    );
    expect(screen.getByRole("heading", { name: "Daftar" })).toBeTruthy();
    expect(box().style.maxHeight).toBe(`${max}px`);
  });

  it("draws its list's failure, loading and empty states in place of the table, and its footer in each", () => {
    const frame = {
      errorTitle: "Gagal memuat lot",
      empty: { title: "Belum ada lot" },
      noMatch: { title: "Tidak ada hasil" },
    };
    const states = [
      { state: { loading: false, error: new Error("disk penuh"), total: 0, shown: 0 }, shows: "disk penuh" },
      { state: { loading: true, total: 0, shown: 0, skeleton: <p>memuat</p> }, shows: "memuat" },
      { state: { loading: false, total: 0, shown: 0 }, shows: "Belum ada lot" },
      { state: { loading: false, total: 3, shown: 0 }, shows: "Tidak ada hasil" },
    ];
    for (const { state, shows } of states) {
      render(
        <ListCard frame={{ ...frame, ...state }} footer={<p>3 kategori</p>}>
          <Lots rows={lots(3)} />
        </ListCard>,
      );
      expect(screen.getByText(shows)).toBeTruthy();
      expect(screen.getByText("3 kategori")).toBeTruthy();
      expect(screen.queryByRole("table")).toBeNull();
      cleanup();
    }
  });
});

// @vitest-environment jsdom
import type { ReactNode } from "react";
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { useBulkSelection } from "@/shared/lib/form";
import { BulkActionBar } from "../BulkActionBar";
import { DataTable } from "./DataTable";
import { ListCard } from "../ListCard";
import { RowAction, RowActions, RowActionsHead } from "../RowActions";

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
  // Its height is layout's (at most the content area's view, see the styles); its floor is set here.
  it.each([
    { name: "keeps eight rows under the header", card: false, floor: 37 + 8 * ROW + 8 },
    { name: "keeps four rows under the header in a list's card", card: true, floor: 37 + 4 * ROW + 8 },
  ])("$name", ({ card, floor }) => {
    layout.head = 37;
    render(card ? <ListCard title="Daftar">{<Lots rows={lots(10_000)} />}</ListCard> : <Lots rows={lots(10_000)} />);
    expect(box().style.getPropertyValue("--ui-box-floor")).toBe(`${floor}px`);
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

  /** The box scrolled to `top` with `height` px to scroll, as the engine reports it. */
  const scrolled = (top: number, height = 10_000 * ROW) =>
    act(() => {
      atHeight(height);
      setTop(top);
      fireEvent.scroll(box());
    });
  /** The list grew (rows at its end measured) without a scroll: the box is drawn again. */
  const grown = (height: number, rerender: (ui: ReactNode) => void) => {
    atHeight(height);
    rerender(<Lots rows={lots(10_000)} />);
  };

  it("holds the end while the rows there turn out taller, until the user moves up", () => {
    const { rerender } = render(<Lots rows={lots(10_000)} />);
    scrolled(END);
    grown(10_000 * ROW + 120, rerender);
    expect(box().scrollTop).toBe(END + 120);
    // On a busy machine the list grows before the scroll that brought it to the end is heard:
    // the place the engine wrote is the end the box had then.
    scrolled(END + 120, 10_000 * ROW + 300);
    expect(box().scrollTop).toBe(END + 300);
    // A place short of the end that no input of the user's asked for is written over.
    scrolled(END + 100, 10_000 * ROW + 300);
    expect(box().scrollTop).toBe(END + 300);

    fireEvent.wheel(box(), { deltaY: -100 });
    scrolled(END + 200, 10_000 * ROW + 300);
    grown(10_000 * ROW + 500, rerender);
    expect(box().scrollTop).toBe(END + 200);
  });

  it.each([
    { name: "Arrow Up", key: "ArrowUp" },
    { name: "Page Up", key: "PageUp" },
    { name: "Shift+Space", key: " ", shift: true },
  ])("lets go of the end on $name", ({ key, shift = false }) => {
    const { rerender } = render(<Lots rows={lots(10_000)} />);
    scrolled(END);
    fireEvent.keyDown(box(), { key, shiftKey: shift });
    scrolled(END - 41);
    grown(10_000 * ROW + 120, rerender);
    expect(box().scrollTop).toBe(END - 41);
  });

  it("keeps the end under a dragged thumb that the engine places by the list's length before it grew", () => {
    const { rerender } = render(<Lots rows={lots(10_000)} />);
    fireEvent.pointerDown(box());
    scrolled(END / 2);
    scrolled(END);
    // Rows at the end turn out taller; the drag then writes the end it knew.
    grown(10_000 * ROW + 150, rerender);
    expect(box().scrollTop).toBe(END + 150);
    scrolled(END, 10_000 * ROW + 150);
    expect(box().scrollTop).toBe(END + 150);
    // Dragged up, to no end the box had: let go, and still free once the pointer is up.
    scrolled(END - 500, 10_000 * ROW + 150);
    expect(box().scrollTop).toBe(END - 500);
    fireEvent.pointerUp(window);
    grown(10_000 * ROW + 200, rerender);
    expect(box().scrollTop).toBe(END - 500);
    // Let go at the bottom: held from then on.
    fireEvent.pointerDown(box());
    scrolled(END + 200, 10_000 * ROW + 200);
    fireEvent.pointerUp(window);
    grown(10_000 * ROW + 260, rerender);
    expect(box().scrollTop).toBe(END + 260);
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
  // Layout grows the card into what the page leaves it; the table caps it at its height with the
  // whole list, so a short list hugs its rows. Here the card is 500 px and the box shows 300.
  const rects = Object.getOwnPropertyDescriptor(Element.prototype, "getBoundingClientRect")!;
  beforeAll(() => {
    Object.defineProperty(Element.prototype, "getBoundingClientRect", {
      configurable: true,
      value(this: HTMLElement) {
        let height = 0;
        if (this.classList.contains("ui-list-card")) height = 500;
        else if (this.classList.contains("ui-table-wrap")) {
          const room = (parseFloat(this.style.paddingTop) || 0) + (parseFloat(this.style.paddingBottom) || 0);
          height = room + this.querySelectorAll(":scope > table tr").length * ROW;
        }
        return { x: 0, y: 0, top: 0, left: 0, right: 0, bottom: height, width: 0, height, toJSON: () => ({}) };
      },
    });
  });
  afterAll(() => Object.defineProperty(Element.prototype, "getBoundingClientRect", rects));

  it.each([
    { name: "a short list caps the card at its rows", n: 3, cap: 500 - 300 + 4 * ROW },
    { name: "a long one leaves the card to the page", n: 40, cap: 500 - 300 + 41 * ROW },
  ])("$name", ({ n, cap }) => {
    layout.view = 300;
    const shown = (total: number) => (
      <ListCard
        title="Daftar"
        tools={<span>lot</span>}
        frame={{ loading: false, errorTitle: "Gagal", total, shown: total, empty: { title: "Belum ada lot" } }}
      >
        <DataTable
          aria-label="Lots"
          head={
            <tr>
              <th>Nama</th>
            </tr>
          }
          rows={lots(total)}
          rowKey={(r) => r.id}
          renderRow={(r) => (
            <tr>
              <td>{r.name}</td>
            </tr>
          )}
        />
      </ListCard>
    );
    const { rerender } = render(shown(n));
    const card = document.querySelector<HTMLElement>(".ui-list-card")!;
    expect(card.classList.contains("ui-list-card--fill")).toBe(true);
    expect(card.style.maxHeight).toBe(`${cap}px`);
    // Once no table fills it (the empty state), the card is as tall as what it holds.
    rerender(shown(0));
    expect(screen.getByText("Belum ada lot")).toBeTruthy();
    expect(card.classList.contains("ui-list-card--fill")).toBe(false);
    expect(card.style.maxHeight).toBe("");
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

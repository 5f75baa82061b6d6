// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { useBulkSelection } from "@/shared/lib/form";
import { BulkActionBar } from "./BulkActionBar";
import { DataTable } from "./DataTable";

// jsdom lays nothing out: the scrolling area reports a 400 px high view and rows keep the
// table's 41 px estimate, so about ten rows are in view.
const VIEW = 400;
const ROW = 41;
const rect = Element.prototype.getBoundingClientRect;
beforeAll(() => {
  Object.defineProperty(HTMLElement.prototype, "clientHeight", {
    configurable: true,
    get(this: HTMLElement) {
      return this.dataset.scroller === undefined ? 0 : VIEW;
    },
  });
  Object.defineProperty(HTMLElement.prototype, "clientWidth", {
    configurable: true,
    get(this: HTMLElement) {
      return this.dataset.scroller === undefined ? 0 : 800;
    },
  });
  // The table's box moves up as the area scrolls.
  Element.prototype.getBoundingClientRect = function (this: Element) {
    const r = rect.call(this);
    if (!this.classList.contains("ui-table-wrap")) return r;
    const top = -(document.querySelector<HTMLElement>("[data-scroller]")?.scrollTop ?? 0);
    return { x: 0, y: top, top, bottom: top, left: 0, right: 0, width: 0, height: 0 } as DOMRect;
  };
});
afterAll(() => {
  Element.prototype.getBoundingClientRect = rect;
  // The element's own sizes come back from Element's prototype.
  Reflect.deleteProperty(HTMLElement.prototype, "clientHeight");
  Reflect.deleteProperty(HTMLElement.prototype, "clientWidth");
});
afterEach(cleanup);

interface Lot {
  id: string;
  name: string;
}
const lots = (n: number): Lot[] => Array.from({ length: n }, (_, i) => ({ id: `L${i}`, name: `Lot ${i}` }));

function Lots({ rows }: { rows: Lot[] }) {
  const selection = useBulkSelection();
  const ids = rows.map((r) => r.id);
  return (
    <div data-scroller="" style={{ overflowY: "auto" }}>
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
          </tr>
        )}
      />
      <BulkActionBar count={selection.count} onClear={selection.clear} />
    </div>
  );
}

const scroller = () => document.querySelector<HTMLElement>("[data-scroller]")!;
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
    Object.defineProperty(scroller(), "scrollHeight", { configurable: true, value: 100_000_000 });
    Object.defineProperty(scroller(), "scrollTop", { configurable: true, writable: true, value: top });
    fireEvent.scroll(scroller());
  });
}

describe("DataTable draws only the rows near the view", () => {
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
      top: 10_000 * ROW - VIEW,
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
  ])("$name", ({ n, top, first, last, above }) => {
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

  it("follows the list when a filter shortens it while scrolled down", () => {
    const { rerender } = render(<Lots rows={lots(10_000)} />);
    scrollTo(9000 * ROW);
    expect(drawn()).toContain("L9000");
    rerender(<Lots rows={lots(5)} />);
    scrollTo(0);
    expect(drawn()).toEqual(["L0", "L1", "L2", "L3", "L4"]);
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

  it("draws every row when no scrolling area holds it", () => {
    render(
      <DataTable
        head={
          <tr>
            <th>Nama</th>
          </tr>
        }
        rows={lots(120)}
        rowKey={(r) => r.id}
        renderRow={(r) => (
          <tr data-lot-id={r.id}>
            <td>{r.name}</td>
          </tr>
        )}
      />,
    );
    expect(drawn()).toHaveLength(120);
  });
});

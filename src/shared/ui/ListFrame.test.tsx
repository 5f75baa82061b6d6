// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { ListFrame, type ListStates } from "./ListFrame";
import { ListSkeleton } from "./ListSkeleton";

afterEach(cleanup);

const lists = {
  loading: false,
  total: 3,
  shown: 3,
  empty: { title: "Belum ada batch stok aktif", action: <button type="button">Tambah Batch Pertama</button> },
  noMatch: { title: "Tidak ada hasil", action: <button type="button">Reset pencarian</button> },
};
const here = { ...lists, errorTitle: "Gagal memuat stok" };
const failed = new Error("disk I/O error");

describe("ListFrame", () => {
  test.each<[string, ListStates, string[], "alert" | "busy" | null]>([
    ["a failure, even with rows loaded", { ...here, error: failed }, ["Gagal memuat stok", "disk I/O error"], "alert"],
    [
      "a failure while still loading",
      { ...here, loading: true, error: "ditolak" },
      ["Gagal memuat stok", "ditolak"],
      "alert",
    ],
    ["loading", { ...here, loading: true, total: 0, shown: 0 }, [], "busy"],
    ["nothing stored", { ...here, total: 0, shown: 0 }, ["Belum ada batch stok aktif", "Tambah Batch Pertama"], null],
    ["search hides every row", { ...here, total: 3, shown: 0 }, ["Tidak ada hasil", "Reset pencarian"], null],
    [
      "every row hidden in a list without its own no-match state",
      { ...here, total: 3, shown: 0, noMatch: undefined },
      ["Belum ada batch stok aktif"],
      null,
    ],
    ["rows shown", here, ["ROWS"], null],
    // The screen draws the card above; the frame draws what stands under it, and no card.
    [
      "a failure told above, the list as if it came back empty",
      { ...lists, errorAbove: "empty", error: failed, loading: true, total: 0, shown: 0 },
      ["Belum ada batch stok aktif"],
      null,
    ],
    [
      "a failure told above, the rows a list has without the read",
      { ...lists, errorAbove: "empty", error: failed, total: 9, shown: 9 },
      ["ROWS"],
      null,
    ],
    [
      "a failure told above, only the card's bar",
      { ...lists, errorAbove: "bar", error: failed, loading: true },
      [],
      null,
    ],
    ["told above, while nothing failed", { ...lists, errorAbove: "bar", error: null, loading: true }, [], "busy"],
  ])("%s", (_, states, texts, marker) => {
    const { container } = render(
      <ListFrame {...states}>
        <p>ROWS</p>
      </ListFrame>,
    );
    for (const t of texts) expect(screen.getByText(t)).toBeTruthy();
    if (!texts.includes("ROWS")) expect(screen.queryByText("ROWS")).toBeNull();
    if (texts.length === 0 && marker === null) expect(container.innerHTML).toBe("");
    expect(screen.queryByRole("alert") !== null).toBe(marker === "alert");
    expect(container.querySelector('[aria-busy="true"]') !== null).toBe(marker === "busy");
  });

  test("its loading rows: none when asked for none, else the list's own; the card frame wraps the empty state", () => {
    const none = render(
      <ListFrame {...here} loading skeleton={null} total={0} shown={0}>
        x
      </ListFrame>,
    );
    expect(none.container.innerHTML).toBe("");
    none.unmount();
    const table = render(
      <ListFrame
        {...here}
        loading
        total={0}
        shown={0}
        skeleton={
          <ListSkeleton
            label="Daftar lot"
            head={
              <tr>
                <th>Bahan</th>
                <th>Stok</th>
              </tr>
            }
            widths={[120, 60]}
            rows={3}
          />
        }
      >
        x
      </ListFrame>,
    );
    const busy = table.getByRole("table", { name: "Daftar lot" });
    expect(busy.getAttribute("aria-busy")).toBe("true");
    expect(busy.querySelectorAll("thead th")).toHaveLength(2);
    expect(busy.querySelectorAll("tbody tr")).toHaveLength(3);
    expect(busy.querySelectorAll("tbody tr:first-child .skeleton")).toHaveLength(2);
    table.unmount();
    const empty = render(
      <ListFrame {...here} frame="card" total={0} shown={0}>
        x
      </ListFrame>,
    );
    expect(empty.container.querySelector(".ui-card .ui-empty")).not.toBeNull();
  });
});

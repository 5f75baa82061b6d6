// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { ListFrame, type ListFrameProps } from "./ListFrame";

afterEach(cleanup);

const base: Omit<ListFrameProps, "children"> = {
  loading: false,
  errorTitle: "Gagal memuat stok",
  total: 3,
  shown: 3,
  empty: { title: "Belum ada batch stok aktif", action: <button type="button">Tambah Batch Pertama</button> },
  noMatch: { title: "Tidak ada hasil", action: <button type="button">Reset pencarian</button> },
};

describe("ListFrame", () => {
  test.each([
    [
      "a failure, even with rows loaded",
      { error: new Error("disk I/O error") },
      ["Gagal memuat stok", "disk I/O error"],
      "alert",
    ],
    ["a failure while still loading", { loading: true, error: "ditolak" }, ["Gagal memuat stok", "ditolak"], "alert"],
    ["loading", { loading: true, total: 0, shown: 0 }, [], "busy"],
    ["nothing stored", { total: 0, shown: 0 }, ["Belum ada batch stok aktif", "Tambah Batch Pertama"], null],
    ["search hides every row", { total: 3, shown: 0 }, ["Tidak ada hasil", "Reset pencarian"], null],
    [
      "every row hidden in a list without its own no-match state",
      { total: 3, shown: 0, noMatch: undefined },
      ["Belum ada batch stok aktif"],
      null,
    ],
    ["rows shown", {}, ["ROWS"], null],
  ] as const)("%s", (_, over, texts, marker) => {
    const { container } = render(
      <ListFrame {...base} {...over}>
        <p>ROWS</p>
      </ListFrame>,
    );
    for (const t of texts) expect(screen.getByText(t)).toBeTruthy();
    if (!texts.includes("ROWS" as never)) expect(screen.queryByText("ROWS")).toBeNull();
    expect(screen.queryByRole("alert") !== null).toBe(marker === "alert");
    expect(container.querySelector('[aria-busy="true"]') !== null).toBe(marker === "busy");
  });

  test("no skeleton rows when asked for none; the card frame wraps the empty state", () => {
    const loading = render(
      <ListFrame {...base} loading skeletonRows={0} total={0} shown={0}>
        x
      </ListFrame>,
    );
    expect(loading.container.innerHTML).toBe("");
    loading.unmount();
    const empty = render(
      <ListFrame {...base} frame="card" total={0} shown={0}>
        x
      </ListFrame>,
    );
    expect(empty.container.querySelector(".ui-card .ui-empty")).not.toBeNull();
  });
});

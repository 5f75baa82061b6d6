// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useConfirmDelete, type ConfirmDeleteOptions } from "./ConfirmDelete";
import { useToastStore } from "./toast";

interface School {
  id: string;
  name: string;
}
const SCHOOLS: School[] = [
  { id: "S1", name: "SDN 1 Aceh" },
  { id: "S2", name: "SDN 2 Aceh" },
];

type Options = Partial<ConfirmDeleteOptions<School>>;

function SchoolList({ options }: { options: Options }) {
  const removal = useConfirmDelete<School>({
    remove: async () => undefined,
    title: "Hapus Sekolah",
    description: (s) => `Yakin hapus ${s.name}?`,
    confirmLabel: "Ya, Hapus",
    deleted: (s) => `${s.name} dihapus`,
    ...options,
  });
  return (
    <>
      {SCHOOLS.map((s) => (
        <button key={s.id} onClick={() => removal.ask(s)}>{`Hapus ${s.name}`}</button>
      ))}
      {removal.dialog}
    </>
  );
}

const toasts = () => useToastStore.getState().toasts.map((t) => [t.variant, t.message]);
const dialog = () => screen.queryByRole("dialog", { name: "Hapus Sekolah" });

async function askAndAnswer(name: string, answer: "Ya, Hapus" | "Batal") {
  fireEvent.click(screen.getByRole("button", { name: `Hapus ${name}` }));
  expect(dialog()).not.toBeNull();
  await act(async () => {
    fireEvent.click(screen.getByRole("button", { name: answer }));
  });
}

beforeEach(() => useToastStore.setState({ toasts: [], hosts: [] }));
afterEach(cleanup);

describe("useConfirmDelete", () => {
  it("deletes the record the row asked about once confirmed, says so and closes", async () => {
    const remove = vi.fn(async () => undefined);
    render(<SchoolList options={{ remove }} />);
    fireEvent.click(screen.getByRole("button", { name: "Hapus SDN 2 Aceh" }));
    expect(screen.getByText("Yakin hapus SDN 2 Aceh?")).toBeTruthy();
    expect(remove).not.toHaveBeenCalled();
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Ya, Hapus" }));
    });
    expect(remove).toHaveBeenCalledExactlyOnceWith(SCHOOLS[1]);
    expect(toasts()).toEqual([["success", "SDN 2 Aceh dihapus"]]);
    expect(dialog()).toBeNull();
  });

  it("deletes nothing and says nothing when cancelled", async () => {
    const remove = vi.fn(async () => undefined);
    render(<SchoolList options={{ remove }} />);
    await askAndAnswer("SDN 1 Aceh", "Batal");
    expect(dialog()).toBeNull();
    expect(remove).not.toHaveBeenCalled();
    expect(toasts()).toEqual([]);
  });

  it.each<[string, Options, string, boolean]>([
    [
      "the screen's own wording closes the dialog",
      { failed: (err) => `Gagal hapus: ${(err as Error).message}` },
      "Gagal hapus: FOREIGN KEY constraint failed",
      false,
    ],
    ["without one the dialog stays open to try again", {}, "Gagal. Coba lagi. (FOREIGN KEY constraint failed)", true],
  ])("a refused delete: %s", async (_, options, message, staysOpen) => {
    const remove = vi.fn<(s: School) => Promise<unknown>>(async () => {
      throw new Error("FOREIGN KEY constraint failed");
    });
    render(<SchoolList options={{ ...options, remove }} />);
    await askAndAnswer("SDN 1 Aceh", "Ya, Hapus");
    await waitFor(() => expect(toasts()).toEqual([["error", message]]));
    expect(dialog() !== null).toBe(staysOpen);
    if (!staysOpen) return;
    // The same record again, now accepted.
    remove.mockResolvedValueOnce(undefined);
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Ya, Hapus" }));
    });
    expect(remove).toHaveBeenLastCalledWith(SCHOOLS[0]);
    expect(toasts()).toContainEqual(["success", "SDN 1 Aceh dihapus"]);
    expect(dialog()).toBeNull();
  });

  it("keeps the dialog open, busy, until the delete ends", async () => {
    let finish: () => void = () => undefined;
    const remove = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    render(<SchoolList options={{ remove }} />);
    await askAndAnswer("SDN 1 Aceh", "Ya, Hapus");
    expect(screen.getByRole("button", { name: "Memproses…" })).toHaveProperty("disabled", true);
    expect(toasts()).toEqual([]);
    await act(async () => finish());
    expect(toasts()).toEqual([["success", "SDN 1 Aceh dihapus"]]);
    expect(dialog()).toBeNull();
  });
});

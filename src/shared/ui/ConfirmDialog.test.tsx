// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ConfirmDialog } from "./ConfirmDialog";
import { Modal } from "./Modal";

afterEach(() => cleanup());

describe("ConfirmDialog while its action runs", () => {
  it("ignores Escape, the backdrop and × until the action ends, then closes", async () => {
    let finish: () => void = () => undefined;
    const onClose = vi.fn();
    render(
      <ConfirmDialog
        open
        onClose={onClose}
        onConfirm={() => new Promise<void>((r) => (finish = r))}
        title="Recall?"
        confirmLabel="Ya"
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Ya" }));
    expect(screen.getByRole("button", { name: "Memproses…" })).toBeTruthy();
    fireEvent.keyDown(document, { key: "Escape" });
    fireEvent.click(screen.getByLabelText("Tutup dialog"));
    fireEvent.click(screen.getByRole("button", { name: "Tutup" }));
    expect(onClose).not.toHaveBeenCalled();
    await act(async () => finish());
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("shows the caller's busy label while the action runs", async () => {
    let finish: () => void = () => undefined;
    render(
      <ConfirmDialog
        open
        onClose={() => undefined}
        onConfirm={() => new Promise<void>((r) => (finish = r))}
        title="Salin?"
        confirmLabel="Salin 2 menu"
        busyLabel="Menyalin…"
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Salin 2 menu" }));
    expect(screen.getByRole("button", { name: "Menyalin…" })).toBeTruthy();
    await act(async () => finish());
  });

  it("still closes on Escape when idle", () => {
    const onClose = vi.fn();
    render(<ConfirmDialog open onClose={onClose} onConfirm={() => undefined} title="Hapus?" />);
    fireEvent.keyDown(document, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});

describe("nested dialogs", () => {
  it("Escape closes only the innermost", () => {
    const outer = vi.fn();
    const inner = vi.fn();
    const view = (innerOpen: boolean) => (
      <>
        <Modal open onClose={outer} title="Form" />
        <Modal open={innerOpen} onClose={inner} title="Scanner" />
      </>
    );
    const { rerender } = render(view(false));
    rerender(view(true));
    fireEvent.keyDown(document, { key: "Escape" });
    expect(inner).toHaveBeenCalledTimes(1);
    expect(outer).not.toHaveBeenCalled();
    rerender(view(false));
    fireEvent.keyDown(document, { key: "Escape" });
    expect(outer).toHaveBeenCalledTimes(1);
  });
});

// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useDirtyClose } from "./form/form-state";
import { BulkActionBar } from "./BulkActionBar";
import { ConfirmDialog } from "./ConfirmDialog";
import { FormActions } from "./Form";
import { KpiCard } from "./KpiCard";
import { Modal } from "./Modal";
import { ToastContainer, toast, useToastStore } from "./toast";

beforeEach(() => {
  vi.useFakeTimers();
  useToastStore.setState({ toasts: [], hosts: [] });
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const tab = (shiftKey = false) => fireEvent.keyDown(document, { key: "Tab", shiftKey });

/** A form dialog that redraws on every keystroke and hands the Modal a new onClose each time. */
function FormDialogHarness({ onClosed }: { onClosed?: () => void }) {
  const [open, setOpen] = useState(false);
  const [name, setName] = useState("");
  const close = () => {
    setOpen(false);
    onClosed?.();
  };
  const { wrappedClose, confirmOpen, confirmClose, confirmDiscard } = useDirtyClose({
    isDirty: name !== "",
    onClose: close,
  });
  return (
    <>
      <button onClick={() => setOpen(true)}>Tambah</button>
      <Modal open={open} onClose={wrappedClose} title="Sekolah Baru" footer={<button>Simpan</button>}>
        <input aria-label="Nama" value={name} onChange={(e) => setName(e.target.value)} />
      </Modal>
      <ConfirmDialog
        open={confirmOpen}
        onClose={confirmClose}
        onConfirm={confirmDiscard}
        title="Tutup tanpa simpan?"
        confirmLabel="Ya, Tutup"
        variant="primary"
      />
    </>
  );
}

function openByClick() {
  const opener = screen.getByRole("button", { name: "Tambah" });
  opener.focus();
  fireEvent.click(opener);
  return opener;
}

describe("Modal focus rules", () => {
  it("focuses the close button 50 ms after opening, traps Tab, and returns focus on close", () => {
    render(<FormDialogHarness />);
    const opener = openByClick();
    expect(document.activeElement).toBe(opener);
    act(() => vi.advanceTimersByTime(50));
    const close = screen.getByRole("button", { name: "Tutup" });
    expect(document.activeElement).toBe(close);

    // Focusables in order: close, input, Simpan. The backdrop is out of the Tab order.
    tab(true);
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Simpan" }));
    tab();
    expect(document.activeElement).toBe(close);

    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it("keeps the focus in a field while typing redraws the dialog", () => {
    render(<FormDialogHarness />);
    openByClick();
    const input = screen.getByLabelText("Nama");
    input.focus();
    for (const text of ["S", "SD", "SDN", "SDN 1"]) {
      fireEvent.change(input, { target: { value: text } });
      act(() => vi.advanceTimersByTime(60));
      expect(document.activeElement).toBe(input);
    }
    expect(document.body.style.overflow).toBe("hidden");
  });

  it("Escape over the close confirmation closes only the confirmation", async () => {
    render(<FormDialogHarness />);
    const opener = openByClick();
    const input = screen.getByLabelText("Nama");
    input.focus();
    fireEvent.change(input, { target: { value: "x" } });
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.getByRole("dialog", { name: "Tutup tanpa simpan?" })).toBeTruthy();
    // primary variant: the confirm button takes the first focus
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Ya, Tutup" }));

    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog", { name: "Tutup tanpa simpan?" })).toBeNull();
    expect(screen.getByRole("dialog", { name: "Sekolah Baru" })).toBeTruthy();

    fireEvent.click(screen.getByRole("button", { name: "Tutup dialog" }));
    fireEvent.click(screen.getByRole("button", { name: "Ya, Tutup" }));
    await act(async () => {
      await vi.runAllTimersAsync();
    });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(opener);
    expect(document.body.style.overflow).toBe("");
  });
});

describe("ConfirmDialog", () => {
  it("danger variant focuses cancel; a failing confirm toasts and stays open, not busy", async () => {
    const onClose = vi.fn();
    render(
      <ConfirmDialog
        open
        onClose={onClose}
        onConfirm={() => Promise.reject(new Error("FOREIGN KEY constraint failed"))}
        title="Hapus sekolah?"
        confirmLabel="Hapus"
      />,
    );
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Batal" }));
    fireEvent.click(screen.getByRole("button", { name: "Hapus" }));
    expect(screen.getByRole("button", { name: "Memproses…" }).hasAttribute("disabled")).toBe(true);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(100);
    });
    expect(onClose).not.toHaveBeenCalled();
    expect(useToastStore.getState().toasts.map((t) => t.message)).toEqual([
      "Gagal. Coba lagi. (FOREIGN KEY constraint failed)",
    ]);
    expect(screen.getByRole("button", { name: "Hapus" }).hasAttribute("disabled")).toBe(false);
  });
});

describe("toasts", () => {
  it("stack oldest first and each leaves 4 s after its own push; × closes early", () => {
    render(<ToastContainer />);
    toast.success("satu");
    act(() => vi.advanceTimersByTime(1000));
    toast.error("dua");
    toast.info("tiga");
    act(() => vi.advanceTimersByTime(1000));
    act(() => {
      toast.info("empat");
    });
    const messages = () => Array.from(document.querySelectorAll(".ui-toast__msg")).map((n) => n.textContent);
    expect(messages()).toEqual(["satu", "dua", "tiga", "empat"]);
    act(() => vi.advanceTimersByTime(2000));
    expect(messages()).toEqual(["dua", "tiga", "empat"]);
    fireEvent.click(screen.getByRole("button", { name: "Tutup notifikasi: empat" }));
    act(() => vi.advanceTimersByTime(1000));
    expect(messages()).toEqual([]);
    expect(document.querySelector(".ui-toasts")).toBeNull();
  });
});

describe("small blocks", () => {
  it("FormActions submits the named form through its validation, or warns when it is missing", () => {
    const onSubmit = vi.fn((e: { preventDefault: () => void }) => e.preventDefault());
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const { rerender } = render(
      <>
        <form id="f1" onSubmit={onSubmit} />
        <FormActions onCancel={() => {}} formId="f1" />
      </>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Simpan" }));
    expect(onSubmit).toHaveBeenCalledTimes(1);
    rerender(<FormActions onCancel={() => {}} formId="nope" />);
    fireEvent.click(screen.getByRole("button", { name: "Simpan" }));
    expect(warn).toHaveBeenCalledWith('[FormActions] form with id="nope" not found in DOM');
    rerender(<FormActions onCancel={() => {}} submitting formId="f1" />);
    expect(screen.getByRole("button", { name: "Menyimpan…" }).hasAttribute("disabled")).toBe(true);
    warn.mockRestore();
  });

  it.each([
    [140, "100%"],
    [-5, "0%"],
    [42.5, "42.5%"],
  ])("KpiCard progress %s fills %s", (progress, width) => {
    const { container } = render(<KpiCard icon={null} tone="green" label="L" value="1" progress={progress} />);
    expect((container.querySelector(".ui-kpi__fill") as HTMLElement).style.width).toBe(width);
  });

  it("KpiCard writes a real blank between the value and its unit, and colours the tile by its tone", () => {
    const { container } = render(<KpiCard icon={null} tone="amber-deep" label="L" value="101" unit="mutasi" />);
    expect(container.querySelector(".ui-kpi__value")!.textContent).toBe("101 mutasi");
    expect(container.querySelector(".ui-kpi__icon")!.className).toBe("ui-kpi__icon ui-kpi__icon--amber-deep");
  });

  it("BulkActionBar draws nothing at 0", () => {
    const { container, rerender } = render(<BulkActionBar count={0} onClear={() => {}} />);
    expect(container.innerHTML).toBe("");
    rerender(<BulkActionBar count={3} onClear={() => {}} />);
    expect(screen.getByRole("toolbar", { name: "Aksi bulk pada item terpilih" }).textContent).toContain("3 dipilih");
  });
});

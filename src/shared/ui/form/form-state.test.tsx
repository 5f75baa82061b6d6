// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useToastStore } from "../toast";
import { focusFirstError, useDirtyClose, useFormDraft } from "./form-state";

describe("useFormDraft", () => {
  const KEY = "sorvel-draft-sekolah-form";
  beforeEach(() => {
    vi.useFakeTimers();
    localStorage.clear();
  });
  afterEach(() => vi.useRealTimers());

  function mount(open: boolean, isEdit = false, values = { name: "" }) {
    const reset = vi.fn();
    const hook = renderHook(
      (p: { open: boolean; isEdit: boolean }) =>
        useFormDraft({ formId: "sekolah-form", open: p.open, isEdit: p.isEdit, watch: () => values, reset }),
      { initialProps: { open, isEdit } },
    );
    return { ...hook, reset };
  }

  it("stores the values 1.5 s after opening, not before, and stops when closed", () => {
    const { rerender } = mount(true, false, { name: "SDN 1" });
    act(() => vi.advanceTimersByTime(1499));
    expect(localStorage.getItem(KEY)).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(localStorage.getItem(KEY)).toBe('{"name":"SDN 1"}');
    localStorage.clear();
    rerender({ open: false, isEdit: false });
    act(() => vi.advanceTimersByTime(5000));
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it("opened and closed within 1.5 s stores nothing", () => {
    const { rerender } = mount(true);
    act(() => vi.advanceTimersByTime(1200));
    rerender({ open: false, isEdit: false });
    act(() => vi.advanceTimersByTime(5000));
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it("restores once per opening and re-arms after closing", () => {
    localStorage.setItem(KEY, '{"name":"Draft"}');
    const { rerender, reset } = mount(true);
    expect(reset).toHaveBeenCalledExactlyOnceWith({ name: "Draft" });
    rerender({ open: true, isEdit: false });
    expect(reset).toHaveBeenCalledTimes(1);
    rerender({ open: false, isEdit: false });
    rerender({ open: true, isEdit: false });
    expect(reset).toHaveBeenCalledTimes(2);
  });

  it("deletes broken JSON and keeps the empty values", () => {
    localStorage.setItem(KEY, "{broken");
    const { reset } = mount(true);
    expect(reset).not.toHaveBeenCalled();
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it("edit forms never read or write drafts; clearDraft deletes", () => {
    localStorage.setItem(KEY, '{"name":"Draft"}');
    const { reset, result } = mount(true, true, { name: "Edited" });
    act(() => vi.advanceTimersByTime(5000));
    expect(reset).not.toHaveBeenCalled();
    expect(localStorage.getItem(KEY)).toBe('{"name":"Draft"}');
    act(() => result.current());
    expect(localStorage.getItem(KEY)).toBeNull();
  });
});

describe("focusFirstError", () => {
  beforeEach(() => useToastStore.setState({ toasts: [], hosts: [] }));

  it("toasts and focuses only the first invalid field in schema order", () => {
    const setFocus = vi.fn();
    focusFirstError(setFocus)({
      studentCount: { type: "min", message: "Minimal 1" },
      name: { type: "required", message: "Wajib" },
    } as never);
    expect(useToastStore.getState().toasts.map((t) => [t.variant, t.message])).toEqual([
      ["error", 'Periksa input "studentCount": Minimal 1'],
    ]);
    expect(setFocus).toHaveBeenCalledExactlyOnceWith("studentCount");
  });

  it("words a message-less error without the colon, survives a failing focus, ignores no errors", () => {
    const setFocus = vi.fn(() => {
      throw new Error("not registered");
    });
    focusFirstError(setFocus)({ code: { type: "custom" } } as never);
    focusFirstError(setFocus)({});
    expect(useToastStore.getState().toasts.map((t) => t.message)).toEqual(['Periksa input "code"']);
  });
});

describe("useDirtyClose", () => {
  it("closes at once when clean, asks when dirty", () => {
    const onClose = vi.fn();
    const { result, rerender } = renderHook((p: { dirty: boolean }) => useDirtyClose({ isDirty: p.dirty, onClose }), {
      initialProps: { dirty: false },
    });
    act(() => result.current.wrappedClose());
    expect(onClose).toHaveBeenCalledTimes(1);
    rerender({ dirty: true });
    act(() => result.current.wrappedClose());
    expect(result.current.confirmOpen).toBe(true);
    act(() => result.current.confirmDiscard());
    expect(result.current.confirmOpen).toBe(false);
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});

// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { useEffect } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { lazyDialog } from "./LazyDialog";

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

/** A dialog module whose loading and mounting the test can count. */
function fixture() {
  const mounted = vi.fn();
  function Dialog({ open, label }: { open: boolean; label: string }) {
    useEffect(() => mounted(), []);
    return open ? <div role="dialog">{label}</div> : null;
  }
  const load = vi.fn(async () => Dialog);
  return { load, mounted, Lazy: lazyDialog(load) };
}

describe("a dialog whose code loads after the screen", () => {
  it("renders nothing while closed, fetches its code once when the screen is idle, and mounts only when open", async () => {
    vi.useFakeTimers();
    const { load, mounted, Lazy } = fixture();
    const { rerender } = render(<Lazy open={false} label="Stok Masuk" />);
    expect(load).not.toHaveBeenCalled();
    await act(async () => vi.advanceTimersByTimeAsync(2000));
    expect(load).toHaveBeenCalledTimes(1);
    expect(mounted).not.toHaveBeenCalled();
    expect(screen.queryByRole("dialog")).toBeNull();

    vi.useRealTimers();
    rerender(<Lazy open label="Stok Masuk" />);
    expect((await screen.findByRole("dialog")).textContent).toBe("Stok Masuk");
    rerender(<Lazy open={false} label="Stok Masuk" />);
    expect(screen.queryByRole("dialog")).toBeNull();
    rerender(<Lazy open label="Stok Masuk" />);
    expect((await screen.findByRole("dialog")).textContent).toBe("Stok Masuk");
    expect(load).toHaveBeenCalledTimes(1);
  });

  it("opens at once when opened before the idle fetch", async () => {
    const { load, Lazy } = fixture();
    render(<Lazy open label="Impor Stok" />);
    expect((await screen.findByRole("dialog")).textContent).toBe("Impor Stok");
    expect(load).toHaveBeenCalledTimes(1);
  });
});

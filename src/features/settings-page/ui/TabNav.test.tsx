// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { TabNav } from "./TabNav";

const TABS = ["Profil", "Staff", "CCP", "Notifikasi", "Cetak", "Integrasi", "Backup"].map((label) => ({
  key: label.toLowerCase(),
  label,
}));

let layoutChanged: () => void = () => undefined;
beforeEach(() => {
  vi.stubGlobal(
    "ResizeObserver",
    class {
      constructor(callback: () => void) {
        layoutChanged = callback;
      }
      observe() {}
      disconnect() {}
    },
  );
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe("the tab bar's fade", () => {
  it("shows while a tab is cut off on the right and goes once the last one is fully in view", () => {
    render(<TabNav tabs={TABS} value="profil" onChange={() => undefined} />);
    const list = screen.getByRole("tablist");
    const bar = list.parentElement!;
    const faded = () => bar.classList.contains("settings-tabs--more");
    // Wide window: everything fits.
    expect(faded()).toBe(false);

    Object.defineProperty(list, "clientWidth", { configurable: true, value: 640 });
    Object.defineProperty(list, "scrollWidth", { configurable: true, value: 812.5 });
    act(() => layoutChanged());
    expect(faded()).toBe(true);

    // [scrollLeft, fade]: the end as WebKit rounds it lies within a pixel of the full width.
    for (const [left, fade] of [
      [172.5, false],
      [172, false],
      [100, true],
      [0, true],
    ] as const) {
      Object.defineProperty(list, "scrollLeft", { configurable: true, value: left });
      fireEvent.scroll(list);
      expect(faded(), `at ${left}`).toBe(fade);
    }
  });
});

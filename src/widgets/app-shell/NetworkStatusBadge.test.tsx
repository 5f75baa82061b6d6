// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useToastStore } from "@/shared/ui/toast";
import { NetworkStatusBadge } from "./NetworkStatusBadge";

const pending = vi.hoisted(() => ({ n: 0 }));
vi.mock("./slots", () => ({ useShellPendingCount: () => pending.n }));

function setOnline(online: boolean, announce = true) {
  Object.defineProperty(window.navigator, "onLine", { configurable: true, get: () => online });
  if (announce) act(() => void window.dispatchEvent(new Event(online ? "online" : "offline")));
}

const badge = () => document.querySelector(".shell-net") as HTMLElement;
const toasts = () => useToastStore.getState().toasts.map((t) => [t.variant, t.message]);

beforeEach(() => useToastStore.setState({ toasts: [], hosts: [] }));
afterEach(() => cleanup());

describe("network badge", () => {
  it.each([
    [true, 0, "Online", "Online — semua data sudah tersinkronisasi"],
    [true, 3, "Sinkron · 3", "Online — 3 perubahan menunggu dikirim ke server"],
    [false, 0, "Offline", "Offline — 0 perubahan tersimpan lokal, akan dikirim saat online"],
    [false, 2, "Offline · 2", "Offline — 2 perubahan tersimpan lokal, akan dikirim saat online"],
  ])("online %s with %i waiting reads %j", (online, n, text, title) => {
    pending.n = n;
    setOnline(online, false);
    render(<NetworkStatusBadge />);
    expect(badge().textContent).toBe(text);
    expect(badge().title).toBe(title);
  });

  it("says nothing at the first render, then announces each change", () => {
    pending.n = 0;
    setOnline(false, false);
    render(<NetworkStatusBadge />);
    expect(toasts()).toEqual([]);
    setOnline(true);
    setOnline(false);
    expect(toasts()).toEqual([
      ["success", "Koneksi internet kembali. Perubahan akan dikirim ke server."],
      ["info", "Mode offline. Data tetap tersimpan di laptop, akan dikirim saat online."],
    ]);
    expect(screen.getByText("Offline")).toBeTruthy();
  });
});

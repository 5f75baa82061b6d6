// @vitest-environment jsdom
import "fake-indexeddb/auto";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { appendAuditLog, createSyncWorker, type SyncStats } from "@/entities/audit-log";
import { loadBrowserStore, db } from "@/shared/db";
import { createMockBackend, createSyncSwitch } from "@/shared/lib/sync";
import { useToastStore } from "@/shared/ui";
import { auditFixture } from "@/test-support/audit-fixtures";
import { SyncStatusPanel, type SyncStatusPanelProps } from "./SyncStatusPanel";

const EMPTY: SyncStats = { pending: 0, synced: 0, failed: 0, deadLetter: 0, lastSyncedAt: null, lastError: null };

function fakeWorker(initial: Partial<SyncStats> = {}) {
  let stats: SyncStats = { ...EMPTY, ...initial };
  return {
    set: (next: Partial<SyncStats>) => (stats = { ...stats, ...next }),
    getSyncStats: vi.fn(async () => stats),
    flushAll: vi.fn(async () => 0),
    resetFailedSync: vi.fn(async () => 0),
  };
}

function memorySwitch(stored?: string) {
  const data = new Map<string, string>(stored === undefined ? [] : [["sorvel.sync.enabled", stored]]);
  return {
    data,
    sw: createSyncSwitch({ getItem: (k) => data.get(k) ?? null, setItem: (k, v) => void data.set(k, v) }),
  };
}

function renderPanel(props: SyncStatusPanelProps = {}) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(
    <QueryClientProvider client={client}>
      <SyncStatusPanel syncSwitch={memorySwitch().sw} {...props} />
    </QueryClientProvider>,
  );
}

async function appendRows(from: number, count: number) {
  for (let i = from; i < from + count; i += 1) {
    const id = `AUDIT-${String(i).padStart(3, "0")}`;
    await appendAuditLog(auditFixture(id, new Date(1_778_570_000_000 + i * 1000)));
  }
}

async function freshQueue(count: number) {
  await db.init();
  await (await loadBrowserStore()).table("auditLogs").clear();
  await appendRows(0, count);
}

const toasts = () => useToastStore.getState().toasts.map((t) => [t.variant, t.message]);
const counter = (key: string) => document.querySelector(`[data-counter="${key}"] .sync-panel__value`)?.textContent;
const syncButton = () => screen.getByRole("button", { name: /Sinkronkan Sekarang|Mengirim…/ });
const retryButton = () => screen.getByRole("button", { name: "Coba Kirim Ulang" });

function setOnline(online: boolean) {
  Object.defineProperty(window.navigator, "onLine", { configurable: true, get: () => online });
}

beforeEach(() => {
  useToastStore.setState({ toasts: [], hosts: [] });
  setOnline(true);
});
afterEach(() => cleanup());

describe("sync panel", () => {
  it("shows dashes until the counters load, then the counters and 'Belum pernah'", async () => {
    let release!: () => void;
    const gate = new Promise<void>((r) => (release = r));
    const worker = fakeWorker({ pending: 3, synced: 1200, failed: 1, deadLetter: 2 });
    const read = worker.getSyncStats.getMockImplementation()!;
    worker.getSyncStats.mockImplementation(async () => (await gate, read()));
    renderPanel({ worker });
    expect(counter("pending")).toBe("—");
    expect(screen.getByText("Online · server uji-coba (10% gagal acak)")).toBeTruthy();
    release();
    await waitFor(() => expect(counter("synced")).toBe("1.200"));
    expect([counter("pending"), counter("failed"), counter("deadLetter")]).toEqual(["3", "1", "2"]);
    expect(screen.getByText(/Sinkronisasi terakhir:/).textContent).toBe("Sinkronisasi terakhir: Belum pernah");
  });

  it("sends 12 queued audit rows through the simulated server", async () => {
    await freshQueue(12);
    const server = createMockBackend({ random: () => 0.5, sleep: async () => {} });
    const worker = createSyncWorker({ send: server.syncBatchToBackend, isEnabled: () => true });
    renderPanel({ worker });
    await waitFor(() => expect(counter("pending")).toBe("12"));
    fireEvent.click(syncButton());
    await waitFor(() => expect(toasts()).toEqual([["success", "12 perubahan berhasil dikirim ke server"]]));
    await waitFor(() => expect(counter("synced")).toBe("12"));
    expect(counter("pending")).toBe("0");
    expect(screen.getByText(/Sinkronisasi terakhir:/).textContent).not.toMatch(/Belum pernah/);
  });

  it("counts a new audit row of the browser store at once", async () => {
    await freshQueue(1);
    renderPanel({ worker: createSyncWorker({ isEnabled: () => true }) });
    await waitFor(() => expect(counter("pending")).toBe("1"));
    await appendRows(1, 2);
    // The set-up's wait budget ends well before the browser's 30 s poll.
    await waitFor(() => expect(counter("pending")).toBe("3"));
  });

  it.each([
    [
      "an empty queue says all is synced",
      { pending: 0, lastError: null },
      [["info", "Semua data sudah tersinkronisasi"]],
    ],
    // The failure shows on the panel only: no error toast, and no claim that all is synced.
    ["a failed batch toasts nothing", { pending: 5, failed: 5, lastError: "Network timeout" }, []],
    // Five rows just became dead letters: nothing is pending, yet nothing is synced either.
    ["dead letters are not all synced", { pending: 0, failed: 0, deadLetter: 5, lastError: "Network timeout" }, []],
  ])("after a run that sent nothing, %s", async (_name, after, expected) => {
    const worker = fakeWorker({ pending: 5 });
    worker.flushAll.mockImplementation(async () => (worker.set(after), 0));
    renderPanel({ worker });
    await waitFor(() => expect(counter("pending")).toBe("5"));
    fireEvent.click(syncButton());
    await waitFor(() => expect(worker.getSyncStats.mock.calls.length).toBeGreaterThan(1));
    await waitFor(() => expect(syncButton().textContent).toBe("Sinkronkan Sekarang"));
    expect(toasts()).toEqual(expected);
    if (after.lastError) expect(screen.getByText("Pesan gagal: Network timeout")).toBeTruthy();
  });

  it("toasts a thrown run and reads the counters again", async () => {
    const worker = fakeWorker({ pending: 1 });
    worker.flushAll.mockRejectedValue(new Error("database is locked"));
    renderPanel({ worker });
    await waitFor(() => expect(counter("pending")).toBe("1"));
    fireEvent.click(syncButton());
    await waitFor(() =>
      expect(toasts()).toEqual([["error", "Gagal sinkronisasi. Cek koneksi atau coba lagi. (database is locked)"]]),
    );
    expect(worker.getSyncStats.mock.calls.length).toBeGreaterThan(1);
  });

  it.each([
    ["nothing failed", true, { failed: 0, deadLetter: 0 }],
    ["failed rows", false, { pending: 2, failed: 2 }],
    ["only dead letters", false, { deadLetter: 3 }],
  ])("'Coba Kirim Ulang' with %s: disabled %s", async (_name, disabled, stats) => {
    renderPanel({ worker: fakeWorker(stats) });
    await waitFor(() => expect(counter("pending")).not.toBe("—"));
    expect((retryButton() as HTMLButtonElement).disabled).toBe(disabled);
  });

  it.each([
    ["3 rows reset", 3, undefined, ["success", "3 perubahan akan dicoba lagi pada sinkronisasi berikutnya"]],
    ["none reset", 0, undefined, ["info", "Tidak ada perubahan gagal yang perlu diulang"]],
    ["a failed reset", 0, new Error("disk full"), ["error", "Gagal reset. (disk full)"]],
  ])("toasts %s", async (_name, n, error, expected) => {
    const worker = fakeWorker({ deadLetter: 3 });
    if (error) worker.resetFailedSync.mockRejectedValue(error);
    else worker.resetFailedSync.mockResolvedValue(n);
    renderPanel({ worker });
    await waitFor(() => expect((retryButton() as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(retryButton());
    await waitFor(() => expect(toasts()).toEqual([expected]));
    expect(worker.resetFailedSync).toHaveBeenCalledTimes(1);
  });

  it("follows the switch: off disables sending, toggling stores and toasts", async () => {
    const { data, sw } = memorySwitch("0");
    renderPanel({ worker: fakeWorker(), syncSwitch: sw });
    const box = screen.getByRole("checkbox", { name: /Sinkronisasi otomatis \(tiap 5 menit \+ saat online kembali\)/ });
    expect((box as HTMLInputElement).checked).toBe(false);
    expect((syncButton() as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(box);
    expect(data.get("sorvel.sync.enabled")).toBe("1");
    expect((syncButton() as HTMLButtonElement).disabled).toBe(false);
    fireEvent.click(box);
    expect(data.get("sorvel.sync.enabled")).toBe("0");
    expect(toasts()).toEqual([
      ["info", "Sinkronisasi otomatis dinyalakan"],
      ["info", "Sinkronisasi otomatis dimatikan"],
    ]);
  });

  it("cannot send while offline", async () => {
    setOnline(false);
    renderPanel({ worker: fakeWorker() });
    const button = syncButton() as HTMLButtonElement;
    expect(button.disabled).toBe(true);
    expect(button.title).toBe("Offline — tidak bisa sinkronisasi sekarang");
    const card = screen.getByLabelText("Antrian Sinkronisasi");
    expect(within(card).getByText("Offline · server uji-coba (10% gagal acak)")).toBeTruthy();
  });
});

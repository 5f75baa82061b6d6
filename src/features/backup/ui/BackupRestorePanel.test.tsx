// @vitest-environment jsdom
import "fake-indexeddb/auto";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { loadBrowserStore, db } from "@/shared/db";
import { useToastStore } from "@/shared/ui";
import { smallBackup } from "@/test-support/backup-fixtures";
import { exportBackup, restoreBackup, sumRows } from "../lib/backup";
import { page } from "../lib/page";
import { BackupRestorePanel } from "./BackupRestorePanel";

function renderPanel() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(
    <QueryClientProvider client={client}>
      <BackupRestorePanel />
    </QueryClientProvider>,
  );
}

const toasts = () => useToastStore.getState().toasts.map((t) => `${t.variant}: ${t.message}`);

function choose(text: string, name = "backup.json") {
  const input = document.querySelector<HTMLInputElement>('input[type="file"]')!;
  const file = new File([text], name, { type: "application/json" });
  fireEvent.change(input, { target: { files: [file] } });
  return file;
}

describe("backup panel", () => {
  let reload: ReturnType<typeof vi.spyOn>;
  beforeEach(async () => {
    localStorage.clear();
    useToastStore.setState({ toasts: [] });
    const browserStore = await loadBrowserStore();
    await browserStore.open();
    await Promise.all(browserStore.tables.map((t) => t.clear()));
    reload = vi.spyOn(page, "reloadSoon").mockImplementation(() => undefined);
  });
  afterEach(() => {
    cleanup();
    vi.restoreAllMocks();
  });

  it("downloads the export under the file's code and reports the rows", async () => {
    const fixture = smallBackup();
    await restoreBackup(fixture, db);
    const blobs: Blob[] = [];
    URL.createObjectURL = vi.fn((b: Blob) => (blobs.push(b), "blob:x"));
    URL.revokeObjectURL = vi.fn();
    const clicked: string[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      clicked.push(this.download);
    });
    renderPanel();
    fireEvent.click(screen.getByRole("button", { name: /Unduh Backup JSON/ }));
    await waitFor(() =>
      expect(toasts()).toContain(`success: Backup ${sumRows(fixture.counts)} baris berhasil diunduh.`),
    );
    expect(clicked[0]).toMatch(/^backup-SORVEL-sppg\.code 0-\d{4}-\d{2}-\d{2}T\d{2}-\d{2}-\d{2}\.json$/);
    expect(blobs[0].type).toBe("application/json;charset=utf-8");
    const text = await blobs[0].text();
    expect(text).toContain('\n  "$schema": "sorvel-backup-v1",\n  "exportedAt"');
    expect(JSON.parse(text).appVersion).toBe("0.4.0");
  });

  it.each([
    ["a broken file", "{oops", /^error: Gagal baca file\. /],
    ["an array", "[]", /^error: File backup tidak valid\. Schema "undefined" tidak cocok/],
  ])("refuses %s with a toast and opens no confirmation", async (_label, text, message) => {
    renderPanel();
    choose(text);
    await waitFor(() => expect(toasts().some((t) => message.test(t))).toBe(true));
    expect(screen.queryByText("Pulihkan data dari backup?")).toBeNull();
  });

  it("confirms a valid file with its rows, restores it and reloads", async () => {
    const fixture = smallBackup();
    renderPanel();
    choose(JSON.stringify(fixture), "unit.json");
    const dialog = (await screen.findByText("Pulihkan data dari backup?")).closest("[role=dialog]") as HTMLElement;
    expect(
      within(dialog).getByText(/^File "unit\.json" \(\d+\.\d KB\) berisi 60 baris dari sppg\.code 0, diekspor /),
    ).toBeTruthy();
    expect(within(dialog).getByText("schools · 3")).toBeTruthy();
    fireEvent.click(within(dialog).getByRole("button", { name: "Ya, Pulihkan" }));
    await waitFor(() =>
      expect(toasts()).toContain("success: Restore 60 baris selesai. Refresh halaman untuk lihat data baru."),
    );
    expect(reload).toHaveBeenCalledWith(1200);
    expect(localStorage.getItem("sorvel.bootstrap.seedSkip")).toBe("true");
    expect((await exportBackup("0.4.0", db)).counts).toEqual(fixture.counts);
    await waitFor(() => expect(screen.queryByText("Pulihkan data dari backup?")).toBeNull());
  });

  it("clears everything after confirmation, then reloads empty", async () => {
    await restoreBackup(smallBackup(), db);
    localStorage.clear();
    renderPanel();
    fireEvent.click(screen.getByRole("button", { name: /Hapus Semua & Mulai Kosong/ }));
    const dialog = (await screen.findByText("Hapus SEMUA data permanent?")).closest("[role=dialog]") as HTMLElement;
    fireEvent.click(within(dialog).getByRole("button", { name: "Ya, Hapus Semua" }));
    await waitFor(() => expect(toasts()).toContain("success: 60 baris dihapus. App akan reload kosong."));
    expect(reload).toHaveBeenCalledWith(1200);
    expect(localStorage.getItem("sorvel.bootstrap.seedSkip")).toBe("true");
    expect(sumRows((await exportBackup("0.4.0", db)).counts)).toBe(0);
  });
});

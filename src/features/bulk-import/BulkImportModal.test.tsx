// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { seedIngredientsIfEmpty } from "@/entities/ingredient";
import { useToastStore } from "@/shared/ui";
import { useRealDb } from "@/test-support/master-record-fixtures";
import { realHostAvailable } from "@/test-support/real-host";
import { BulkImportModal } from "./BulkImportModal";
import { IMPORT_CONFIGS, SCHOOL_IMPORT_CONFIG, STOCK_IMPORT_CONFIG } from "./configs";
import type { BulkImportConfig } from "./model";

// The page's storage adapter is fixed when the code loads: give it a bridge now and point the
// bridge at the real host once that has started.
const bridge = vi.hoisted(() => {
  const ref: { invoke: ((cmd: string, args?: unknown) => Promise<unknown>) | null } = { invoke: null };
  (window as unknown as { __SORVEL_HOST__: unknown }).__SORVEL_HOST__ = {
    invoke: (cmd: string, args?: unknown) =>
      ref.invoke ? ref.invoke(cmd, args) : Promise.reject(new Error("no host in this test")),
    convertFileSrc: (p: string) => p,
  };
  return ref;
});

const SCHOOL_HEADER = "nama,npsn,jenjang,alamat,jumlah_siswa,nama_kontak,telepon,catatan";
const schoolLine = (i: number, students: string | number = 100) =>
  `SD Uji ${i},,SD,Jl. Uji ${i},${students},Bu Guru ${i},0812-0000-${String(i).padStart(4, "0")},`;

const downloads: { name: string; blob: Blob }[] = [];
let queryClient: QueryClient;

beforeEach(() => {
  useToastStore.setState({ toasts: [], hosts: [] });
  downloads.length = 0;
  let lastBlob: Blob | null = null;
  URL.createObjectURL = vi.fn((blob: Blob) => {
    lastBlob = blob;
    return "blob:template";
  });
  URL.revokeObjectURL = vi.fn();
  vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
    downloads.push({ name: this.download, blob: lastBlob! });
  });
  queryClient = new QueryClient();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function open<T>(config: BulkImportConfig<T>, onClose = vi.fn()) {
  render(
    <QueryClientProvider client={queryClient}>
      <BulkImportModal open onClose={onClose} config={config} />
    </QueryClientProvider>,
  );
  return { onClose, dialog: screen.getByRole("dialog") };
}

async function upload(file: File) {
  const input = screen.getByTestId("bulk-import-file") as HTMLInputElement;
  Object.defineProperty(input, "files", { value: [file], configurable: true });
  await act(async () => {
    fireEvent.change(input);
  });
}

/** The five configurations differ in their record type; the dialog treats them alike. */
const anyConfig = (config: unknown) => config as BulkImportConfig<unknown>;
const csvFile = (text: string, name = "data.csv") => new File([text], name, { type: "text/csv" });
const toasts = () => useToastStore.getState().toasts.map((t) => [t.variant, t.message]);
const importButton = () => screen.getByRole("button", { name: /^(Impor|Mengimpor…)/ });

describe("BulkImportModal", () => {
  it("offers the template: BOM, CRLF lines, file name and the info toast", async () => {
    open(SCHOOL_IMPORT_CONFIG);
    expect(screen.getByText("Impor Sekolah dari CSV")).toBeTruthy();
    expect(screen.getByRole("note").textContent).toContain("Tips:");
    expect(screen.getByText("Pilih file CSV (maks 2 MB)")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Template" }));
    expect(downloads.map((d) => d.name)).toEqual(["template-sekolah.csv"]);
    const bytes = new Uint8Array(await downloads[0].blob.arrayBuffer());
    expect([...bytes.slice(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    const text = new TextDecoder().decode(bytes.slice(3));
    expect(text.startsWith(`${SCHOOL_HEADER}\r\n`)).toBe(true);
    expect(text.endsWith("\r\n")).toBe(true);
    expect(toasts()).toEqual([
      ["info", "Template diunduh — buka di Excel/LibreOffice, isi data, save as CSV, lalu upload."],
    ]);
    expect(importButton().hasAttribute("disabled")).toBe(true);
  });

  it("previews 50 of 61 valid rows and lists 10 of 13 rows with errors", async () => {
    const lines = [SCHOOL_HEADER];
    for (let i = 1; i <= 73; i++) lines.push(i % 6 === 0 ? schoolLine(i, -5) : schoolLine(i));
    // 12 refused by the multiples of 6, one more with a bad level.
    lines.push("SD X,,SMU,Jl. X,10,Bu X,0812,");
    const { dialog } = open(SCHOOL_IMPORT_CONFIG);
    await upload(csvFile(lines.join("\n"), "sekolah.csv"));

    expect(within(dialog).getByText("sekolah.csv")).toBeTruthy();
    expect(within(dialog).getByText("74 baris terdeteksi")).toBeTruthy();
    expect(within(dialog).getByText("61 valid")).toBeTruthy();
    expect(within(dialog).getByText("13 error")).toBeTruthy();
    expect(within(dialog).getByText("13 baris akan dilewati karena error")).toBeTruthy();
    const listed = within(dialog).getAllByText(/^Baris \d+:/);
    expect(listed).toHaveLength(10);
    expect(listed[0].textContent).toBe("Baris 7: Jumlah Siswa: Jumlah siswa harus angka ≥ 0");
    expect(within(dialog).getByText("…dan 3 error lagi")).toBeTruthy();
    const table = within(dialog).getByRole("table");
    expect(within(table).getAllByRole("row")).toHaveLength(51);
    expect(within(dialog).getByText("…menampilkan 50 pertama dari 61 baris valid")).toBeTruthy();
    expect(
      within(table)
        .getAllByRole("columnheader")
        .map((h) => h.textContent),
    ).toEqual([
      "#",
      "Nama Sekolah*",
      "NPSN",
      "Jenjang*",
      "Alamat*",
      "Jumlah Siswa*",
      "Nama Kontak*",
      "Telepon*",
      "Catatan",
    ]);
    expect(within(table).getAllByRole("row")[1].textContent).toContain("—");
    expect(importButton().textContent).toBe("Impor 61 sekolah");

    fireEvent.click(screen.getByRole("button", { name: "Hapus file" }));
    expect(screen.getByText("1. Unduh template CSV")).toBeTruthy();
  });

  it("blocks the import when required headers are missing", async () => {
    open(SCHOOL_IMPORT_CONFIG);
    await upload(csvFile("nama,alamat,nama_kontak,telepon\nSD A,Jl. A,Bu A,0812\n"));
    expect(screen.getByRole("alert").textContent).toContain("Kolom hilang: jenjang, jumlah_siswa");
    expect(importButton().textContent).toBe("Impor");
    expect(importButton().hasAttribute("disabled")).toBe(true);
  });

  it("refuses a file over 2 MB without reading it", async () => {
    open(SCHOOL_IMPORT_CONFIG);
    const big = csvFile("x");
    Object.defineProperty(big, "size", { value: 2 * 1024 * 1024 + 1 });
    await upload(big);
    expect(toasts()).toEqual([["error", "File terlalu besar (maks 2 MB)"]]);
    expect(screen.getByText("1. Unduh template CSV")).toBeTruthy();
  });

  it("keeps the dialog and its data after a failed import and refreshes the kind's lists", async () => {
    const invalidate = vi.spyOn(queryClient, "invalidateQueries");
    const onSubmit = vi.fn().mockRejectedValueOnce(new Error("UNIQUE constraint failed: schools.npsn"));
    onSubmit.mockResolvedValueOnce({ imported: 2 });
    const { onClose } = open({ ...SCHOOL_IMPORT_CONFIG, onSubmit });
    await upload(csvFile([SCHOOL_HEADER, schoolLine(1), schoolLine(2)].join("\n")));

    await act(async () => fireEvent.click(importButton()));
    expect(toasts()).toEqual([["error", "Gagal impor. Coba lagi. (UNIQUE constraint failed: schools.npsn)"]]);
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByText("2 baris terdeteksi")).toBeTruthy();
    expect(invalidate).toHaveBeenCalledWith({ queryKey: ["sekolah"] });

    // A second try sends the same records (same ids), so nothing is duplicated.
    await act(async () => fireEvent.click(importButton()));
    expect(onSubmit.mock.calls[1][0]).toEqual(onSubmit.mock.calls[0][0]);
    expect(toasts().at(-1)).toEqual(["success", "2 sekolah berhasil diimpor"]);
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(invalidate).toHaveBeenCalledTimes(2);
  });

  it("ignores closing while an import runs", async () => {
    let finish!: (v: { imported: number }) => void;
    const onSubmit = vi.fn(() => new Promise<{ imported: number }>((r) => (finish = r)));
    const { onClose } = open({ ...SCHOOL_IMPORT_CONFIG, onSubmit });
    await upload(csvFile([SCHOOL_HEADER, schoolLine(1)].join("\n")));
    await act(async () => fireEvent.click(importButton()));
    expect(importButton().textContent).toBe("Mengimpor…");
    expect(screen.getByRole("button", { name: "Batal" }).hasAttribute("disabled")).toBe(true);
    fireEvent.keyDown(document, { key: "Escape" });
    expect(onClose).not.toHaveBeenCalled();
    await act(async () => finish({ imported: 1 }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});

describe.skipIf(!realHostAvailable())("BulkImportModal on the real schema", () => {
  const real = useRealDb();
  beforeAll(() => {
    bridge.invoke = real.host.invoke;
  });
  beforeEach(async () => {
    vi.spyOn(console, "info").mockImplementation(() => {}); // the catalogue's seed line
  });

  async function importFile(config: BulkImportConfig<unknown>, file: File) {
    open(config);
    await upload(file);
    useToastStore.setState({ toasts: [] });
    await act(async () => fireEvent.click(importButton()));
    await waitFor(() => expect(toasts().length).toBeGreaterThan(0), { timeout: 60_000 });
  }

  it.each(IMPORT_CONFIGS.map((c) => [c.entityLabel, c] as const))(
    "the %s template downloads and imports again cleanly",
    async (_label, config) => {
      await seedIngredientsIfEmpty(); // the lot template names catalogue ingredients
      open(anyConfig(config));
      fireEvent.click(screen.getByRole("button", { name: "Template" }));
      const { name, blob } = downloads[0];
      cleanup();
      await importFile(anyConfig(config), new File([blob], name));
      const n = config.templateRows.length;
      expect(toasts()).toEqual([["success", `${n} ${config.entityLabelPlural} berhasil diimpor`]]);
    },
  );

  it("resolves the lot template's names: ingredient by name, unknown supplier left empty", async () => {
    await seedIngredientsIfEmpty();
    open(anyConfig(STOCK_IMPORT_CONFIG));
    fireEvent.click(screen.getByRole("button", { name: "Template" }));
    const { name, blob } = downloads[0];
    cleanup();
    await importFile(anyConfig(STOCK_IMPORT_CONFIG), new File([blob], name));
    const lots = await real.rows(
      "SELECT ingredient_id, supplier_id, initial_quantity, remaining_quantity, total_cost, status, received_at FROM ingredient_stocks ORDER BY batch_number",
    );
    expect(lots).toEqual([
      {
        ingredient_id: "ID-MEA-014",
        supplier_id: null,
        initial_quantity: 12.5,
        remaining_quantity: 12.5,
        total_cost: 437_500,
        status: "AVAILABLE",
        received_at: new Date(2026, 4, 12).getTime() / 1000,
      },
      {
        ingredient_id: "ID-VEG-022",
        supplier_id: null,
        initial_quantity: 8,
        remaining_quantity: 8,
        total_cost: 40_000,
        status: "AVAILABLE",
        received_at: new Date(2026, 4, 12).getTime() / 1000,
      },
    ]);
  });

  it("imports a 400-row school file as 400 schools", { timeout: 120_000 }, async () => {
    const lines = [SCHOOL_HEADER, ...Array.from({ length: 400 }, (_, i) => schoolLine(i + 1))];
    await importFile(anyConfig(SCHOOL_IMPORT_CONFIG), csvFile(lines.join("\r\n")));
    expect(toasts()).toEqual([["success", "400 sekolah berhasil diimpor"]]);
    const [{ n }] = await real.rows("SELECT COUNT(*) AS n FROM schools");
    expect(n).toBe(400);
  });

  it("writes no lot when one row names an ingredient the catalogue lacks", async () => {
    await seedIngredientsIfEmpty();
    const header =
      "bahan,nomor_batch,supplier,tanggal_terima,tanggal_expired,jumlah,unit,harga_per_unit,metode_pembayaran,qc_lulus,lokasi_simpan,penerima";
    const text = [
      header,
      "tempe,TP-1,,2026-05-12,2026-05-15,5,kg,12000,CASH,ya,,",
      "Ikan Tuna,TN-1,,2026-05-12,2026-05-14,3,kg,60.000,CASH,ya,,",
    ].join("\n");
    const { onClose } = open(STOCK_IMPORT_CONFIG);
    await upload(csvFile(text));
    await act(async () => fireEvent.click(importButton()));
    await waitFor(() => expect(toasts().length).toBe(1));
    expect(toasts()).toEqual([
      [
        "error",
        'Gagal impor. Coba lagi. (Bahan "Ikan Tuna" tidak ditemukan di Katalog Bahan. Tambah dulu via Katalog → Impor Bahan, atau buat manual.)',
      ],
    ]);
    expect(onClose).not.toHaveBeenCalled();
    const [{ n }] = await real.rows("SELECT COUNT(*) AS n FROM ingredient_stocks");
    expect(n).toBe(0);
  });
});

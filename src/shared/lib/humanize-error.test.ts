import { describe, expect, it } from "vitest";
import { humanizeError, MAX_RAW_LENGTH } from "./humanize-error";

const DUP = "Data sudah ada (mungkin ID atau nomor unik bentrok). Cek list — kalau sudah ada, edit aja yang ada.";
const REF = "Data ini terkait dengan entri lain (referensi tidak ditemukan). Cek apakah master sudah ada.";
const SCHEMA = "Database butuh diperbarui. Tutup app, buka ulang. Kalau masih error hubungi support.";
const BROWSER = "Browser memblokir penyimpanan. Pastikan tidak di mode private/incognito. Atau gunakan app desktop.";
const LOCAL = "Penyimpanan lokal bermasalah. Coba tutup app dan buka ulang. Kalau berlanjut, cek izin folder app.";
const NET = "Koneksi ke server gagal. Cek internet (atau abaikan jika fitur ini offline-only).";
const PERM = "App tidak punya izin untuk operasi ini. Coba run as administrator atau cek pengaturan keamanan.";
const VALID = "Ada kolom yang belum diisi atau format salah. Cek field yang berwarna merah.";
const SIZE = "Data terlalu besar (mungkin foto). Coba upload foto dengan ukuran lebih kecil.";

describe("humanizeError", () => {
  it.each([
    ["UNIQUE constraint failed: schools.id", DUP],
    ["record already exists", DUP],
    ["Duplicate entry for primary KEY", DUP],
    ["FOREIGN KEY constraint failed", REF],
    ["column references missing row", REF],
    ["FK constraint violated", REF],
    ["no such table in schema", SCHEMA],
    ["migration 3 failed", SCHEMA],
    ["Version mismatch", SCHEMA],
    ["IndexedDB unavailable", BROWSER],
    ["IDB open not allowed", BROWSER],
    ["Private mode storage", BROWSER],
    ["sqlite busy", LOCAL],
    ["sql plugin: database is locked", LOCAL],
    ["Network timeout", NET],
    ["Failed to fetch", NET],
    ["connection refused", NET],
    ["Permission denied", PERM],
    ["access denied", PERM],
    ["operation not allowed", PERM],
    ["name is required", VALID],
    ["min length 3", VALID],
    ["Invalid format", VALID],
    ["file too large", SIZE],
    ["payload rejected", SIZE],
  ])("%s → its row", (raw, sentence) => {
    expect(humanizeError(new Error(raw))).toBe(`${sentence} (${raw})`);
  });

  it("takes the first matching row in table order", () => {
    // Duplicate before Reference; Network ("fetch") before Permission ("denied").
    expect(humanizeError("unique and foreign key")).toBe(`${DUP} (unique and foreign key)`);
    expect(humanizeError("fetch denied")).toBe(`${NET} (fetch denied)`);
    // "idb … not allowed" is the Browser row, ahead of Permission's "not allowed".
    expect(humanizeError("idb: not allowed")).toBe(`${BROWSER} (idb: not allowed)`);
  });

  it("needs the second phrase on the same line", () => {
    expect(humanizeError("duplicate row\nkey")).toMatch(/^Gagal menyimpan: /);
  });

  it("uses bare host texts and other values as they are", () => {
    expect(humanizeError("Batch tidak ditemukan")).toBe(
      "Gagal menyimpan: Batch tidak ditemukan. Coba ulangi — kalau berlanjut hubungi support.",
    );
    expect(humanizeError(42)).toBe("Gagal menyimpan: 42. Coba ulangi — kalau berlanjut hubungi support.");
  });

  it.each([[new Error("")], [""], [null], [undefined]])("empty %#", (value) => {
    expect(humanizeError(value)).toBe("Terjadi kesalahan tidak diketahui. Coba ulangi.");
  });

  it("cuts long raw texts to 80 characters and an ellipsis", () => {
    const raw = "x".repeat(100);
    const quoted = `${"x".repeat(MAX_RAW_LENGTH)}…`;
    expect(humanizeError(new Error(raw))).toBe(
      `Gagal menyimpan: ${quoted}. Coba ulangi — kalau berlanjut hubungi support.`,
    );
    expect(humanizeError(`UNIQUE ${raw}`)).toBe(`${DUP} (${`UNIQUE ${raw}`.slice(0, 80)}…)`);
    expect(humanizeError("y".repeat(80))).toContain(`${"y".repeat(80)}. Coba`);
  });

  it("never throws, whatever it is given", () => {
    const hostile = {
      toString: () => {
        throw new Error("boom");
      },
    };
    expect(humanizeError(hostile)).toBe("Terjadi kesalahan tidak diketahui. Coba ulangi.");
  });
});

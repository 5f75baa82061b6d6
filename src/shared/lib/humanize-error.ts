export const MAX_RAW_LENGTH = 80;

const UNKNOWN = "Terjadi kesalahan tidak diketahui. Coba ulangi.";

// Tried in order; the first row with a matching phrase names the failure.
// `.` does not cross a line break, so "x.*y" means "y later on the same line".
const ROWS: { phrases: RegExp[]; sentence: string }[] = [
  {
    phrases: [/unique/i, /already exists/i, /duplicate.*key/i],
    sentence: "Data sudah ada (mungkin ID atau nomor unik bentrok). Cek list — kalau sudah ada, edit aja yang ada.",
  },
  {
    phrases: [/foreign key/i, /references/i, /fk constraint/i],
    sentence: "Data ini terkait dengan entri lain (referensi tidak ditemukan). Cek apakah master sudah ada.",
  },
  {
    phrases: [/schema/i, /migration/i, /version mismatch/i],
    sentence: "Database butuh diperbarui. Tutup app, buka ulang. Kalau masih error hubungi support.",
  },
  {
    phrases: [/indexeddb/i, /idb.*not allowed/i, /private mode/i],
    sentence: "Browser memblokir penyimpanan. Pastikan tidak di mode private/incognito. Atau gunakan app desktop.",
  },
  {
    // The host words its own SQL failures as "sql plugin: …".
    phrases: [/sqlite/i, /sql plugin/i],
    sentence: "Penyimpanan lokal bermasalah. Coba tutup app dan buka ulang. Kalau berlanjut, cek izin folder app.",
  },
  {
    phrases: [/network/i, /fetch/i, /connection refused/i, /timeout/i],
    sentence: "Koneksi ke server gagal. Cek internet (atau abaikan jika fitur ini offline-only).",
  },
  {
    phrases: [/permission/i, /denied/i, /not allowed/i],
    sentence: "App tidak punya izin untuk operasi ini. Coba run as administrator atau cek pengaturan keamanan.",
  },
  {
    phrases: [/required/i, /min length/i, /max length/i, /invalid format/i],
    sentence: "Ada kolom yang belum diisi atau format salah. Cek field yang berwarna merah.",
  },
  {
    phrases: [/too large/i, /payload/i, /file size/i],
    sentence: "Data terlalu besar (mungkin foto). Coba upload foto dengan ukuran lebih kecil.",
  },
];

function rawText(err: unknown): string {
  if (err instanceof Error) return err.message ?? "";
  if (err === null || err === undefined) return "";
  if (typeof err === "string") return err;
  try {
    return String(err);
  } catch {
    return "";
  }
}

function cut(raw: string): string {
  return raw.length > MAX_RAW_LENGTH ? `${raw.slice(0, MAX_RAW_LENGTH)}…` : raw;
}

/** One Indonesian sentence for any thrown value; never throws. */
export function humanizeError(err: unknown): string {
  const raw = rawText(err);
  if (!raw) return UNKNOWN;
  for (const row of ROWS) {
    if (row.phrases.some((re) => re.test(raw))) return `${row.sentence} (${cut(raw)})`;
  }
  return `Gagal menyimpan: ${cut(raw)}. Coba ulangi — kalau berlanjut hubungi support.`;
}

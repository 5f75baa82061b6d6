import "fake-indexeddb/auto";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { seedMenusIfEmpty } from "@/entities/daily-menu";
import { seedDistributionsIfEmpty } from "@/entities/distribution";
import { seedIngredientsIfEmpty } from "@/entities/ingredient";
import { seedStocksIfEmpty } from "@/entities/ingredient-stock";
import { seedBatchesIfEmpty } from "@/entities/production-batch";
import { seedRecipesIfEmpty } from "@/entities/recipe";
import { seedSamplesIfEmpty } from "@/entities/sample-bank";
import { seedSchoolsIfEmpty } from "@/entities/sekolah";
import { seedSppgIfEmpty } from "@/entities/sppg";
import { seedStaffIfEmpty } from "@/entities/staff";
import { seedSuppliersIfEmpty } from "@/entities/supplier";
import { seedTransactionsIfEmpty } from "@/entities/transaction";
import { loadBrowserStore, db, type DbAdapter, type SqlValue } from "@/shared/db";
import { createSqliteAdapter } from "@/shared/db/sqlite-adapter";
import { generateBackup, smallBackup } from "@/test-support/backup-fixtures";
import { realHostAvailable, startRealHost, type RealHost } from "@/test-support/real-host";
import {
  BACKUP_KEYS,
  BACKUP_TABLES,
  backupFileName,
  backupTextParts,
  clearAllData,
  exportBackup,
  formatBytes,
  isSeedSkipped,
  readBackupFile,
  restoreBackup,
  setSeedSkipped,
  sumRows,
  validateBackup,
  type BackupFile,
} from "./lib/backup";

function memoryStorage(): Storage {
  const data = new Map<string, string>();
  return {
    get length() {
      return data.size;
    },
    clear: () => data.clear(),
    getItem: (k) => data.get(k) ?? null,
    key: (i) => [...data.keys()][i] ?? null,
    removeItem: (k) => void data.delete(k),
    setItem: (k, v) => void data.set(k, String(v)),
  };
}
globalThis.localStorage = memoryStorage();

const clone = <T>(value: T): T => JSON.parse(JSON.stringify(value)) as T;

function withoutTime(file: BackupFile) {
  const { exportedAt: _t, ...rest } = clone(file);
  return rest;
}

/** A valid file with one change made to a copy of it. */
function edited(base: BackupFile, change: (f: Record<string, unknown> & BackupFile) => void): unknown {
  const copy = clone(base) as Record<string, unknown> & BackupFile;
  change(copy);
  return copy;
}

const fileOf = (text: string, size = text.length) => ({ size, text: async () => text });

describe("backup helpers", () => {
  it.each([
    [0, "0 B"],
    [1023, "1023 B"],
    [1024, "1.0 KB"],
    [1536, "1.5 KB"],
    [1024 * 1024, "1.00 MB"],
    [5.5 * 1024 * 1024, "5.50 MB"],
  ])("formatBytes(%d) is %s", (n, text) => expect(formatBytes(n)).toBe(text));

  it("sums counts and names the file by profile code, then file code, then SPPG", () => {
    expect(sumRows({ sppg: 1, schools: 8, suppliers: 0 })).toBe(9);
    const file = { exportedAt: "2026-05-11T12:34:56.789Z", sppgCode: "SPPG-FILE" };
    expect(backupFileName(file, "SPPG-1101-024")).toBe("backup-SORVEL-SPPG-1101-024-2026-05-11T12-34-56.json");
    expect(backupFileName(file, null)).toBe("backup-SORVEL-SPPG-FILE-2026-05-11T12-34-56.json");
    expect(backupFileName({ ...file, sppgCode: null })).toBe("backup-SORVEL-SPPG-2026-05-11T12-34-56.json");
  });

  it("keeps the start-empty choice as the text true or no key", () => {
    setSeedSkipped(true);
    expect(localStorage.getItem("sorvel.bootstrap.seedSkip")).toBe("true");
    expect(isSeedSkipped()).toBe(true);
    setSeedSkipped(false);
    expect(localStorage.getItem("sorvel.bootstrap.seedSkip")).toBeNull();
    expect(isSeedSkipped()).toBe(false);
  });
});

describe("writing a backup file out a slice at a time", () => {
  const withRows = (n: number, extra: Partial<BackupFile> = {}): BackupFile => ({
    ...generateBackup({ schools: n, suppliers: Math.min(n, 1) }),
    ...extra,
  });
  it.each([
    ["every table empty, one part", generateBackup({}), 1e9],
    ["every table empty, a part per piece", generateBackup({}), 1],
    ["a few rows in one part", withRows(3), 1e9],
    ["a part per row", withRows(5), 1],
    ["parts of a few rows, no code", withRows(7, { sppgCode: null }), 600],
  ])("gives the text of JSON.stringify: %s", (_name, file, partChars) => {
    expect([...backupTextParts(file, partChars)].join("")).toBe(JSON.stringify(file));
  });

  it("keeps a field left undefined out, as JSON.stringify does", () => {
    const file = withRows(3);
    (file.tables.schools[1] as Record<string, unknown>).address = undefined;
    expect([...backupTextParts(file, 1)].join("")).toBe(JSON.stringify(file));
  });
});

describe("validating a backup file", () => {
  const base = smallBackup();

  it("accepts a complete file", () => {
    expect(validateBackup(clone(base))).toEqual({ ok: true, file: clone(base) });
  });

  it.each<[string, unknown, string]>([
    ["null", null, "File bukan JSON object yang valid"],
    ["a number", 5, "File bukan JSON object yang valid"],
    [
      "an array",
      [],
      'Schema "undefined" tidak cocok — harusnya "sorvel-backup-v1". File mungkin dari versi app berbeda.',
    ],
    [
      "another schema version",
      edited(base, (f) => (f.$schema = "sorvel-backup-v2")),
      'Schema "sorvel-backup-v2" tidak cocok — harusnya "sorvel-backup-v1". File mungkin dari versi app berbeda.',
    ],
    [
      "no tables",
      edited(base, (f) => delete (f as Partial<BackupFile>).tables),
      'Field "tables" tidak ada atau bukan object',
    ],
    [
      "missing tables, named in table order",
      edited(base, (f) => {
        delete (f.tables as Partial<BackupFile["tables"]>).auditLogs;
        delete (f.tables as Partial<BackupFile["tables"]>).photos;
      }),
      "Table hilang dari backup: photos, auditLogs",
    ],
    [
      "a table that is not an array",
      edited(base, (f) => ((f.tables as Record<string, unknown>).staff = {})),
      "Table staff bukan array",
    ],
    [
      "a row that is not an object",
      edited(base, (f) => ((f.tables.photos as unknown[])[1] = "x")),
      "photos baris 2: bukan object",
    ],
    ["a row without id", edited(base, (f) => delete f.tables.recipes[0].id), "recipes baris 1: id tidak ada"],
    [
      "a school without a name",
      edited(base, (f) => delete f.tables.schools[2].name),
      'schools baris 3 (id "schools-000002"): name wajib diisi',
    ],
    [
      "a distribution whose school is not in the file",
      edited(base, (f) => (f.tables.distributions[1].schoolId = "SDN-LAIN")),
      'distributions baris 2 (id "distributions-000001"): schoolId "SDN-LAIN" tidak ada di schools',
    ],
    [
      "two rows with one id",
      edited(base, (f) => (f.tables.staff[1].id = f.tables.staff[0].id)),
      'staff baris 2 (id "staff-000000"): id "staff-000000" dipakai lebih dari satu baris',
    ],
    [
      "two rows with one unique number",
      edited(base, (f) => (f.tables.transactions[2].transactionNumber = f.tables.transactions[0].transactionNumber)),
      'transactions baris 3 (id "transactions-000002"): transactionNumber "transactions.transaction_number 0" dipakai lebih dari satu baris',
    ],
    [
      "a date-time that is not an ISO text",
      edited(base, (f) => (f.tables.auditLogs[0].timestamp = "2026-05-11")),
      'auditLogs baris 1 (id "auditLogs-000000"): timestamp bukan tanggal ISO ("2026-05-11")',
    ],
    [
      "an object in a plain field",
      edited(base, (f) => (f.tables.suppliers[0].name = { x: 1 })),
      'suppliers baris 1 (id "suppliers-000000"): name harus berisi satu nilai, bukan object/array',
    ],
    [
      "an infinite number in an optional number field",
      edited(base, (f) => (f.tables.ingredients[0].caloriesPer100g = Infinity)),
      'ingredients baris 1 (id "ingredients-000000"): caloriesPer100g harus angka (Infinity)',
    ],
    [
      "a text in a number field",
      edited(base, (f) => (f.tables.schools[0].studentCount = "120")),
      'schools baris 1 (id "schools-000000"): studentCount harus angka ("120")',
    ],
    [
      "a text in a flag field",
      edited(base, (f) => (f.tables.suppliers[0].isLocalUMKM = "false")),
      'suppliers baris 1 (id "suppliers-000000"): isLocalUMKM harus true/false ("false")',
    ],
    [
      "a number other than 0 or 1 in a flag field",
      edited(base, (f) => (f.tables.suppliers[0].isLocalUMKM = 2)),
      'suppliers baris 1 (id "suppliers-000000"): isLocalUMKM harus true/false (2)',
    ],
    [
      "a number in a text field",
      edited(base, (f) => (f.tables.schools[0].name = 42)),
      'schools baris 1 (id "schools-000000"): name harus teks (42)',
    ],
  ])("refuses %s", (_label, value, message) => {
    expect(validateBackup(value)).toEqual({ ok: false, message });
  });

  it("reads dates with or without milliseconds and stores an absent required date-time of an optional kind as none", () => {
    const file = edited(base, (f) => {
      f.tables.auditLogs[0].timestamp = "2026-05-11T01:02:03Z";
      f.tables.distributions[0].scheduledDeparture = null;
    });
    expect(validateBackup(file).ok).toBe(true);
  });

  it.each<[string, ReturnType<typeof fileOf>, string]>([
    [
      "a 51 MiB file",
      fileOf("{}", 51 * 1024 * 1024),
      "File terlalu besar (maks 50 MB). Sepertinya bukan backup SORVEL.",
    ],
    ["a broken JSON text", fileOf("{not json"), "Gagal baca file. "],
    ["the text null", fileOf("null"), "File backup tidak valid. File bukan JSON object yang valid"],
  ])("reading %s gives its message", async (_label, file, message) => {
    const result = await readBackupFile(file);
    expect(result.ok).toBe(false);
    expect(!result.ok && result.message.startsWith(message)).toBe(true);
  });
});

describe.skipIf(!realHostAvailable())("backup on the real host", () => {
  let host: RealHost;
  let sql: DbAdapter;
  const fixture = smallBackup();

  beforeAll(async () => {
    host = await startRealHost();
    sql = createSqliteAdapter(() => ({ invoke: host.invoke, convertFileSrc: (p) => p }));
    await sql.init();
  });
  afterAll(async () => host?.stop());
  beforeEach(async () => {
    await restoreBackup(fixture, sql);
    localStorage.clear();
  });

  it("keeps every NOT NULL column of the schema in the required lists and writes every column", async () => {
    for (const table of BACKUP_TABLES) {
      const info = await sql.select<{ name: string; notnull: number; pk: number }>(
        `SELECT name, "notnull", pk FROM pragma_table_info('${table.def.table}')`,
      );
      expect(info.map((c) => c.name).sort(), table.key).toEqual(Object.keys(table.def.columns).sort());
      const notNull = info.filter((c) => c.notnull === 1 && c.pk === 0).map((c) => c.name);
      expect(notNull.sort(), table.key).toEqual([...table.notNull].sort());
    }
  });

  it("exports members, tables and row fields in order and in their JSON forms", async () => {
    const file = await exportBackup("0.4.0", sql);
    expect(Object.keys(file)).toEqual([
      "$schema",
      "exportedAt",
      "dexieVersion",
      "appVersion",
      "sppgCode",
      "tables",
      "counts",
    ]);
    expect(file).toMatchObject({
      $schema: "sorvel-backup-v1",
      dexieVersion: 11,
      appVersion: "0.4.0",
      sppgCode: "sppg.code 0",
    });
    expect(file.exportedAt).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/);
    expect(Object.keys(file.tables)).toEqual([...BACKUP_KEYS]);
    expect(Object.keys(file.counts)).toEqual([...BACKUP_KEYS]);
    expect(sumRows(file.counts)).toBe(60);
    // Rows come back exactly as written: field names and order, booleans, ISO texts, list texts.
    expect(clone(file.tables)).toEqual(fixture.tables);
    const supplier = file.tables.suppliers[0];
    expect(Object.keys(supplier)).toContain("isLocalUMKM");
    expect(supplier.isLocalUMKM).toBe(true);
    expect(Object.keys(file.tables.recipes[0])).toContain("meetsAKG");
    expect(typeof file.tables.ingredients[0].allergens).toBe("string");
    expect(backupFileName(file)).toMatch(/^backup-SORVEL-sppg\.code 0-\d{4}-\d{2}-\d{2}T\d{2}-\d{2}-\d{2}\.json$/);
  });

  it("reads a long table whole, in rowid order, in slices, while rows are removed meanwhile", async () => {
    const big = generateBackup({ schools: 1500 });
    await restoreBackup(big, sql);
    expect(clone((await exportBackup("0.4.0", sql)).tables.schools)).toEqual(big.tables.schools);

    // Rows removed before the second slice: the one already read stays in the file, the one
    // not yet read is gone, and no row after them is skipped or read twice.
    const select = sql.select.bind(sql);
    let slices = 0;
    const removing: DbAdapter = Object.assign(Object.create(sql) as DbAdapter, {
      select: async (query: string, values?: readonly SqlValue[]) => {
        if (query.includes("FROM schools WHERE rowid >") && ++slices === 2) {
          await sql.execute("DELETE FROM schools WHERE id IN ($1, $2)", [
            big.tables.schools[1].id as string,
            big.tables.schools[1400].id as string,
          ]);
        }
        return select(query, values);
      },
    });
    const during = await exportBackup("0.4.0", removing);
    expect(slices).toBeGreaterThanOrEqual(3);
    expect(clone(during.tables.schools)).toEqual(big.tables.schools.filter((_, i) => i !== 1400));
  });

  it("exports an empty unit with sppgCode null", async () => {
    await clearAllData(sql);
    const file = await exportBackup("0.4.0", sql);
    expect(file.sppgCode).toBeNull();
    expect(sumRows(file.counts)).toBe(0);
    expect(backupFileName(file)).toMatch(/^backup-SORVEL-SPPG-/);
  });

  it("round trip: clear-all, restore of the export, export again gives the same file", async () => {
    const first = clone(await exportBackup("0.4.0", sql));
    const removed = await clearAllData(sql);
    expect(removed).toEqual(first.counts);
    expect(isSeedSkipped()).toBe(true);
    expect(sumRows((await exportBackup("0.4.0", sql)).counts)).toBe(0);

    localStorage.clear();
    const written = await restoreBackup(first, sql);
    expect(written).toEqual(first.counts);
    expect(isSeedSkipped()).toBe(true);
    expect(withoutTime(await exportBackup("0.4.0", sql))).toEqual(withoutTime(first));
  });

  it("keeps each row's own updatedAt and createdAt and reads a date-time without milliseconds", async () => {
    const file = await exportBackup("0.4.0", sql);
    expect(file.tables.schools[0].updatedAt).toBe(fixture.tables.schools[0].updatedAt);
    expect(file.tables.schools[0].createdAt).toBe(fixture.tables.schools[0].createdAt);

    const plain = edited(fixture, (f) => (f.tables.auditLogs[0].timestamp = "2026-05-11T01:02:03Z"));
    await restoreBackup(plain as BackupFile, sql);
    expect((await exportBackup("0.4.0", sql)).tables.auditLogs[0].timestamp).toBe("2026-05-11T01:02:03.000Z");
  });

  it("restores a file whose tables are all empty by emptying every table", async () => {
    const empty = generateBackup({});
    expect(sumRows(await restoreBackup(empty, sql))).toBe(0);
    expect(sumRows((await exportBackup("0.4.0", sql)).counts)).toBe(0);
  });

  it.each<[string, unknown]>([
    ["[]", []],
    ["null", null],
    ["missing tables", edited(fixture, (f) => delete (f.tables as Partial<BackupFile["tables"]>).photos)],
    [
      "a distribution whose school is not in the file",
      edited(fixture, (f) => (f.tables.distributions[0].schoolId = "X")),
    ],
    ["a school without a name", edited(fixture, (f) => (f.tables.schools[0].name = null))],
    ["a table that is not an array", edited(fixture, (f) => ((f.tables as Record<string, unknown>).qcLogs = "[]"))],
    ['a flag holding the text "false"', edited(fixture, (f) => (f.tables.suppliers[0].isLocalUMKM = "false"))],
    ["an infinite number", edited(fixture, (f) => (f.tables.ingredients[0].caloriesPer100g = Infinity))],
  ])("refuses %s and leaves the data unchanged", async (_label, bad) => {
    const before = withoutTime(await exportBackup("0.4.0", sql));
    await expect(restoreBackup(bad as BackupFile, sql)).rejects.toThrow(/^File backup tidak valid\. /);
    expect(withoutTime(await exportBackup("0.4.0", sql))).toEqual(before);
    expect(isSeedSkipped()).toBe(false);
  });

  it("refuses a 51 MiB file before reading it", async () => {
    const before = withoutTime(await exportBackup("0.4.0", sql));
    let read = false;
    const result = await readBackupFile({ size: 51 * 1024 * 1024, text: async () => ((read = true), "{}") });
    expect(result).toEqual({ ok: false, message: "File terlalu besar (maks 50 MB). Sepertinya bukan backup SORVEL." });
    expect(read).toBe(false);
    expect(withoutTime(await exportBackup("0.4.0", sql))).toEqual(before);
  });

  it("leaves every table as it was when an insert fails inside the host", async () => {
    const before = withoutTime(await exportBackup("0.4.0", sql));
    const other = generateBackup(Object.fromEntries(BACKUP_KEYS.map((k) => [k, 5])));
    other.tables.transactions[4].description = "boom";
    await sql.execute(
      "CREATE TRIGGER refuse_boom BEFORE INSERT ON transactions WHEN NEW.description = 'boom' " +
        "BEGIN SELECT RAISE(ABORT, 'insert refused for the test'); END",
    );
    try {
      await expect(restoreBackup(other, sql)).rejects.toThrow("insert refused for the test");
    } finally {
      await sql.execute("DROP TRIGGER refuse_boom");
    }
    expect(withoutTime(await exportBackup("0.4.0", sql))).toEqual(before);
    expect(isSeedSkipped()).toBe(false);
  });
});

// In start-up order, which follows the references between the tables.
const DEMO_SEEDS = [
  seedSppgIfEmpty,
  seedSchoolsIfEmpty,
  seedSuppliersIfEmpty,
  seedIngredientsIfEmpty,
  seedRecipesIfEmpty,
  seedStocksIfEmpty,
  seedMenusIfEmpty,
  seedStaffIfEmpty,
  seedBatchesIfEmpty,
  seedDistributionsIfEmpty,
  seedSamplesIfEmpty,
  seedTransactionsIfEmpty,
];

describe.skipIf(!realHostAvailable())("backup of the demo data on the real host", () => {
  let host: RealHost;
  let sql: DbAdapter;
  beforeAll(async () => {
    host = await startRealHost();
    sql = createSqliteAdapter(() => ({ invoke: host.invoke, convertFileSrc: (p) => p }));
    for (const seed of DEMO_SEEDS) await seed(sql);
  });
  afterAll(async () => host?.stop());

  it("exports the 89 demo rows in file order and forms, and restores them after clear-all", async () => {
    const first = clone(await exportBackup("0.4.0", sql));
    expect(sumRows(first.counts)).toBe(89);
    expect(Object.keys(first)).toEqual([
      "$schema",
      "exportedAt",
      "dexieVersion",
      "appVersion",
      "sppgCode",
      "tables",
      "counts",
    ]);
    expect(Object.keys(first.tables)).toEqual([...BACKUP_KEYS]);
    for (const key of BACKUP_KEYS) expect(first.counts[key], key).toBe(first.tables[key].length);
    expect(first.sppgCode).toBe("SPPG-1101-024");
    expect(backupFileName(first)).toMatch(/^backup-SORVEL-SPPG-1101-024-\d{4}-\d{2}-\d{2}T\d{2}-\d{2}-\d{2}\.json$/);

    const supplier = first.tables.suppliers[0];
    expect(Object.keys(supplier).slice(0, 2)).toEqual(["id", "name"]);
    expect(supplier.isLocalUMKM).toBe(true);
    expect(typeof supplier.productCategories).toBe("string");
    expect(Array.isArray(JSON.parse(supplier.productCategories as string))).toBe(true);
    expect("meetsAKG" in first.tables.recipes[0]).toBe(true);
    expect(first.tables.schools[0].createdAt).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.000Z$/);
    expect(typeof first.tables.ingredients[0].isHalal).toBe("boolean");

    await clearAllData(sql);
    expect(sumRows((await exportBackup("0.4.0", sql)).counts)).toBe(0);
    expect(sumRows(await restoreBackup(first, sql))).toBe(89);
    expect(withoutTime(await exportBackup("0.4.0", sql))).toEqual(withoutTime(first));
  });
});

describe("backup in the browser store", () => {
  beforeEach(async () => {
    localStorage.clear();
    const browserStore = await loadBrowserStore();
    await browserStore.open();
    await Promise.all(browserStore.tables.map((t) => t.clear()));
  });

  it("round trip: restore, export, clear-all, restore again", async () => {
    const fixture = smallBackup();
    expect(await restoreBackup(fixture, db)).toEqual(fixture.counts);
    const first = clone(await exportBackup("0.4.0", db));
    expect(first.tables).toEqual(fixture.tables);
    expect(await clearAllData(db)).toEqual(fixture.counts);
    expect(sumRows((await exportBackup("0.4.0", db)).counts)).toBe(0);
    await restoreBackup(first, db);
    expect(withoutTime(await exportBackup("0.4.0", db))).toEqual(withoutTime(first));
  });

  it("refuses an invalid file before emptying anything", async () => {
    const fixture = smallBackup();
    await restoreBackup(fixture, db);
    const bad = edited(fixture, (f) => (f.tables.incidents[0].affectedSchoolId = "nowhere"));
    await expect(restoreBackup(bad as BackupFile, db)).rejects.toThrow("tidak ada di schools");
    expect(clone((await exportBackup("0.4.0", db)).tables)).toEqual(fixture.tables);
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useRealDb } from "@/test-support/master-record-fixtures";
import { realHostAvailable } from "@/test-support/real-host";
import { runStartup } from "./startup";
import { countMenus } from "@/entities/daily-menu";
import { countDistributions } from "@/entities/distribution";
import { countIngredients } from "@/entities/ingredient";
import { countStocks } from "@/entities/ingredient-stock";
import { countBatches } from "@/entities/production-batch";
import { countRecipes } from "@/entities/recipe";
import { countSamples } from "@/entities/sample-bank";
import { countSchools } from "@/entities/sekolah";
import { countSppg } from "@/entities/sppg";
import { countStaff } from "@/entities/staff";
import { countSuppliers } from "@/entities/supplier";
import { countTransactions } from "@/entities/transaction";
import type { DbAdapter } from "@/shared/db";
import { readSeedCounts } from "./seed-counts";
import { isSeedSkipped, seedSteps } from "./steps";

const SEEDED: Record<string, number> = {
  sppg: 1,
  schools: 8,
  suppliers: 7,
  ingredients: 12,
  recipes: 5,
  recipe_ingredients: 6,
  ingredient_stocks: 8,
  daily_menus: 7,
  staff: 12,
  production_batches: 3,
  distributions: 8,
  sample_banks: 3,
  transactions: 9,
};
const EMPTY = ["budgets", "photos", "incidents", "qc_logs", "staff_attendance", "batch_ingredient_usage", "audit_logs"];

const SEED_LINES = [
  "[seed] inserted default SPPG profile",
  "[seed] inserted 8 demo schools",
  "[seed] inserted 7 demo suppliers",
  "[seed] inserted 12 demo ingredients (TKPI)",
  "[seed] inserted 5 demo recipes + 6 ingredient items",
  "[seed] inserted 8 demo ingredient stock batches",
  "[seed] inserted 7 demo daily menus",
  "[seed] inserted 12 demo staff",
  "[seed] inserted 3 demo production batches",
  "[seed] inserted 8 demo distributions",
  "[seed] inserted 3 demo sample bank entries",
  "[seed] inserted 9 demo transactions",
];

// Seeding at 00:15 local time puts the hour offsets on the previous day.
const NOW = new Date(2026, 4, 8, 0, 15, 30);
const sec = (d: Date) => Math.floor(d.getTime() / 1000);
const DAY = 86_400;

type LogFn = (...args: unknown[]) => void;
const newLog = () => ({ info: vi.fn<LogFn>(), warn: vi.fn<LogFn>(), error: vi.fn<LogFn>() });

describe.skipIf(!realHostAvailable())("first-start seeding on the real schema", () => {
  const real = useRealDb();
  let log: ReturnType<typeof newLog>;
  let seedLines: string[];

  beforeEach(async () => {
    log = newLog();
    seedLines = [];
    vi.spyOn(console, "info").mockImplementation((line: unknown) => void seedLines.push(String(line)));
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(NOW);
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
    vi.unstubAllGlobals();
  });

  const start = (adapter: DbAdapter = real.sql) =>
    runStartup(
      {
        db: adapter,
        initPhotoStorage: async () => {},
        isSeedSkipped,
        seeds: seedSteps(adapter),
        seedCounts: () => readSeedCounts(adapter),
      },
      log,
    );
  /** The adapter, noting every statement sent to the host. */
  const noting = (statements: string[]): DbAdapter => ({
    ...real.sql,
    init: async () => {},
    select: (sql, params) => (statements.push(sql), real.sql.select(sql, params)),
    execute: (sql, params) => (statements.push(sql), real.sql.execute(sql, params)),
  });
  const count = async (table: string) => Number((await real.rows(`SELECT COUNT(*) AS n FROM ${table}`))[0].n);
  const counts = async () =>
    Object.fromEntries(await Promise.all(Object.keys(SEEDED).map(async (t) => [t, await count(t)] as const)));
  const column = async (sql: string) => (await real.rows(sql)).map((r) => Object.values(r)[0]);

  it("fills a fresh database with the 89 demo rows and logs one line per set", async () => {
    await start();
    expect(await counts()).toEqual(SEEDED);
    expect(Object.values(SEEDED).reduce((a, b) => a + b)).toBe(89);
    for (const table of EMPTY) expect(await count(table), table).toBe(0);
    expect(seedLines).toEqual(SEED_LINES);
    expect(log.warn).not.toHaveBeenCalled();

    expect(await column("SELECT SUM(student_count) FROM schools")).toEqual([2400]);
    expect(await column("SELECT SUM(total_cost) FROM ingredient_stocks")).toEqual([7_010_000]);
    expect(await column("SELECT SUM(portions_sent) FROM distributions")).toEqual([2400]);
    expect(await column("SELECT code FROM sppg")).toEqual(["SPPG-1101-024"]);
  });

  it("places lots, menus and transactions on days relative to the seeding day", async () => {
    await start();
    const now = sec(NOW);
    const midnight = sec(new Date(2026, 4, 8));
    const lots = await real.rows("SELECT received_at, expiry_at FROM ingredient_stocks ORDER BY id");
    expect(lots.map((l) => (Number(l.received_at) - now) / DAY)).toEqual([-1, 0, -1, 0, 0, -7, -2, 0]);
    expect(lots.map((l) => (Number(l.expiry_at) - now) / DAY)).toEqual([180, 2, 20, 2, 4, 180, 15, 4]);

    const menus = await real.rows("SELECT id, date, approved_at FROM daily_menus ORDER BY id");
    expect(menus.map((m) => [m.id, (Number(m.date) - midnight) / DAY])).toEqual([
      ["DM-20260507-1", -1],
      ["DM-20260507-2", -1],
      ["DM-20260508-1", 0],
      ["DM-20260508-2", 0],
      ["DM-20260509-1", 1],
      ["DM-20260509-2", 1],
      ["DM-20260510-1", 2],
    ]);
    expect(menus.map((m) => (m.approved_at === null ? null : (Number(m.approved_at) - midnight) / DAY))).toEqual([
      -2,
      -2,
      -1,
      -1,
      0,
      0,
      null,
    ]);

    const txDays = await column("SELECT date FROM transactions ORDER BY id");
    expect(txDays.map((d) => (Number(d) - midnight) / DAY)).toEqual([-7, -3, -3, -2, -2, -1, -1, 0, 0]);
  });

  it("counts hours from the start of the hour: at 00:15 the batch started at 21:00 the day before", async () => {
    await start();
    const at = (h: number, m = 0) => sec(new Date(2026, 4, 7, h, m));
    const [batch] = await real.rows(
      "SELECT scheduled_start_at, actual_completed_at, holding_time_start, holding_time_deadline FROM production_batches WHERE id = 'BTC-20260508-001'",
    );
    expect(batch).toEqual({
      scheduled_start_at: at(21),
      actual_completed_at: at(23),
      holding_time_start: at(23),
      holding_time_deadline: sec(new Date(2026, 4, 8, 3)),
    });
    const delivered = await real.rows(
      "SELECT actual_departure, actual_arrival, status FROM distributions WHERE actual_arrival IS NOT NULL ORDER BY id",
    );
    expect(delivered).toEqual([
      ...Array(3).fill({ actual_departure: at(23), actual_arrival: at(23, 30), status: "CONFIRMED" }),
      { actual_departure: at(23), actual_arrival: at(23, 30), status: "ISSUE" },
    ]);
    const samples = await real.rows("SELECT stored_at, expires_at FROM sample_banks ORDER BY id");
    expect(samples.map((s) => [Number(s.stored_at), Number(s.expires_at)])).toEqual([
      [sec(new Date(2026, 4, 6, 22)), at(22)],
      [at(22), sec(new Date(2026, 4, 8, 22))],
      [at(22), sec(new Date(2026, 4, 8, 22))],
    ]);
  });

  it("stores flags and instants as integers", async () => {
    await start();
    const [school] = await real.rows("SELECT is_pesantren, created_at FROM schools LIMIT 1");
    const [ingredient] = await real.rows("SELECT is_halal, is_active FROM ingredients LIMIT 1");
    const [lot] = await real.rows("SELECT quality_check_passed, received_at FROM ingredient_stocks LIMIT 1");
    const [dist] = await real.rows(
      "SELECT packaging_intact, scheduled_departure FROM distributions WHERE id = 'DST-20260508-001'",
    );
    const [staff] = await real.rows("SELECT joined_at FROM staff LIMIT 1");
    expect({ ...school, ...ingredient, ...lot, ...dist, ...staff }).toEqual({
      is_pesantren: 0,
      created_at: sec(NOW),
      is_halal: 1,
      is_active: 1,
      quality_check_passed: 1,
      received_at: sec(NOW) - DAY,
      packaging_intact: 1,
      scheduled_departure: sec(new Date(2026, 4, 7, 23)),
      joined_at: sec(new Date(2025, 0, 15)),
    });
  });

  it("changes nothing on a second start and logs no seed line", async () => {
    await start();
    const before = await counts();
    seedLines.length = 0;
    await start();
    expect(await counts()).toEqual(before);
    expect(seedLines).toEqual([]);
  });

  it("reads the twelve counts in one host call: a later start sends nothing else", async () => {
    await start();
    const statements: string[] = [];
    await start(noting(statements));
    expect(statements).toHaveLength(1);
    expect(statements[0]).toMatch(/^SELECT \(SELECT COUNT\(\*\) FROM sppg\) AS sppg, /);
  });

  it("counts each table as the kind's own count operation does", async () => {
    await start();
    await real.run("DELETE FROM transactions");
    await real.run("DELETE FROM sample_banks WHERE id IN (SELECT id FROM sample_banks LIMIT 1)");
    const own = {
      sppg: countSppg,
      schools: countSchools,
      suppliers: countSuppliers,
      ingredients: countIngredients,
      recipes: countRecipes,
      stocks: countStocks,
      menus: countMenus,
      staff: countStaff,
      batches: countBatches,
      distributions: countDistributions,
      samples: countSamples,
      transactions: countTransactions,
    };
    const expected = Object.fromEntries(
      await Promise.all(Object.entries(own).map(async ([name, count]) => [name, await count(real.sql)] as const)),
    );
    expect(await readSeedCounts(real.sql)).toEqual(expected);
    expect(expected).toMatchObject({ transactions: 0, samples: 2, schools: 8 });
  });

  it("brings back only the set whose table was emptied", async () => {
    await start();
    await real.run("UPDATE suppliers SET name = 'Diubah' WHERE id = 'SUP-001'");
    await real.run("DELETE FROM transactions");
    seedLines.length = 0;
    await start();
    expect(seedLines).toEqual(["[seed] inserted 9 demo transactions"]);
    expect(await counts()).toEqual(SEEDED);
    expect(await column("SELECT name FROM suppliers WHERE id = 'SUP-001'")).toEqual(["Diubah"]);
  });

  it('seeds nothing while "sorvel.bootstrap.seedSkip" is "true"', async () => {
    vi.stubGlobal("localStorage", {
      getItem: (key: string) => (key === "sorvel.bootstrap.seedSkip" ? "true" : null),
    });
    await start();
    for (const table of Object.keys(SEEDED)) expect(await count(table), table).toBe(0);
    expect(seedLines).toEqual([]);
    expect(log.info).toHaveBeenCalledWith("[bootstrap] seed skipped (user opted out via Hapus Semua Data)");
  });

  it("keeps seeding after a set fails: the user's own menu makes batches, deliveries and samples fail", async () => {
    await real.run(
      "INSERT INTO recipes (id, name, category, base_serving_size, version, is_active, is_favorite, times_used, created_at, updated_at) VALUES ('R-USER', 'Resep saya', 'SAYUR', 10, 1, 1, 0, 0, 1, 1)",
    );
    await real.run(
      "INSERT INTO daily_menus (id, date, recipe_id, planned_portions, status, created_at, updated_at) VALUES ('DM-USER', 1, 'R-USER', 10, 'DRAFT', 1, 1)",
    );
    await start();
    expect(log.warn.mock.calls.map((c) => c[0])).toEqual([
      "[bootstrap] seed batches failed (non-fatal):",
      "[bootstrap] seed distributions failed (non-fatal):",
      "[bootstrap] seed samples failed (non-fatal):",
    ]);
    expect(await counts()).toEqual({
      ...SEEDED,
      // The user's recipe keeps the recipe set (and its items) out as well.
      recipes: 1,
      recipe_ingredients: 0,
      daily_menus: 1,
      production_batches: 0,
      distributions: 0,
      sample_banks: 0,
    });
  });
});

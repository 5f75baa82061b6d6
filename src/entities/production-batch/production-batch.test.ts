import "fake-indexeddb/auto";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { upsertMenu } from "@/entities/daily-menu";
import { db, type DbAdapter } from "@/shared/db";
import {
  batchFixture,
  clearKitchen,
  menuFixture,
  REF,
  seedKitchenRefs,
  usageFixture,
} from "@/test-support/kitchen-fixtures";
import {
  describeBothStores,
  describeSaveConventions,
  startRealDb,
  type RealDb,
} from "@/test-support/master-record-fixtures";
import { realHostAvailable } from "@/test-support/real-host";
import {
  batchTable,
  getBatch,
  listBatches,
  listUsagesByBatch,
  replaceBatchUsages,
  transitionBatchStatus,
  upsertBatch,
  upsertUsage,
  usageTable,
} from "./api/repository";
import { holdingMinutesLeft } from "./lib/holding";
import type { BatchStatus, NewBatchIngredientUsage } from "./model/types";

const T0 = new Date(2026, 4, 12, 7, 0, 0);
const STEP_MS = 10 * 60_000;
const HOURS_4 = 4 * 3_600_000;
const at = (step: number, plus = 0) => new Date(T0.getTime() + step * STEP_MS + plus);

async function prepare(adapter: DbAdapter) {
  await seedKitchenRefs(adapter);
  await upsertMenu(menuFixture(REF.menu), adapter);
  await upsertBatch(batchFixture(REF.batch), adapter);
  await upsertBatch(batchFixture("B-2"), adapter);
}

type Stamps = { start: number | null; completed: number | null; deadline: number | null };
const NONE: Stamps = { start: null, completed: null, deadline: null };

// Each move happens one step (10 minutes) after the one before; the numbers name the step
// whose time was stamped.
const TRANSITIONS: [string, BatchStatus[], Stamps][] = [
  ["IN_PROGRESS stamps the start", ["IN_PROGRESS"], { start: 0, completed: null, deadline: null }],
  [
    "HOLDING straight from SCHEDULED stamps the end and the window only",
    ["HOLDING"],
    { start: null, completed: 0, deadline: 0 },
  ],
  ["DISTRIBUTING stamps nothing", ["DISTRIBUTING"], NONE],
  ["COMPLETED stamps nothing", ["COMPLETED"], NONE],
  ["EXPIRED stamps nothing", ["EXPIRED"], NONE],
  ["DISCARDED stamps nothing", ["DISCARDED"], NONE],
  ["SCHEDULED stamps nothing", ["SCHEDULED"], NONE],
  [
    "a second IN_PROGRESS keeps the first start",
    ["IN_PROGRESS", "IN_PROGRESS"],
    { start: 0, completed: null, deadline: null },
  ],
  [
    "the working path stamps each time once",
    ["IN_PROGRESS", "HOLDING", "DISTRIBUTING", "COMPLETED"],
    { start: 0, completed: 1, deadline: 1 },
  ],
  ["a second HOLDING keeps the first window", ["HOLDING", "HOLDING"], { start: null, completed: 0, deadline: 0 }],
  [
    "HOLDING after DISTRIBUTING keeps the first window",
    ["HOLDING", "DISTRIBUTING", "HOLDING"],
    { start: null, completed: 0, deadline: 0 },
  ],
];

async function runTransitions(statuses: BatchStatus[], adapter: DbAdapter) {
  for (const [i, status] of statuses.entries()) {
    vi.setSystemTime(at(i, 999));
    await transitionBatchStatus(REF.batch, status, adapter);
  }
  return getBatch(REF.batch, adapter);
}

function expectStamps(batch: Awaited<ReturnType<typeof getBatch>>, statuses: BatchStatus[], stamps: Stamps) {
  const time = (step: number | null, plus = 0) => (step === null ? null : at(step, plus));
  expect(batch).toMatchObject({
    status: statuses.at(-1),
    updatedAt: at(statuses.length - 1),
    actualStartAt: time(stamps.start),
    actualCompletedAt: time(stamps.completed),
    holdingTimeStart: time(stamps.completed),
    holdingTimeDeadline: time(stamps.deadline, HOURS_4),
    // Everything else is carried over untouched.
    scheduledStartAt: batchFixture(REF.batch).scheduledStartAt,
    cookLeadId: "stf-cook",
    createdAt: T0,
  });
}

describe.skipIf(!realHostAvailable())("batches on the real schema", () => {
  let real: RealDb;
  beforeAll(async () => {
    real = await startRealDb();
  });
  afterAll(async () => real?.stop());
  beforeEach(async () => {
    await clearKitchen(real);
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(T0);
    await prepare(real.sql);
  });
  afterEach(() => vi.useRealTimers());

  it.each(TRANSITIONS)("transition: %s", async (_name, statuses, stamps) => {
    expectStamps(await runTransitions(statuses, real.sql), statuses, stamps);
  });

  it("refuses an unknown batch and writes nothing", async () => {
    const before = await real.rows("SELECT * FROM production_batches ORDER BY id");
    await expect(transitionBatchStatus("B-404", "HOLDING", real.sql)).rejects.toThrow("Batch tidak ditemukan");
    expect(await real.rows("SELECT * FROM production_batches ORDER BY id")).toEqual(before);
  });

  it("lists the latest scheduled start first and batches without one last", async () => {
    await upsertBatch(batchFixture("B-3", { scheduledStartAt: null }), real.sql);
    await upsertBatch(batchFixture("B-4", { scheduledStartAt: new Date(2026, 4, 13, 6) }), real.sql);
    expect((await listBatches(real.sql)).map((b) => b.id).slice(0, 1)).toEqual(["B-4"]);
    expect((await listBatches(real.sql)).at(-1)?.id).toBe("B-3");
  });

  describe("replacing the lots used by a batch", () => {
    const OLD = [usageFixture("U-1"), usageFixture("U-2", { usedAt: new Date(2026, 4, 12, 6) })];
    const OTHER = usageFixture("U-9", { batchId: "B-2" });
    beforeEach(async () => {
      for (const row of [...OLD, OTHER]) await upsertUsage(row, real.sql);
    });

    const ids = async (batchId: string) => (await listUsagesByBatch(batchId, real.sql)).map((u) => u.id);

    it.each<[string, NewBatchIngredientUsage[], string | null, string[]]>([
      [
        "new rows replace the old",
        [usageFixture("U-3"), usageFixture("U-4", { usedAt: new Date(2026, 4, 12, 5) })],
        null,
        ["U-4", "U-3"],
      ],
      ["an empty list removes them all", [], null, []],
      ["a row kept by id is rewritten", [usageFixture("U-1", { quantityUsed: 3 })], null, ["U-1"]],
      [
        "an insert naming an unknown lot keeps the old rows",
        [usageFixture("U-3"), usageFixture("U-4", { stockId: "STK-404" })],
        "FOREIGN KEY constraint failed",
        ["U-2", "U-1"],
      ],
      [
        "an insert without a quantity keeps the old rows",
        [usageFixture("U-3", { quantityUsed: null as unknown as number })],
        "NOT NULL constraint failed: batch_ingredient_usage.quantity_used",
        ["U-2", "U-1"],
      ],
    ])("%s", async (_name, rows, error, expected) => {
      const run = replaceBatchUsages(REF.batch, rows, real.sql);
      if (error) await expect(run).rejects.toThrow(error);
      else await run;
      expect(await ids(REF.batch)).toEqual(expected);
      expect(await ids("B-2")).toEqual(["U-9"]);
    });

    it("binds every usage column in table order and stores the rows whole", async () => {
      const info = await real.rows("PRAGMA table_info(batch_ingredient_usage)");
      expect(Object.keys(usageTable.columns)).toEqual(info.map((c) => c.name));
      const row = usageFixture("U-5", { quantityUsed: 2.25, costAtUsage: 31500 });
      await replaceBatchUsages(REF.batch, [row], real.sql);
      expect(await listUsagesByBatch(REF.batch, real.sql)).toEqual([row]);
    });
  });
});

describeBothStores("batches", (stores) => {
  beforeEach(async () => {
    vi.setSystemTime(T0);
    await prepare(stores().real.sql);
    await prepare(db);
  });

  it.each(TRANSITIONS)("transition: %s", async (_name, statuses, stamps) => {
    const batch = await stores().onBoth(
      (a) => runTransitions(statuses, a),
      (a) => getBatch(REF.batch, a),
    );
    vi.setSystemTime(T0);
    expectStamps(batch, statuses, stamps);
  });

  it("list in the same order, batches without a start last", async () => {
    await stores().onBoth(
      async (a) => {
        await upsertBatch(batchFixture("B-3", { scheduledStartAt: null }), a);
        await upsertBatch(batchFixture("B-4", { scheduledStartAt: new Date(2026, 4, 13, 6) }), a);
      },
      (a) => listBatches(a),
    );
  });

  it("replace usages alike, and the browser keeps the old rows when a row cannot be stored", async () => {
    await stores().onBoth(
      async (a) => {
        await upsertUsage(usageFixture("U-1"), a);
        await replaceBatchUsages(
          REF.batch,
          [usageFixture("U-3"), usageFixture("U-2", { usedAt: new Date(2026, 4, 12, 5) })],
          a,
        );
      },
      (a) => listUsagesByBatch(REF.batch, a),
    );
    const broken = { ...usageFixture("U-7"), id: undefined as unknown as string };
    await expect(replaceBatchUsages(REF.batch, [usageFixture("U-8"), broken], db)).rejects.toThrow();
    expect((await listUsagesByBatch(REF.batch, db)).map((u) => u.id)).toEqual(["U-2", "U-3"]);
  });
});

describeSaveConventions("production batch", {
  table: batchTable,
  record: batchFixture(REF.batch, { holdingTimeDeadline: new Date(2026, 4, 12, 11), appearanceCheck: false }),
  save: upsertBatch as never,
  before: async (a) => {
    await seedKitchenRefs(a);
    await upsertMenu(menuFixture(REF.menu), a);
  },
  nullable: "holdingTimeDeadline",
  blankText: "cookTeam",
});

describe("holding minutes left", () => {
  const NOW = new Date(2026, 4, 12, 10, 0, 0);
  it.each([
    ["90 seconds ahead", 90_000, 1],
    ["exactly now", 0, 0],
    ["30 seconds past", -30_000, -1],
    ["4 hours ahead", HOURS_4, 240],
  ])("%s → %s", (_name, offset, minutes) => {
    expect(holdingMinutesLeft(new Date(NOW.getTime() + offset), NOW)).toBe(minutes);
  });
  it("is null without a deadline", () => {
    expect(holdingMinutesLeft(null, NOW)).toBeNull();
  });
});

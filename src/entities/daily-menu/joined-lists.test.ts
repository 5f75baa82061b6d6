import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { listDistributionsWithSchool, upsertDistribution } from "@/entities/distribution";
import { listBatchesWithRecipe, upsertBatch } from "@/entities/production-batch";
import { getRecipe } from "@/entities/recipe";
import { listSamplesWithRecipe, upsertSample } from "@/entities/sample-bank";
import { getSchool } from "@/entities/sekolah";
import { db, type DbAdapter } from "@/shared/db";
import {
  batchFixture,
  distributionFixture,
  menuFixture,
  REF,
  sampleFixture,
  seedKitchenRefs,
} from "@/test-support/kitchen-fixtures";
import { clearBrowserStore, describeBothStores } from "@/test-support/master-record-fixtures";
import { listMenusWithRecipe, upsertMenu } from "./api/repository";

interface JoinedCase {
  name: string;
  field: "recipe" | "school";
  /** Writes one row naming the seeded reference and, when `missing` is given, one naming it. */
  write(adapter: DbAdapter, missing?: string): Promise<void>;
  list(adapter: DbAdapter, lookup?: (ids: readonly string[]) => Promise<never>): Promise<Record<string, unknown>[]>;
  lookUp(adapter: DbAdapter): Promise<unknown>;
}

const byRecipe = (adapter: DbAdapter) => getRecipe(REF.recipe, adapter);

const CASES: JoinedCase[] = [
  {
    name: "menus with recipe",
    field: "recipe",
    async write(a, missing) {
      await upsertMenu(menuFixture(REF.menu, { date: new Date(2026, 4, 12) }), a);
      if (missing) await upsertMenu(menuFixture("DM-2", { recipeId: missing, date: new Date(2026, 4, 13) }), a);
    },
    list: (a, lookup) => listMenusWithRecipe(a, lookup) as never,
    lookUp: byRecipe,
  },
  {
    name: "batches with recipe",
    field: "recipe",
    async write(a, missing) {
      await upsertMenu(menuFixture(REF.menu), a);
      await upsertBatch(batchFixture(REF.batch), a);
      if (missing)
        await upsertBatch(batchFixture("B-2", { recipeId: missing, scheduledStartAt: new Date(2026, 4, 13) }), a);
    },
    list: (a, lookup) => listBatchesWithRecipe(a, lookup) as never,
    lookUp: byRecipe,
  },
  {
    name: "samples with recipe",
    field: "recipe",
    async write(a, missing) {
      await upsertMenu(menuFixture(REF.menu), a);
      await upsertBatch(batchFixture(REF.batch), a);
      await upsertSample(sampleFixture("S-1"), a);
      if (missing) await upsertSample(sampleFixture("S-2", { recipeId: missing, storedAt: new Date(2026, 4, 14) }), a);
    },
    list: (a, lookup) => listSamplesWithRecipe(a, lookup) as never,
    lookUp: byRecipe,
  },
  {
    name: "deliveries with school",
    field: "school",
    async write(a, missing) {
      await upsertMenu(menuFixture(REF.menu), a);
      await upsertBatch(batchFixture(REF.batch), a);
      await upsertDistribution(distributionFixture("D-1"), a);
      if (missing) {
        await upsertDistribution(
          distributionFixture("D-2", { schoolId: missing, scheduledDeparture: new Date(2026, 4, 14) }),
          a,
        );
      }
    },
    list: (a, lookup) => listDistributionsWithSchool(a, lookup) as never,
    lookUp: (a) => getSchool(REF.school, a),
  },
];

describe.each(CASES)("$name", (kind) => {
  beforeEach(async () => {
    await clearBrowserStore();
    await seedKitchenRefs(db);
  });

  // The browser store has no foreign keys, so a row may name a reference that is gone.
  it("leaves the joined field absent for a reference that is not found, keeping the order", async () => {
    await kind.write(db, "GONE-404");
    const list = await kind.list(db);
    expect(list).toHaveLength(2);
    expect(kind.field in list[0]).toBe(false);
    expect(list[1][kind.field]).toEqual(await kind.lookUp(db));
  });

  it("fails as a whole when a lookup fails", async () => {
    await kind.write(db);
    await expect(kind.list(db, () => Promise.reject(new Error("disk I/O error")))).rejects.toThrow("disk I/O error");
  });
});

describeBothStores("joined lists", (stores) => {
  it.each(CASES)("$name join the same records", async (kind) => {
    await stores().onBoth(
      async (a) => {
        await seedKitchenRefs(a);
        await kind.write(a);
      },
      (a) => kind.list(a),
    );
  });
});

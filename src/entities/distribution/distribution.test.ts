import "fake-indexeddb/auto";
import { beforeEach, expect, it } from "vitest";
import { upsertMenu } from "@/entities/daily-menu";
import { upsertBatch } from "@/entities/production-batch";
import { db, type DbAdapter } from "@/shared/db";
import { batchFixture, distributionFixture, menuFixture, REF, seedKitchenRefs } from "@/test-support/kitchen-fixtures";
import { describeBothStores, describeSaveConventions } from "@/test-support/master-record-fixtures";
import { deleteDistribution, distributionTable, listDistributions, upsertDistribution } from "./api/repository";

async function prepare(adapter: DbAdapter) {
  await seedKitchenRefs(adapter);
  await upsertMenu(menuFixture(REF.menu), adapter);
  await upsertBatch(batchFixture(REF.batch), adapter);
}

describeBothStores("deliveries", (stores) => {
  beforeEach(async () => {
    await prepare(stores().real.sql);
    await prepare(db);
  });

  it("list latest departure first with defaults and tri-state checks, and delete alike", async () => {
    const list = await stores().onBoth(
      async (a) => {
        await upsertDistribution(distributionFixture("D-1", { scheduledDeparture: new Date(2026, 4, 11, 10) }), a);
        await upsertDistribution(
          distributionFixture("D-2", { packagingIntact: false, appearanceAcceptable: true, portionsRejected: 4 }),
          a,
        );
        await upsertDistribution(distributionFixture("D-3", { scheduledDeparture: new Date(2026, 4, 10, 10) }), a);
        await deleteDistribution("D-3", a);
        await deleteDistribution("D-404", a);
      },
      (a) => listDistributions(a),
    );
    expect(list.map((d) => [d.id, d.status, d.portionsRejected, d.packagingIntact, d.appearanceAcceptable])).toEqual([
      ["D-2", "PLANNED", 4, false, true],
      ["D-1", "PLANNED", 0, null, null],
    ]);
  });
});

describeSaveConventions("delivery", {
  table: distributionTable,
  record: distributionFixture("D-1", {
    actualArrival: new Date(2026, 4, 12, 10, 40),
    packagingIntact: true,
    receivedByName: "Pak Budi",
  }),
  save: upsertDistribution as never,
  before: prepare,
  nullable: "actualArrival",
  blankText: "receivedByName",
});

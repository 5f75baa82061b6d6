import "fake-indexeddb/auto";
import { beforeEach, expect, it } from "vitest";
import { db } from "@/shared/db";
import { menuFixture, seedKitchenRefs } from "@/test-support/kitchen-fixtures";
import { describeBothStores, describeSaveConventions } from "@/test-support/master-record-fixtures";
import { bulkUpsertMenus, countMenus, dailyMenuTable, listMenus, upsertMenu } from "./api/repository";

describeBothStores("menus", (stores) => {
  beforeEach(async () => {
    await seedKitchenRefs(stores().real.sql);
    await seedKitchenRefs(db);
  });

  it("list the latest day first with the default status", async () => {
    const list = await stores().onBoth(
      (a) =>
        bulkUpsertMenus(
          [
            menuFixture("DM-1", { date: new Date(2026, 4, 11) }),
            menuFixture("DM-2", {
              date: new Date(2026, 4, 13),
              status: "APPROVED",
              approvedAt: new Date(2026, 4, 12, 16),
            }),
            menuFixture("DM-3", { date: new Date(2026, 4, 12) }),
          ],
          a,
        ),
      (a) => listMenus(a),
    );
    expect(list.map((m) => [m.id, m.status])).toEqual([
      ["DM-2", "APPROVED"],
      ["DM-3", "DRAFT"],
      ["DM-1", "DRAFT"],
    ]);
  });

  it("stop a bulk save at the first failure, keeping the rows before it", async () => {
    const rows = [menuFixture("DM-1"), menuFixture("DM-2", { recipeId: "R-404" }), menuFixture("DM-3")];
    await expect(bulkUpsertMenus(rows, stores().real.sql)).rejects.toThrow("FOREIGN KEY constraint failed");
    expect(await countMenus(stores().real.sql)).toBe(1);
  });
});

describeSaveConventions("menu", {
  table: dailyMenuTable,
  record: menuFixture("DM-1", { approvedAt: new Date(2026, 4, 12, 16), notes: "Tanpa sambal" }),
  save: upsertMenu as never,
  before: seedKitchenRefs,
  nullable: "approvedAt",
  blankText: "notes",
});

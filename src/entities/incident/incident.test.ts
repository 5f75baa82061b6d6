import "fake-indexeddb/auto";
import { expect, it } from "vitest";
import { incidentFixture } from "@/test-support/kitchen-fixtures";
import { describeBothStores, describeSaveConventions } from "@/test-support/master-record-fixtures";
import { incidentTable, listIncidents, saveIncident } from "./api/repository";

describeBothStores("incidents", (stores) => {
  it("list latest report first; a new incident is OPEN and not yet reported", async () => {
    const list = await stores().onBoth(
      async (a) => {
        await saveIncident(incidentFixture("INC-1", { reportedAt: new Date(2026, 4, 10) }), a);
        await saveIncident(
          incidentFixture("INC-2", {
            reportedAt: new Date(2026, 4, 12),
            status: "CLOSED",
            closedAt: new Date(2026, 4, 13),
          }),
          a,
        );
      },
      (a) => listIncidents(a),
    );
    expect(list.map((i) => [i.id, i.status, i.reportSubmittedToBgn])).toEqual([
      ["INC-2", "CLOSED", false],
      ["INC-1", "OPEN", false],
    ]);
  });
});

describeSaveConventions("incident", {
  table: incidentTable,
  record: incidentFixture("INC-1", { closedAt: new Date(2026, 4, 13), reportSubmittedToBgn: true, symptoms: "Mual" }),
  save: saveIncident as never,
  nullable: "closedAt",
  blankText: "symptoms",
});

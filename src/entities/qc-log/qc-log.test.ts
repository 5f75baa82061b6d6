import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { clearKitchen, qcLogFixture } from "@/test-support/kitchen-fixtures";
import { describeBothStores } from "@/test-support/master-record-fixtures";
import { listQcLogs, saveQcLog } from "./api/repository";
import { parseChecklist } from "./lib/checklist";

describe("parseChecklist", () => {
  it.each([
    ['[{"question":"Lantai bersih?","passed":true}]', [{ question: "Lantai bersih?", passed: true }]],
    ["[]", []],
    ['{"question":"x"}', []],
    ['"text"', []],
    ["null", []],
    ["not json", []],
    ["", []],
    [null, []],
  ])("%j → %j", (text, items) => {
    expect(parseChecklist(text)).toEqual(items);
  });
});

describeBothStores("QC logs", (stores) => {
  beforeEach(() => clearKitchen(stores().real));

  it("list latest check first and keep the first creation time", async () => {
    await stores().onBoth(
      async (a) => {
        await saveQcLog(qcLogFixture("QC-1", { performedAt: new Date(2026, 4, 12, 7) }), a);
        await saveQcLog(qcLogFixture("QC-2", { performedAt: new Date(2026, 4, 12, 15), overallPassed: false }), a);
        await saveQcLog(
          qcLogFixture("QC-1", { performedAt: new Date(2026, 4, 12, 7), createdAt: new Date(2020, 0, 1) }),
          a,
        );
      },
      (a) => listQcLogs(a),
    );
  });
});

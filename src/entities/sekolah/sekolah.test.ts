import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { schoolFixture, useRealDb } from "@/test-support/master-record-fixtures";
import { realHostAvailable } from "@/test-support/real-host";
import { countSchools, deleteSchool, listSchools, upsertSchool } from "./api/repository";
import { db, type DbAdapter } from "@/shared/db";
import { clearBrowserStore, describeBothStores, describeSaveConventions } from "@/test-support/master-record-fixtures";
import { getSchool, schoolTable } from "./api/repository";

const NPSN_CASES: [string, (string | null | undefined)[], string | null][] = [
  ["two schools without a registry number", [null, null], null],
  ["blank registry numbers count as none", ["", ""], null],
  ["a left-out registry number", [undefined, null], null],
  ["different numbers", ["10101010", "10101011"], null],
  ["a repeated number", ["10101010", "10101010"], "UNIQUE constraint failed: schools.npsn"],
  ["a school saved again keeps its own number", ["10101010", "same"], null],
];

async function saveTwo(npsns: (string | null | undefined)[], refusal: string | null, a: DbAdapter) {
  const [first, second] = npsns.map((npsn, i) => {
    if (npsn === "same") return schoolFixture("S0", { npsn: npsns[0], name: "Ubah" });
    const school = schoolFixture(`S${i}`, { npsn: npsn as string | null });
    if (npsn === undefined) delete (school as Partial<typeof school>).npsn;
    return school;
  });
  await upsertSchool(first, a);
  const saving = upsertSchool(second, a);
  if (refusal) {
    await expect(saving).rejects.toThrow(refusal);
    expect((await listSchools(a)).map((s) => s.id)).toEqual(["S0"]);
  } else {
    await saving;
    expect(await countSchools(a)).toBe(npsns[1] === "same" ? 1 : 2);
  }
}

describe("schools in the browser store", () => {
  beforeEach(clearBrowserStore);

  it.each(NPSN_CASES)("%s", async (_label, npsns, refusal) => {
    await saveTwo(npsns, refusal, db);
  });
});

describe.skipIf(!realHostAvailable())("schools on the real schema", () => {
  const real = useRealDb();

  it.each(NPSN_CASES)("%s", async (_label, npsns, refusal) => {
    await saveTwo(npsns, refusal, real.sql);
  });

  it("writes the default status and reads partnership dates stored as 0 as none", async () => {
    await upsertSchool(schoolFixture("S1", { partnershipStartDate: new Date(2026, 0, 1) }), real.sql);
    await real.run("UPDATE schools SET partnership_start_date = 0, partnership_end_date = 0");
    const [school] = await listSchools(real.sql);
    expect(school).toMatchObject({ status: "AKTIF", partnershipStartDate: null, partnershipEndDate: null });
  });

  it("lists every school by name in byte order, whatever its status", async () => {
    const names = ["sdn 2", "SDN 10", "SDN 2", "MI Nurul", "sdn 1"];
    for (const [i, name] of names.entries()) {
      await upsertSchool(schoolFixture(`S${i}`, { name, status: i % 2 ? "NONAKTIF" : "AKTIF" }), real.sql);
    }
    expect((await listSchools(real.sql)).map((s) => s.name)).toEqual(["MI Nurul", "SDN 10", "SDN 2", "sdn 1", "sdn 2"]);
  });

  it("refuses to delete a school that an incident names, and deletes an unreferenced one", async () => {
    await upsertSchool(schoolFixture("S1"), real.sql);
    await upsertSchool(schoolFixture("S2"), real.sql);
    await real.run(
      "INSERT INTO incidents (id, incident_number, reported_at, type, severity, description, " +
        "affected_school_id, created_at, updated_at) VALUES ('INC-1', 'INC-1', 1, 'KERACUNAN', 'HIGH', 'x', 'S1', 1, 1)",
    );
    await expect(deleteSchool("S1", real.sql)).rejects.toThrow("FOREIGN KEY constraint failed");
    await deleteSchool("S2", real.sql);
    await deleteSchool("S404", real.sql);
    expect((await listSchools(real.sql)).map((s) => s.id)).toEqual(["S1"]);
  });
});

describeSaveConventions("school", {
  table: schoolTable,
  record: schoolFixture("SCH-1", { partnershipStartDate: new Date(2026, 0, 5) }),
  save: upsertSchool,
  nullable: "partnershipStartDate",
  blankText: "npsn",
});

describeBothStores("school", (stores) => {
  it("lists by name in byte order and finds by id", async () => {
    const names = ["beta", "Alpha", "alpha", "Beta", "Zeta", "Ábc", "_x"];
    const schools = await stores().onBoth(async (a) => {
      for (const [i, name] of names.entries()) {
        await upsertSchool(schoolFixture(`S${i}`, { name, npsn: i % 2 ? `N${i}` : "" }), a);
      }
    }, listSchools);
    expect(schools.map((s) => s.name)).toEqual(["Alpha", "Beta", "Zeta", "_x", "alpha", "beta", "Ábc"]);
    expect(await getSchool("S1", stores().browser)).toEqual(await getSchool("S1", stores().real.sql));
    expect(await getSchool("S404", stores().browser)).toBeNull();
  });
});

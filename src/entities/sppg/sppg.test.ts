import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { sppgFixture, useRealDb } from "@/test-support/master-record-fixtures";
import { realHostAvailable } from "@/test-support/real-host";
import { countSppg, getProfile, upsertProfile } from "./api/repository";
import { clearBrowserStore, describeBothStores, describeSaveConventions } from "@/test-support/master-record-fixtures";
import { sppgTable } from "./api/repository";

describe.skipIf(!realHostAvailable())("unit profile on the real schema", () => {
  const real = useRealDb();

  it.each([
    ["an active row is the profile", true, "SPPG Contoh"],
    ["an inactive row is no profile but is counted", false, null],
  ])("%s", async (_label, isActive, name) => {
    await upsertProfile(sppgFixture({ isActive }), real.sql);
    expect((await getProfile(real.sql))?.name ?? null).toBe(name);
    expect(await countSppg(real.sql)).toBe(1);
  });

  it("writes Asia/Jakarta when no time zone is given and refuses a second row with the same code", async () => {
    await upsertProfile(sppgFixture(), real.sql);
    expect(await real.rows("SELECT timezone FROM sppg")).toEqual([{ timezone: "Asia/Jakarta" }]);
    await expect(upsertProfile(sppgFixture({ id: "other" }), real.sql)).rejects.toThrow(
      "UNIQUE constraint failed: sppg.code",
    );
  });
});

describeSaveConventions("unit profile", {
  table: sppgTable,
  record: sppgFixture({ latitude: 5.5 }),
  save: upsertProfile,
  nullable: "latitude",
  blankText: "notes",
});

describeBothStores("unit profile", (stores) => {
  it("gives the active profile with its default time zone", async () => {
    const profile = await stores().onBoth((a) => upsertProfile(sppgFixture({ timezone: undefined }), a), getProfile);
    expect(profile?.timezone).toBe("Asia/Jakarta");
    expect(await countSppg(stores().browser)).toBe(1);
  });
});

describe("unit profile in the browser store", () => {
  beforeEach(clearBrowserStore);

  it("refuses a second row with the same code and keeps the first", async () => {
    await upsertProfile(sppgFixture());
    await upsertProfile(sppgFixture({ name: "Ubah" }));
    await expect(upsertProfile(sppgFixture({ id: "other" }))).rejects.toThrow("UNIQUE constraint failed: sppg.code");
    expect(await countSppg()).toBe(1);
    expect((await getProfile())?.name).toBe("Ubah");
  });
});

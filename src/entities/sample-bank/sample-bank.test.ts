import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { upsertMenu } from "@/entities/daily-menu";
import { upsertBatch } from "@/entities/production-batch";
import { db, type DbAdapter } from "@/shared/db";
import { batchFixture, menuFixture, REF, sampleFixture, seedKitchenRefs } from "@/test-support/kitchen-fixtures";
import { describeBothStores } from "@/test-support/master-record-fixtures";
import { bulkDiscardExpiredSamples, listSamples, upsertSample } from "./api/repository";
import { hoursUntilExpiry } from "./lib/expiry";
import type { SampleStatus } from "./model/types";

async function prepare(adapter: DbAdapter) {
  await seedKitchenRefs(adapter);
  await upsertMenu(menuFixture(REF.menu), adapter);
  await upsertBatch(batchFixture(REF.batch), adapter);
}

// Now is 10:00:00.900; expiries are whole seconds, as stored.
const NOW = new Date(2026, 4, 13, 10, 0, 0, 900);
const secondsFromNow = (s: number) => new Date(Math.floor(NOW.getTime() / 1000) * 1000 + s * 1000);
const EARLIER = new Date(2026, 4, 13, 8);

const SAMPLES: [id: string, status: SampleStatus, expiresIn: number, after: SampleStatus][] = [
  ["S-past", "STORED", -3600, "DISCARDED"],
  ["S-this-second", "STORED", 0, "DISCARDED"],
  ["S-next-second", "STORED", 1, "STORED"],
  ["S-tested", "TESTED", -3600, "TESTED"],
  ["S-expired", "EXPIRED", -3600, "EXPIRED"],
  ["S-discarded", "DISCARDED", -3600, "DISCARDED"],
];

describeBothStores("samples", (stores) => {
  beforeEach(async () => {
    await prepare(stores().real.sql);
    await prepare(db);
  });

  it("discard only STORED samples whose expiry has come, keeping the disposal reason", async () => {
    const write = async (a: DbAdapter) => {
      for (const [i, [id, status, expiresIn]] of SAMPLES.entries()) {
        const done = status === "DISCARDED";
        await upsertSample(
          sampleFixture(id, {
            storedAt: new Date(2026, 4, 12, 9, i),
            status,
            expiresAt: secondsFromNow(expiresIn),
            disposalReason: id === "S-past" ? "Retensi selesai" : done ? "lama" : null,
            disposedAt: done ? EARLIER : null,
          }),
          a,
        );
      }
    };
    const discard = async (a: DbAdapter) => {
      vi.setSystemTime(NOW);
      return [(await bulkDiscardExpiredSamples(a)).discarded, (await bulkDiscardExpiredSamples(a)).discarded];
    };
    await write(stores().real.sql);
    await write(db);
    // Two discards in a row: the second finds nothing left to do.
    expect(await discard(stores().real.sql)).toEqual([2, 0]);
    expect(await discard(db)).toEqual([2, 0]);

    const after = await stores().onBoth(
      async () => {},
      (a) => listSamples(a),
    );
    const byId = new Map(after.map((s) => [s.id, s]));
    for (const [id, , , status] of SAMPLES) {
      const sample = byId.get(id)!;
      expect([id, sample.status]).toEqual([id, status]);
      const discardedNow = status === "DISCARDED" && id !== "S-discarded";
      expect([id, sample.disposedAt]).toEqual([
        id,
        discardedNow ? secondsFromNow(0) : id === "S-discarded" ? EARLIER : null,
      ]);
    }
    expect(byId.get("S-past")?.disposalReason).toBe("Retensi selesai");
    expect(byId.get("S-this-second")?.disposalReason).toBeNull();
  });

  it("list latest stored first", async () => {
    await stores().onBoth(
      async (a) => {
        await upsertSample(sampleFixture("S-1", { storedAt: new Date(2026, 4, 12, 9) }), a);
        await upsertSample(sampleFixture("S-2", { storedAt: new Date(2026, 4, 14, 9) }), a);
        await upsertSample(sampleFixture("S-3", { storedAt: new Date(2026, 4, 13, 9) }), a);
      },
      (a) => listSamples(a),
    );
  });

  it("refuse a repeated sample number alike", async () => {
    for (const a of [stores().real.sql, db]) {
      await upsertSample(sampleFixture("S-1"), a);
      await expect(upsertSample(sampleFixture("S-2", { sampleNumber: "SN-S-1" }), a)).rejects.toThrow(
        "UNIQUE constraint failed: sample_banks.sample_number",
      );
    }
  });
});

describe("hours until expiry", () => {
  const at = new Date(2026, 4, 12, 10);
  it.each([
    ["59 minutes ahead", 59 * 60_000, 0],
    ["one minute past", -60_000, -1],
    ["25 hours ahead", 25 * 3_600_000, 25],
  ])("%s", (_name, offset, hours) => {
    expect(hoursUntilExpiry(new Date(at.getTime() + offset), at)).toBe(hours);
  });
});

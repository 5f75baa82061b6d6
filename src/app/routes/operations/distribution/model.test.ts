import { describe, expect, it } from "vitest";
import type { Distribution, DistributionWithSchool } from "@/entities/distribution";
import type { School } from "@/entities/sekolah";
import { distributionFixture } from "@/test-support/kitchen-fixtures";
import { schoolFixture } from "@/test-support/master-record-fixtures";
import {
  buildLabelInput,
  deliverySubtitle,
  deriveStats,
  distanceLine,
  receivedCell,
  temperatureCell,
  todaysDeliveries,
} from "./model";

const at = new Date(2026, 4, 8, 6);
const delivery = (id: string, patch: Partial<Distribution> = {}): Distribution => ({
  ...distributionFixture(id),
  status: "PLANNED",
  portionsRejected: 0,
  createdAt: at,
  updatedAt: at,
  ...patch,
});
const row = (d: Distribution, school?: Partial<School>): DistributionWithSchool => ({
  distribution: d,
  school: school
    ? { ...schoolFixture(d.schoolId), status: "AKTIF", createdAt: at, updatedAt: at, ...school }
    : undefined,
});

describe("delivery figures", () => {
  it("counts deliveries by group and sums received-else-sent portions", () => {
    const rows = [
      row(delivery("1", { status: "CONFIRMED", portionsSent: 300, portionsReceived: 290 })),
      // Two deliveries to the same school both count.
      row(delivery("2", { status: "DELIVERED", portionsSent: 200, portionsReceived: 0 })),
      row(delivery("3", { status: "IN_TRANSIT", portionsSent: 150, portionsReceived: null })),
      row(delivery("4", { status: "PREPARING", portionsSent: 100 })),
      row(delivery("5", { status: "ISSUE", portionsSent: 220, portionsReceived: 220 })),
      row(delivery("6", { status: "CANCELLED", portionsSent: 10 })),
      row(delivery("7", { status: "PLANNED", portionsSent: 5 })),
    ];
    const s = deriveStats(rows);
    expect(s).toEqual({
      total: 7,
      delivered: 2,
      deliveredShare: 29,
      inTransit: 2,
      // A stored 0 counts as 0, not as the sent portions.
      portions: 290 + 0 + 150 + 100 + 220 + 10 + 5,
      incidents: 1,
    });
    expect(deliverySubtitle(s)).toBe("2/7 sampai · 2 dalam perjalanan · 1 insiden");
  });

  it("reads 0 without deliveries and leaves incidents out of the subtitle at 0", () => {
    const s = deriveStats([]);
    expect(s).toMatchObject({ total: 0, deliveredShare: 0, portions: 0 });
    expect(deliverySubtitle(s)).toBe("0/0 sampai · 0 dalam perjalanan");
  });
});

describe("delivery cells", () => {
  it.each([
    [59.9, "59.9°C", false],
    [60, "60.0°C", true],
    [62.25, "62.3°C", true],
    [null, "—", null],
  ])("temperature %s → %s", (t, text, warm) => expect(temperatureCell(t)).toEqual({ text, warm }));

  it.each([
    [undefined, null],
    [{ distanceFromSppg: null }, null],
    [{ distanceFromSppg: 0 }, null],
    [{ distanceFromSppg: 3.25 }, "3.3 km"],
  ])("distance of %j → %s", (school, line) => expect(distanceLine(school)).toBe(line));

  it.each([
    [new Date(2026, 4, 8, 9, 30), "Bu Nur", "09.30 · Bu Nur"],
    [new Date(2026, 4, 8, 14, 5), null, "14.05 · —"],
    [new Date(2026, 4, 8, 0, 5), "Bu Nur", "00.05 · Bu Nur"],
    [null, "Bu Nur", "Belum tiba"],
  ])("arrival %s by %s → %s", (arrival, by, text) => {
    expect(receivedCell({ actualArrival: arrival, receivedByName: by })).toBe(text);
  });
});

describe("today's labels", () => {
  const now = new Date(2026, 4, 8, 12);
  it("takes the deliveries departing today, by departure not arrival, in list order", () => {
    const rows = [
      row(
        delivery("late", {
          scheduledDeparture: new Date(2026, 4, 8, 23, 59),
          scheduledArrival: new Date(2026, 4, 9, 0, 30),
        }),
      ),
      row(delivery("early", { scheduledDeparture: new Date(2026, 4, 8, 0, 0) })),
      row(
        delivery("yesterday", {
          scheduledDeparture: new Date(2026, 4, 7, 23, 59),
          scheduledArrival: new Date(2026, 4, 8, 0, 20),
        }),
      ),
      row(delivery("tomorrow", { scheduledDeparture: new Date(2026, 4, 9, 0, 0) })),
      row(delivery("mid", { scheduledDeparture: new Date(2026, 4, 8, 10) })),
    ];
    expect(todaysDeliveries(rows, now).map((r) => r.distribution.id)).toEqual(["late", "early", "mid"]);
  });

  it("builds the box label with driver and vehicle only when set", () => {
    const d = delivery("1", {
      distributionNumber: "DIST-1",
      scheduledDeparture: new Date(2026, 4, 8, 9, 5),
      portionsSent: 1250,
      driverId: "staff-rudi",
      vehicleNumber: "BL 8124 KC",
    });
    const names = (id: string | null | undefined) => (id === "staff-rudi" ? "Rudi" : (id ?? null));
    expect(
      buildLabelInput(row(d, { name: "SD Negeri 3" }), { name: "SPPG Tapak Tuan", code: "SPPG-1101" }, names),
    ).toEqual({
      title: "SPPG Tapak Tuan",
      subtitle: "SPPG-1101",
      tag: "KIRIM",
      primary: "SD Negeri 3",
      rows: [
        { label: "No. Kirim", value: "DIST-1" },
        { label: "Tanggal", value: "08/05/2026" },
        { label: "Jam", value: "09:05" },
        { label: "Porsi", value: "1.250 kotak" },
        { label: "Sopir", value: "Rudi" },
        { label: "Kendaraan", value: "BL 8124 KC" },
      ],
      footer: "SORVEL Dashboard · Hot box harus ≥60°C saat tiba",
      docTitle: "Label DIST-1",
    });
    const bare = buildLabelInput(row({ ...d, driverId: null, vehicleNumber: null }), null, names);
    expect(bare.title).toBe("SPPG");
    expect(bare.subtitle).toBeUndefined();
    expect(bare.primary).toBe("(sekolah tidak diketahui)");
    expect(bare.rows.map((r) => r.label)).toEqual(["No. Kirim", "Tanggal", "Jam", "Porsi"]);
  });
});

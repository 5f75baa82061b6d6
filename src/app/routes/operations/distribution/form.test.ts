import { describe, expect, it } from "vitest";
import type { Distribution } from "@/entities/distribution";
import { fromLocalDateTimeKey, localDateTimeKey } from "@/shared/lib/local-date";
import { distributionFixture } from "@/test-support/kitchen-fixtures";
import { buildConfirmedDistribution, confirmDefaults, confirmFormSchema, type ConfirmFormValues } from "./form";

const created = new Date(2026, 4, 8, 5);
const stored = (patch: Partial<Distribution> = {}): Distribution => ({
  ...distributionFixture("D1", { thermalBoxIds: '["HB-1"]', driverId: "staff-rudi" }),
  status: "IN_TRANSIT",
  portionsRejected: 0,
  createdAt: created,
  updatedAt: created,
  ...patch,
});

describe("local date-time keys in UTC+7", () => {
  it.each([
    // Before 07:00 local the UTC date is still the day before.
    ["2026-05-08T06:30", "2026-05-07T23:30:00.000Z"],
    ["2026-05-08T00:00", "2026-05-07T17:00:00.000Z"],
    ["2026-05-08T07:00", "2026-05-08T00:00:00.000Z"],
    ["2026-05-08T09:30", "2026-05-08T02:30:00.000Z"],
    ["2026-05-08T23:59", "2026-05-08T16:59:00.000Z"],
  ])("%s local is %s and reads back the same", (key, iso) => {
    const at = fromLocalDateTimeKey(key);
    expect(at.toISOString()).toBe(iso);
    expect(localDateTimeKey(at)).toBe(key);
  });

  it("drops seconds and reads junk as an invalid date", () => {
    expect(localDateTimeKey(new Date(2026, 4, 8, 9, 30, 59))).toBe("2026-05-08T09:30");
    expect(Number.isNaN(fromLocalDateTimeKey("08/05/2026 09:30").getTime())).toBe(true);
  });
});

describe("confirmation form values", () => {
  const now = new Date(2026, 4, 8, 11, 2, 40);

  it("fills from the stored delivery, with stored-else defaults", () => {
    const v = confirmDefaults(stored({ actualArrival: new Date(2026, 4, 8, 9, 30) }), now);
    expect(v).toMatchObject({
      status: "IN_TRANSIT",
      actualArrival: "2026-05-08T09:30",
      actualDeparture: "",
      portionsReceived: "300",
      portionsRejected: "0",
      temperatureAtArrival: "",
      packagingIntact: "true",
      appearanceAcceptable: "true",
      receivedByRole: "Kepala Sekolah",
      driverId: "staff-rudi",
    });
  });

  it("takes the current local minute as arrival when none is stored, and keeps stored answers", () => {
    const v = confirmDefaults(
      stored({ portionsReceived: 0, packagingIntact: false, receivedByRole: "Guru", temperatureAtArrival: 59.5 }),
      now,
    );
    expect(v).toMatchObject({
      actualArrival: "2026-05-08T11:02",
      portionsReceived: "0",
      packagingIntact: "false",
      receivedByRole: "Guru",
      temperatureAtArrival: "59.5",
    });
  });

  it("saving unchanged keeps the stored minute and every other column", () => {
    const d = stored({
      actualArrival: new Date(2026, 4, 8, 9, 30),
      actualDeparture: new Date(2026, 4, 8, 8, 45),
      portionsReceived: 290,
      temperatureAtArrival: 62,
      packagingIntact: true,
      appearanceAcceptable: false,
      receivedByName: "Bu Nur",
      receivedByRole: "Kepala Sekolah",
      receivedBySignature: "BN",
      notes: "ok",
    });
    const saveAt = new Date(2026, 4, 8, 12);
    expect(buildConfirmedDistribution(confirmDefaults(d, now), d, saveAt)).toEqual({ ...d, updatedAt: saveAt });
  });

  it("stores empty fields as null and an empty rejected count as 0", () => {
    const values: ConfirmFormValues = {
      ...confirmDefaults(stored(), now),
      status: "CONFIRMED",
      portionsReceived: "",
      temperatureAtArrival: "",
      portionsRejected: "",
      actualArrival: "",
      driverId: "",
      vehicleNumber: "",
      receivedByRole: "",
    };
    const r = buildConfirmedDistribution(values, stored(), now);
    expect(r).toMatchObject({
      status: "CONFIRMED",
      portionsReceived: null,
      temperatureAtArrival: null,
      portionsRejected: 0,
      actualArrival: null,
      driverId: null,
      vehicleNumber: null,
      receivedByRole: null,
      thermalBoxIds: '["HB-1"]',
      createdAt: created,
    });
  });
});

describe("confirmation rules", () => {
  const base = confirmDefaults(stored(), new Date(2026, 4, 8, 11));
  const issues = (patch: Partial<ConfirmFormValues>) => {
    const r = confirmFormSchema.safeParse({ ...base, ...patch });
    return r.success ? [] : r.error.issues.map((i) => [i.path.join("."), i.message]);
  };

  it.each([
    ["fractional received portions", { portionsReceived: "2.5" }, [["portionsReceived", "Invalid input"]]],
    ["negative rejected portions", { portionsRejected: "-1" }, [["portionsRejected", "Invalid input"]]],
    ["a temperature off the 0.1 grid", { temperatureAtArrival: "60.05" }, [["temperatureAtArrival", "Invalid input"]]],
    ["text as temperature", { temperatureAtArrival: "panas" }, [["temperatureAtArrival", "Invalid input"]]],
    [
      "an issue without a description",
      { status: "ISSUE", issueDescription: "  " },
      [["issueDescription", "Deskripsi masalah wajib diisi"]],
    ],
    ["an issue with a description", { status: "ISSUE", issueDescription: "Suhu drop" }, []],
    ["a description is not needed otherwise", { status: "CONFIRMED", issueDescription: "" }, []],
    [
      "empty optionals",
      { portionsReceived: "", temperatureAtArrival: "", portionsRejected: "", actualArrival: "" },
      [],
    ],
    ["a negative temperature", { temperatureAtArrival: "-2.5" }, []],
  ] as const)("%s", (_, patch, expected) => {
    expect(issues(patch as Partial<ConfirmFormValues>)).toEqual(expected);
  });
});

import { describe, expect, it } from "vitest";
import type { School } from "@/entities/sekolah";
import { schoolFixture } from "@/test-support/master-record-fixtures";
import {
  buildSchoolRecord,
  newSekolahValues,
  sekolahFormSchema,
  takenSchoolIdMessage,
  valuesFromSchool,
  type SekolahFormValues,
} from "./model";

const created = new Date(2025, 0, 2, 8);
const now = new Date(2026, 4, 8, 12);
const stored: School = {
  ...schoolFixture("SDN-1101-003", {
    npsn: "10105231",
    village: "Gampong Padang",
    district: "Tapak Tuan",
    postalCode: "23711",
    latitude: 3.25,
    longitude: 97.18,
    estimatedDeliveryMinutes: 12,
    partnershipStartDate: new Date(2025, 0, 1),
    partnershipEndDate: new Date(2027, 11, 31),
    level: "PESANTREN",
    isPesantren: true,
  }),
  status: "AKTIF",
  createdAt: created,
  updatedAt: created,
};

const filled = (patch: Partial<SekolahFormValues> = {}): SekolahFormValues => ({
  ...newSekolahValues(),
  id: "SDN-1101-099",
  name: "SD Negeri 99",
  studentCount: "120",
  address: "Jl. Baru 1",
  contactPersonName: "Ibu Guru",
  contactPhone: "0852-1111-2222",
  ...patch,
});

const firstError = (values: SekolahFormValues) => {
  const r = sekolahFormSchema.safeParse(values);
  return r.success ? null : { path: r.error.issues[0].path.join("."), message: r.error.issues[0].message };
};

describe("school form rules", () => {
  it.each([
    ["a new form as it opens", { id: "" }, "id", "ID wajib diisi"],
    ["students left at 0", { studentCount: "0" }, "studentCount", "Jumlah siswa minimal 1"],
    ["students empty", { studentCount: "" }, "studentCount", "Jumlah siswa minimal 1"],
    ["fractional students", { studentCount: "2.5" }, "studentCount", "Invalid input"],
    ["a short name", { name: "SD" }, "name", "Nama minimal 3 karakter"],
    ["a short address", { address: "Jl." }, "address", "Alamat minimal 5 karakter"],
    ["a negative distance", { distanceFromSppg: "-1" }, "distanceFromSppg", "Invalid input"],
    ["a distance off its 0.1 grid", { distanceFromSppg: "3.25" }, "distanceFromSppg", "Invalid input"],
    ["a short contact", { contactPersonName: "Bu" }, "contactPersonName", "Nama kontak wajib"],
    ["a short phone", { contactPhone: "0852" }, "contactPhone", "Telepon minimal 8 digit"],
    ["a bad e-mail", { contactEmail: "kepsek@" }, "contactEmail", "Format email tidak valid"],
  ])("%s", (_, patch, path, message) => {
    expect(firstError(filled(patch))).toEqual({ path, message });
  });

  it("counts the minimum lengths on the text as typed, blanks included, and stores it so", () => {
    const typed = { name: "SD ", address: " Jl. ", contactPersonName: "Bu ", contactPhone: "0852    " };
    expect(firstError(filled(typed))).toBeNull();
    expect(buildSchoolRecord(filled(typed), undefined, now)).toMatchObject(typed);
    expect(firstError(filled({ id: "   " }))).toEqual({ path: "id", message: "ID wajib diisi" });
  });

  it("accepts an end before the start of the receiving window, and empty optionals", () => {
    expect(firstError(filled({ receivingScheduleStart: "11:00", receivingScheduleEnd: "09:00" }))).toBeNull();
    expect(firstError(filled({ npsn: "", contactEmail: "", distanceFromSppg: "", city: "", province: "" }))).toBeNull();
  });

  it("starts a new form at 0 students, SD, AKTIF and the demo region", () => {
    expect(newSekolahValues()).toMatchObject({
      studentCount: "0",
      level: "SD",
      status: "AKTIF",
      contactPersonRole: "Kepala Sekolah",
      receivingScheduleStart: "09:00",
      receivingScheduleEnd: "10:00",
      city: "Kabupaten Aceh Selatan",
      province: "Aceh",
    });
  });
});

describe("school record", () => {
  it("a new school: empty optionals are null, hidden fields null, created now", () => {
    const r = buildSchoolRecord(
      filled({ npsn: "", distanceFromSppg: "", contactEmail: "", specialNotes: "" }),
      undefined,
      now,
    );
    expect(r).toMatchObject({
      id: "SDN-1101-099",
      npsn: null,
      distanceFromSppg: null,
      contactEmail: null,
      specialNotes: null,
      studentCount: 120,
      village: null,
      district: null,
      postalCode: null,
      latitude: null,
      longitude: null,
      estimatedDeliveryMinutes: null,
      partnershipStartDate: null,
      partnershipEndDate: null,
      isPesantren: false,
      isInklusi: false,
      createdAt: now,
      updatedAt: now,
    });
  });

  it("an edit carries every hidden field and the creation time back unchanged", () => {
    const r = buildSchoolRecord({ ...valuesFromSchool(stored), level: "SD", distanceFromSppg: "4.5" }, stored, now);
    expect(r).toMatchObject({
      village: "Gampong Padang",
      district: "Tapak Tuan",
      postalCode: "23711",
      latitude: 3.25,
      longitude: 97.18,
      estimatedDeliveryMinutes: 12,
      partnershipStartDate: stored.partnershipStartDate,
      partnershipEndDate: stored.partnershipEndDate,
      npsn: "10105231",
      distanceFromSppg: 4.5,
      createdAt: created,
      updatedAt: now,
    });
  });

  it.each([
    ["PESANTREN", true, false],
    ["INKLUSI", false, true],
    ["SD", false, false],
  ] as const)("level %s sets the flags %s/%s on every save", (level, pesantren, inklusi) => {
    const r = buildSchoolRecord({ ...valuesFromSchool(stored), level }, stored, now);
    expect([r.isPesantren, r.isInklusi]).toEqual([pesantren, inklusi]);
  });

  it("an edit form shows missing texts as empty fields", () => {
    const v = valuesFromSchool({ ...stored, npsn: null, distanceFromSppg: null, receivingScheduleEnd: null });
    expect([v.npsn, v.distanceFromSppg, v.receivingScheduleEnd]).toEqual(["", "", ""]);
  });

  it("refuses a taken id naming the school that has it", async () => {
    const lookup = async (id: string) => (id === "SDN-1" ? { name: "SD Satu" } : null);
    expect(await takenSchoolIdMessage("SDN-1", lookup)).toBe(
      'ID "SDN-1" sudah dipakai oleh sekolah "SD Satu". Pakai ID berbeda.',
    );
    expect(await takenSchoolIdMessage("SDN-2", lookup)).toBeNull();
  });
});

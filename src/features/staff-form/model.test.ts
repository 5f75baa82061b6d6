import { describe, expect, it, test } from "vitest";
import type { Staff } from "@/entities/staff";
import {
  buildStaffRecord,
  staffFormDefaults,
  staffFormSchema,
  takenStaffIdMessage,
  type StaffFormValues,
} from "./model";

const CREATED = new Date(2025, 6, 1, 9, 0);
const NOW = new Date(2026, 4, 8, 12, 0);

function member(patch: Partial<Staff> = {}): Staff {
  return {
    id: "staff-sri",
    fullName: "Sri Wahyuni",
    nickname: "Bu Sri",
    role: "AHLI_GIZI",
    phone: "081234567890",
    email: "sri@example.id",
    whatsapp: null,
    ktpNumber: null,
    address: null,
    joinedAt: new Date(2025, 2, 3),
    exitedAt: new Date(2026, 0, 31),
    basicSalary: 4_500_000,
    paymentType: "BULANAN",
    certifications: '["HACCP","Penjamah Makanan"]',
    emergencyContactName: "Andi",
    emergencyContactPhone: "0811111111",
    photoUrl: "photos/PH-1.jpg",
    status: "ACTIVE",
    notes: null,
    createdAt: CREATED,
    updatedAt: CREATED,
    ...patch,
  };
}

const valid = (patch: Partial<StaffFormValues> = {}): StaffFormValues => ({
  ...staffFormDefaults(undefined, NOW),
  id: "staff-budi",
  fullName: "Budi Santoso",
  phone: "08123456",
  ...patch,
});

/** The message of the first problem of one field, or null when the field passes. */
function messageOf(values: StaffFormValues, field: keyof StaffFormValues): string | null {
  const result = staffFormSchema.safeParse(values);
  if (result.success) return null;
  return result.error.issues.find((i) => i.path[0] === field)?.message ?? null;
}

describe("staff form rules", () => {
  test.each<[keyof StaffFormValues, string, string | null]>([
    ["id", "", "Invalid input"],
    ["id", "s", null],
    ["fullName", "", "Invalid input"],
    ["fullName", "AB", "Invalid input"],
    ["fullName", "Ani", null],
    ["phone", "0812345", "Invalid input"],
    ["phone", "08123456", null],
    ["email", "", null],
    ["email", "sri@", "Invalid input"],
    ["email", "sri@example.id", null],
    ["joinedAt", "", "Tanggal masuk wajib"],
    ["joinedAt", "2026-05-08", null],
    ["basicSalary", "", null],
    ["basicSalary", "0", null],
    ["basicSalary", "3500000", null],
    ["basicSalary", "-1", "Invalid input"],
    ["basicSalary", "12.5", "Invalid input"],
    ["basicSalary", "abc", "Invalid input"],
    ["paymentType", "", null],
    ["paymentType", "HARIAN", null],
    ["paymentType", "TAHUNAN", "Invalid input"],
    ["status", "RETIRED", "Invalid input"],
    ["role", "CHEF", "Invalid input"],
    ["nickname", "", null],
  ])("%s = %j → %s", (field, value, message) => {
    expect(messageOf(valid({ [field]: value } as Partial<StaffFormValues>), field)).toBe(message);
  });
});

describe("staff form values", () => {
  it("starts a new member on today's local date, also before 07:00 when UTC is still yesterday", () => {
    // 06:30 in Jakarta is 23:30 UTC of the previous day.
    const early = new Date(2026, 4, 8, 6, 30);
    expect(early.toISOString().slice(0, 10)).toBe("2026-05-07");
    expect(staffFormDefaults(undefined, early)).toMatchObject({
      joinedAt: "2026-05-08",
      status: "ACTIVE",
      role: "KOKI",
      paymentType: "BULANAN",
      basicSalary: "",
    });
  });

  it("opens a stored member with empty fields for absent values and no payment as —", () => {
    const v = staffFormDefaults(member({ paymentType: null, basicSalary: null, nickname: null }));
    expect(v).toMatchObject({ nickname: "", basicSalary: "", paymentType: "", joinedAt: "2025-03-03", whatsapp: "" });
  });

  test.each([
    ["06:30", new Date(2025, 2, 3, 6, 30)],
    ["23:30", new Date(2025, 2, 3, 23, 30)],
  ])("a join date stored at %s local shows and saves as that local day", (_label, stored) => {
    const v = staffFormDefaults(member({ joinedAt: stored }));
    expect(v.joinedAt).toBe("2025-03-03");
    expect(buildStaffRecord(v, member(), NOW).joinedAt).toEqual(new Date(2025, 2, 3));
  });

  it("saving an unchanged member keeps the stored instant of the join date", () => {
    const m = member();
    expect(buildStaffRecord(staffFormDefaults(m), m, NOW).joinedAt?.getTime()).toBe(m.joinedAt?.getTime());
  });
});

describe("staff record", () => {
  it("creates a new member with the hidden fields null, texts as typed, empty texts null", () => {
    const record = buildStaffRecord(
      valid({ fullName: "  Budi ", nickname: "", notes: "catatan ", basicSalary: "", paymentType: "" }),
      undefined,
      NOW,
    );
    expect(record).toMatchObject({
      id: "staff-budi",
      fullName: "  Budi ",
      nickname: null,
      notes: "catatan ",
      basicSalary: null,
      paymentType: null,
      exitedAt: null,
      certifications: null,
      emergencyContactName: null,
      emergencyContactPhone: null,
      photoUrl: null,
      email: null,
      createdAt: NOW,
      updatedAt: NOW,
      joinedAt: new Date(2026, 4, 8),
    });
  });

  it("an edit carries back what the form does not show and keeps its creation time", () => {
    const m = member();
    const record = buildStaffRecord({ ...staffFormDefaults(m), basicSalary: "0", status: "ON_LEAVE" }, m, NOW);
    expect(record).toMatchObject({
      exitedAt: m.exitedAt,
      certifications: '["HACCP","Penjamah Makanan"]',
      emergencyContactName: "Andi",
      emergencyContactPhone: "0811111111",
      photoUrl: "photos/PH-1.jpg",
      basicSalary: 0,
      status: "ON_LEAVE",
      createdAt: CREATED,
      updatedAt: NOW,
    });
  });

  it("refuses a taken id naming the member who has it, and lets a free one through", async () => {
    const lookup = async (id: string) => (id === "staff-sri" ? member() : null);
    await expect(takenStaffIdMessage("staff-sri", lookup)).resolves.toBe(
      'ID "staff-sri" sudah dipakai oleh staff "Sri Wahyuni". Pakai ID berbeda.',
    );
    await expect(takenStaffIdMessage("staff-new", lookup)).resolves.toBeNull();
  });
});

// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useToastStore } from "@/shared/ui";

const mocks = vi.hoisted(() => ({
  upsert: vi.fn(async (_record: unknown) => undefined),
  getStaff: vi.fn(async (id: string) => (id === "staff-sri" ? { fullName: "Sri Wahyuni" } : null)),
}));

vi.mock("@/entities/staff", async (importOriginal) => ({
  ...(await importOriginal<typeof import("@/entities/staff")>()),
  getStaff: mocks.getStaff,
  useUpsertStaff: () => ({ mutateAsync: mocks.upsert }),
}));

import { StaffFormModal } from "./StaffFormModal";

const field = (name: string) => document.querySelector(`[name='${name}']`) as HTMLInputElement;
const toasts = () => useToastStore.getState().toasts.map((t) => t.message);
const submit = () => fireEvent.submit(document.getElementById("staff-form")!);

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(2026, 4, 8, 6, 30));
  useToastStore.setState({ toasts: [], hosts: [] });
  localStorage.clear();
  mocks.upsert.mockReset();
  mocks.upsert.mockImplementation(async () => undefined);
  mocks.getStaff.mockClear();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function fillNew(id: string) {
  fireEvent.change(field("id"), { target: { value: id } });
  fireEvent.change(field("fullName"), { target: { value: "Budi Santoso" } });
  fireEvent.change(field("phone"), { target: { value: "081234567" } });
}

describe("StaffFormModal", () => {
  it("refuses a taken id without writing, then adds a free one on today's local date", async () => {
    const onClose = vi.fn();
    render(<StaffFormModal open onClose={onClose} />);
    expect(screen.getByText("Tambah Staff")).toBeTruthy();
    expect(field("joinedAt").value).toBe("2026-05-08");
    fillNew("staff-sri");
    submit();
    await waitFor(() =>
      expect(toasts()).toContain('ID "staff-sri" sudah dipakai oleh staff "Sri Wahyuni". Pakai ID berbeda.'),
    );
    expect(mocks.upsert).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();

    fireEvent.change(field("id"), { target: { value: "staff-budi" } });
    submit();
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(mocks.upsert.mock.calls[0][0]).toMatchObject({
      id: "staff-budi",
      joinedAt: new Date(2026, 4, 8),
      basicSalary: null,
      paymentType: "BULANAN",
    });
    expect(toasts()).toContain("Staff ditambahkan");
  });

  it("keeps the form open with the error text when the save fails", async () => {
    mocks.upsert.mockRejectedValueOnce(new Error("database is locked"));
    const onClose = vi.fn();
    render(<StaffFormModal open onClose={onClose} />);
    fillNew("staff-new");
    submit();
    await waitFor(() => expect(toasts().some((t) => t.includes("database is locked"))).toBe(true));
    expect(onClose).not.toHaveBeenCalled();
    expect(field("id").value).toBe("staff-new");
  });

  it("names the first invalid field in a toast and writes nothing", async () => {
    render(<StaffFormModal open onClose={() => undefined} />);
    fireEvent.change(field("id"), { target: { value: "staff-x" } });
    fireEvent.change(field("fullName"), { target: { value: "AB" } });
    submit();
    await waitFor(() => expect(toasts().some((t) => t.startsWith("Periksa input"))).toBe(true));
    expect(mocks.getStaff).not.toHaveBeenCalled();
    expect(mocks.upsert).not.toHaveBeenCalled();
  });

  it("edits with a read-only id and no id check", async () => {
    const onClose = vi.fn();
    const stored = {
      id: "staff-sri",
      fullName: "Sri Wahyuni",
      nickname: null,
      role: "AHLI_GIZI" as const,
      phone: "081234567890",
      email: null,
      whatsapp: null,
      ktpNumber: null,
      address: null,
      joinedAt: new Date(2025, 2, 3),
      exitedAt: null,
      basicSalary: null,
      paymentType: null,
      certifications: '["HACCP"]',
      emergencyContactName: null,
      emergencyContactPhone: null,
      photoUrl: null,
      status: "ACTIVE" as const,
      notes: null,
      createdAt: new Date(2025, 2, 3),
      updatedAt: new Date(2025, 2, 3),
    };
    render(<StaffFormModal open onClose={onClose} initialData={stored} />);
    expect(screen.getByText("Edit Staff")).toBeTruthy();
    expect(field("id").readOnly).toBe(true);
    expect(field("paymentType").value).toBe("");
    submit();
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(mocks.getStaff).not.toHaveBeenCalled();
    expect(mocks.upsert.mock.calls[0][0]).toMatchObject({ certifications: '["HACCP"]', paymentType: null });
    expect(toasts()).toContain("Staff diperbarui");
  });
});

// @vitest-environment jsdom
import type { ReactNode } from "react";
import { cleanup, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const state = vi.hoisted(() => ({ query: { isPending: false, data: [] as unknown[] } }));

vi.mock("@tanstack/react-router", () => ({
  Link: ({ to, children, className }: { to: string; children: ReactNode; className?: string }) => (
    <a href={to} className={className}>
      {children}
    </a>
  ),
}));
vi.mock("@/entities/distribution", () => ({ useDistributionsWithSchool: () => state.query }));
vi.mock("@/entities/staff", () => ({
  useStaffName: () => (id: string | null) => (id === "staff-dedi" ? "Dedi Kurniawan" : id),
}));

import { DistPipeline } from "./DistPipeline";

const delivery = (id: string, status: string, arrival: Date, patch: Record<string, unknown> = {}) => ({
  distribution: {
    id,
    distributionNumber: `DIST-${id}`,
    status,
    portionsSent: 290,
    scheduledArrival: arrival,
    actualArrival: null,
    driverId: null,
    ...patch,
  },
  school: patch.schoolName ? { name: patch.schoolName } : undefined,
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});
beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(2026, 4, 8, 12));
  state.query = { isPending: false, data: [] };
});

describe("DistPipeline", () => {
  it("names today's day and links to the distribution screen", () => {
    render(<DistPipeline />);
    expect(screen.getByRole("heading").textContent).toBe("Pipeline Distribusi · Jumat");
    expect(screen.getByText("Lihat semua").getAttribute("href")).toBe("/operations/distribution");
  });

  it("says so while loading and when nothing arrives today", () => {
    state.query = { isPending: true, data: [] };
    const { rerender } = render(<DistPipeline />);
    screen.getByText("Memuat distribusi…");
    state.query = { isPending: false, data: [delivery("y", "PLANNED", new Date(2026, 4, 7, 12))] };
    rerender(<DistPipeline />);
    screen.getByText("Belum ada distribusi terjadwal hari ini");
  });

  it("draws today's deliveries in their columns, leaving issues out and empty columns as —", () => {
    state.query = {
      isPending: false,
      data: [
        delivery("1", "CONFIRMED", new Date(2026, 4, 8, 12), {
          schoolName: "SD Negeri 3",
          actualArrival: new Date(2026, 4, 8, 11, 30),
          driverId: "staff-dedi",
        }),
        delivery("2", "PREPARING", new Date(2026, 4, 8, 12, 15)),
        delivery("3", "ISSUE", new Date(2026, 4, 8, 12), { schoolName: "SD Masalah" }),
      ],
    };
    render(<DistPipeline />);
    const column = (label: string) => screen.getByRole("region", { name: label });
    expect(within(column("Dikonfirmasi")).getByText("SD Negeri 3")).toBeTruthy();
    expect(column("Dikonfirmasi").textContent).toContain("11:30");
    expect(column("Dikonfirmasi").textContent).toContain("Dedi Kurniawan");
    expect(column("Direncanakan").textContent).toContain("DIST-2");
    expect(column("Direncanakan").textContent).toContain("12:15");
    expect(column("Dalam Perjalanan").textContent).toBe("Dalam Perjalanan0—");
    expect(column("Sampai").textContent).toBe("Sampai0—");
    expect(screen.queryByText("SD Masalah")).toBeNull();
  });

  it("keeps the day of its first draw", () => {
    state.query = { isPending: false, data: [delivery("1", "PLANNED", new Date(2026, 4, 8, 23))] };
    const { rerender } = render(<DistPipeline />);
    vi.setSystemTime(new Date(2026, 4, 9, 0, 30));
    rerender(<DistPipeline />);
    expect(screen.getByRole("heading").textContent).toBe("Pipeline Distribusi · Jumat");
    expect(screen.getByRole("region", { name: "Direncanakan" }).textContent).toContain("DIST-1");
  });
});

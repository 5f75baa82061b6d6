import { describe, expect, it } from "vitest";
import type { DistStatus } from "@/entities/distribution";
import { arrivingOn, pipelineColumns } from "./model";

const row = (id: string, status: DistStatus, arrival: Date) => ({
  distribution: { id, status, scheduledArrival: arrival },
});

describe("distribution pipeline", () => {
  const today = new Date(2026, 4, 8, 12);

  it("takes today's rows by scheduled arrival", () => {
    const rows = [
      row("a", "PLANNED", new Date(2026, 4, 8, 0, 0)),
      row("b", "PLANNED", new Date(2026, 4, 7, 23, 59)),
      row("c", "PLANNED", new Date(2026, 4, 8, 23, 59)),
      row("d", "PLANNED", new Date(2026, 4, 9, 0, 0)),
    ];
    expect(arrivingOn(rows, today).map((r) => r.distribution.id)).toEqual(["a", "c"]);
  });

  it("groups statuses into four columns and leaves issues and cancellations out", () => {
    const at = new Date(2026, 4, 8, 10);
    const rows = (
      ["PLANNED", "PREPARING", "IN_TRANSIT", "DELIVERED", "CONFIRMED", "ISSUE", "CANCELLED", "CONFIRMED"] as const
    ).map((s, i) => row(`r${i}`, s, at));
    const cols = pipelineColumns(rows).map(({ def, items }) => [
      def.label,
      def.dot,
      items.map((r) => r.distribution.id),
    ]);
    expect(cols).toEqual([
      ["Direncanakan", "gray", ["r0", "r1"]],
      ["Dalam Perjalanan", "blue", ["r2"]],
      ["Sampai", "amber", ["r3"]],
      ["Dikonfirmasi", "green", ["r4", "r7"]],
    ]);
    expect(pipelineColumns([]).every((c) => c.items.length === 0)).toBe(true);
  });
});

// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { describe, expect, test } from "vitest";
import { useSeededState } from "./seeded-state";

describe("editor re-seeding", () => {
  test("a refetch of the same record keeps the edits; another record re-seeds", () => {
    const hook = renderHook(({ id, name }: { id: string; name: string }) => useSeededState(id, () => ({ name })), {
      initialProps: { id: "R-001", name: "Nasi" },
    });
    act(() => hook.result.current[1]({ name: "Nasi Kuning" }));
    // Same id, fresh data object (window focus, invalidation): edits stay.
    hook.rerender({ id: "R-001", name: "Nasi (refetched)" });
    expect(hook.result.current[0]).toEqual({ name: "Nasi Kuning" });
    hook.rerender({ id: "R-002", name: "Sop" });
    expect(hook.result.current[0]).toEqual({ name: "Sop" });
    act(() => hook.result.current[1]({ name: "Sop Ayam" }));
    expect(hook.result.current[0]).toEqual({ name: "Sop Ayam" });
  });
});

// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { useBulkSelection } from "./form";

describe("useBulkSelection", () => {
  it("toggleAll selects exactly the list, or empties when all are already selected", () => {
    const { result } = renderHook(() => useBulkSelection());
    act(() => result.current.toggle("x"));
    act(() => result.current.toggleAll(["a", "b"]));
    expect([...result.current.selected]).toEqual(["a", "b"]); // "x" dropped
    act(() => result.current.toggle("z"));
    act(() => result.current.toggleAll(["a", "b"]));
    expect(result.current.count).toBe(0); // also "z", outside the list
    act(() => result.current.toggle("a"));
    act(() => result.current.toggleAll([]));
    expect(result.current.count).toBe(0);
  });

  it("toggle adds and removes", () => {
    const { result } = renderHook(() => useBulkSelection());
    act(() => result.current.toggle("a"));
    expect(result.current.isSelected("a")).toBe(true);
    act(() => result.current.toggle("a"));
    expect(result.current.isSelected("a")).toBe(false);
  });
});

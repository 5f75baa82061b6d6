// @vitest-environment jsdom
import "fake-indexeddb/auto";
import type { UseMutationResult, UseQueryResult } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { useDeleteIngredient, useUpsertIngredient, upsertIngredient } from "@/entities/ingredient";
import { useDeleteStock, useRecallStockByBatchNumber, useUpsertStock, upsertStock } from "@/entities/ingredient-stock";
import {
  useDeleteRecipe,
  useRecipe,
  useRecipeWithIngredients,
  useToggleRecipeFavorite,
  useUpsertRecipeWithIngredients,
} from "@/entities/recipe";
import { useDeleteSchool, useSchool, useUpsertSchool } from "@/entities/sekolah";
import { useUpsertSppgProfile } from "@/entities/sppg";
import { useBulkUpsertAttendance, useDeleteStaff, useUpsertStaff, upsertStaff, useStaffName } from "@/entities/staff";
import { useDeleteSupplier, useUpsertSupplier } from "@/entities/supplier";
import {
  attendanceFixture,
  clearBrowserStore,
  ingredientFixture,
  recipeFixture,
  recipeItemFixture,
  schoolFixture,
  sppgFixture,
  staffFixture,
  stockFixture,
  supplierFixture,
} from "@/test-support/master-record-fixtures";
import { setupAuditedClient } from "@/test-support/audited-query-client";

const SCHOOL = [["sekolah"], ["distribution"], ["incident"]];
const SUPPLIER = [["supplier"], ["ingredient-stock"], ["transaction"]];
const INGREDIENT = [["ingredient"], ["recipe"], ["ingredient-stock"]];
const RECIPE = [["recipe"], ["daily-menu"], ["production-batch"], ["sample-bank"]];

// eslint-disable-next-line @typescript-eslint/no-explicit-any
type AnyMutation = () => UseMutationResult<any, Error, any>;

const CASES: [string, AnyMutation, unknown, unknown[][], string[] | null][] = [
  ["useUpsertSppgProfile", useUpsertSppgProfile, sppgFixture(), [["sppg"]], null],
  ["useUpsertSchool", useUpsertSchool, schoolFixture("S1"), SCHOOL, null],
  ["useDeleteSchool", useDeleteSchool, "S1", SCHOOL, null],
  ["useUpsertSupplier", useUpsertSupplier, supplierFixture("P1"), SUPPLIER, null],
  ["useDeleteSupplier", useDeleteSupplier, "P1", SUPPLIER, null],
  ["useUpsertStaff", useUpsertStaff, staffFixture("F1"), [["staff"]], null],
  ["useDeleteStaff", useDeleteStaff, "F1", [["staff"]], null],
  [
    "useBulkUpsertAttendance",
    useBulkUpsertAttendance,
    [attendanceFixture("F0", new Date(2026, 4, 12))],
    [["staff"]],
    null,
  ],
  ["useUpsertIngredient", useUpsertIngredient, ingredientFixture("I1"), INGREDIENT, null],
  ["useDeleteIngredient", useDeleteIngredient, "I1", INGREDIENT, null],
  ["useUpsertStock", useUpsertStock, stockFixture("L1", "I0"), [["ingredient-stock"]], null],
  ["useDeleteStock", useDeleteStock, "L1", [["ingredient-stock"]], null],
  [
    "useRecallStockByBatchNumber",
    useRecallStockByBatchNumber,
    { batchNumber: "LOT-1", reason: "x" },
    [["ingredient-stock"]],
    null,
  ],
  [
    "useUpsertRecipeWithIngredients",
    useUpsertRecipeWithIngredients,
    { recipe: recipeFixture("R-1"), items: [recipeItemFixture("R-1", 1, "I0")] },
    RECIPE,
    ["recipe", "UPDATE"],
  ],
  ["useDeleteRecipe", useDeleteRecipe, "R-1", RECIPE, ["recipe", "DELETE"]],
  ["useToggleRecipeFavorite", useToggleRecipeFavorite, { id: "R-1", value: true }, RECIPE, ["recipe", "UPDATE"]],
];

beforeEach(async () => {
  await clearBrowserStore();
  await upsertStaff(staffFixture("F0"));
  await upsertIngredient(ingredientFixture("I0"));
});

describe("changes", () => {
  it.each(CASES)("%s invalidates exactly its kinds; audited: %j", async (_name, hook, variables, keys, audited) => {
    const { audit, invalidated, wrapper } = setupAuditedClient();
    const { result } = renderHook(() => hook(), { wrapper });
    await act(() => result.current.mutateAsync(variables));
    expect(invalidated).toEqual(keys);
    expect(audit.map((r) => [r.entityType, r.action])).toEqual(audited ? [audited] : []);
    expect(audit.every((r) => r.entityId === null)).toBe(true);
  });

  it("invalidates nothing when the change fails", async () => {
    await upsertStock(stockFixture("L1", "I0"));
    const { invalidated, wrapper } = setupAuditedClient();
    const { result } = renderHook(() => useDeleteIngredient(), { wrapper });
    await act(async () => {
      await expect(result.current.mutateAsync("I0")).rejects.toThrow(/Bahan masih dipakai di 1 /);
    });
    expect(invalidated).toEqual([]);
  });
});

describe("queries by id", () => {
  it.each<[string, () => UseQueryResult<unknown>]>([
    ["useSchool", () => useSchool("")],
    ["useRecipe", () => useRecipe(undefined)],
    ["useRecipeWithIngredients", () => useRecipeWithIngredients(null)],
  ])("%s without an id runs nothing", async (_name, hook) => {
    const { client, wrapper } = setupAuditedClient();
    const { result } = renderHook(hook, { wrapper });
    expect(result.current.fetchStatus).toBe("idle");
    expect(result.current.data).toBeUndefined();
    expect(
      client
        .getQueryCache()
        .getAll()
        .every((q) => q.state.dataUpdateCount === 0),
    ).toBe(true);
  });

  it("useStaffName resolves once the list has loaded", async () => {
    await upsertStaff(staffFixture("F1", { nickname: " Ani " }));
    const { wrapper } = setupAuditedClient();
    const { result } = renderHook(() => useStaffName(), { wrapper });
    expect(result.current("F1")).toBe("F1");
    await waitFor(() => expect(result.current("F1")).toBe("Ani"));
    expect(result.current("F0")).toBe("Staff F0");
  });
});

// @vitest-environment jsdom
import "fake-indexeddb/auto";
import type { UseMutationResult, UseQueryResult } from "@tanstack/react-query";
import { act, renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { useBudgetsByMonth, useDeleteBudget, useUpsertBudget } from "@/entities/budget";
import { useBulkUpsertMenus, useUpsertMenu } from "@/entities/daily-menu";
import { useDeleteDistribution, useUpsertDistribution } from "@/entities/distribution";
import { useUpsertIncident } from "@/entities/incident";
import { usePhotosByEntity, useUpsertPhoto } from "@/entities/photo";
import { useUpsertQcLog } from "@/entities/qc-log";
import { useBulkDiscardExpiredSamples, useDeleteSample, useUpsertSample } from "@/entities/sample-bank";
import { useDeleteTransaction, useUpsertTransaction } from "@/entities/transaction";
import {
  batchFixture,
  budgetFixture,
  distributionFixture,
  incidentFixture,
  menuFixture,
  photoFixture,
  qcLogFixture,
  sampleFixture,
  transactionFixture,
  usageFixture,
} from "@/test-support/kitchen-fixtures";
import { setupAuditedClient } from "@/test-support/audited-query-client";
import { clearBrowserStore } from "@/test-support/master-record-fixtures";
import { useBatch, useBatchUsages, useReplaceBatchUsages, useTransitionBatch, useUpsertBatch } from "./api/queries";
import { upsertBatch } from "./api/repository";

// eslint-disable-next-line @typescript-eslint/no-explicit-any
type AnyMutation = () => UseMutationResult<any, Error, any>;

const CASES: [string, AnyMutation, unknown, string][] = [
  ["useUpsertMenu", useUpsertMenu, menuFixture("DM-1"), "daily-menu"],
  ["useBulkUpsertMenus", useBulkUpsertMenus, [menuFixture("DM-1")], "daily-menu"],
  ["useUpsertBatch", useUpsertBatch, batchFixture("B-2"), "production-batch"],
  ["useTransitionBatch", useTransitionBatch, { id: "B-1", status: "HOLDING" }, "production-batch"],
  ["useReplaceBatchUsages", useReplaceBatchUsages, { batchId: "B-1", rows: [usageFixture("U-1")] }, "production-batch"],
  ["useUpsertDistribution", useUpsertDistribution, distributionFixture("D-1"), "distribution"],
  ["useDeleteDistribution", useDeleteDistribution, "D-1", "distribution"],
  ["useUpsertSample", useUpsertSample, sampleFixture("S-1"), "sample-bank"],
  ["useDeleteSample", useDeleteSample, "S-1", "sample-bank"],
  ["useBulkDiscardExpiredSamples", useBulkDiscardExpiredSamples, undefined, "sample-bank"],
  ["useUpsertTransaction", useUpsertTransaction, transactionFixture("T-1"), "transaction"],
  ["useDeleteTransaction", useDeleteTransaction, "T-1", "transaction"],
  ["useUpsertBudget", useUpsertBudget, budgetFixture("BGT-1"), "budget"],
  ["useDeleteBudget", useDeleteBudget, "BGT-1", "budget"],
  ["useUpsertPhoto", useUpsertPhoto, photoFixture("IMG-1"), "photo"],
  ["useUpsertIncident", useUpsertIncident, incidentFixture("INC-1"), "incident"],
  ["useUpsertQcLog", useUpsertQcLog, qcLogFixture("QC-1"), "qc-log"],
];

beforeEach(async () => {
  await clearBrowserStore();
  await upsertBatch(batchFixture("B-1"));
});

describe("changes", () => {
  it.each(CASES)("%s invalidates only its own kind and leaves no audit row", async (_name, hook, variables, kind) => {
    const { audit, invalidated, wrapper } = setupAuditedClient();
    const { result } = renderHook(() => hook(), { wrapper });
    await act(() => result.current.mutateAsync(variables));
    expect(invalidated).toEqual([[kind]]);
    expect(audit).toEqual([]);
  });

  it("a failed transition invalidates nothing and keeps the message", async () => {
    const { invalidated, wrapper } = setupAuditedClient();
    const { result } = renderHook(() => useTransitionBatch(), { wrapper });
    await act(() =>
      expect(result.current.mutateAsync({ id: "B-404", status: "HOLDING" })).rejects.toThrow("Batch tidak ditemukan"),
    );
    expect(invalidated).toEqual([]);
  });
});

describe("queries with arguments", () => {
  // eslint-disable-next-line @typescript-eslint/no-explicit-any
  it.each<[string, () => UseQueryResult<any>]>([
    ["usePhotosByEntity without an entity id", () => usePhotosByEntity("PRODUCTION", "")],
    ["usePhotosByEntity without a module", () => usePhotosByEntity(undefined, "B-1")],
    ["useBatch without an id", () => useBatch(undefined)],
    ["useBatchUsages without a batch id", () => useBatchUsages("")],
    ["useBudgetsByMonth without a month", () => useBudgetsByMonth("")],
  ])("%s runs nothing", async (_name, hook) => {
    const { wrapper } = setupAuditedClient();
    const { result } = renderHook(() => hook(), { wrapper });
    await act(async () => {});
    expect([result.current.fetchStatus, result.current.data]).toEqual(["idle", undefined]);
  });
});

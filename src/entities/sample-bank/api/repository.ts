import { listRecipesByIds, type Recipe } from "@/entities/recipe";
import { db, type DbAdapter } from "@/shared/db";
import { recordStore } from "@/shared/lib/record-store";
import { joinReferenced, type LookupMany } from "@/shared/lib/record-join";
import { recordRepository } from "@/shared/lib/record-repository";
import { defineTable } from "@/shared/lib/sql-builder";
import type { NewSampleBank, SampleBank } from "../model/types";

export const sampleTable = defineTable<SampleBank>("sample_banks", {
  id: "text",
  sample_number: "text",
  batch_id: "text",
  recipe_id: "text",
  // Every date-time of a sample reads a stored 0 as none.
  stored_at: "instant?",
  expires_at: "instant?",
  storage_location: "text",
  storage_temperature: "number",
  weight_grams: "number",
  container_type: "text?",
  stored_by: "text?",
  status: { kind: "text", default: "STORED" },
  tested_at: "instant?",
  test_result: "text?",
  test_lab: "text?",
  disposed_at: "instant?",
  disposal_reason: "text?",
  notes: "text?",
  created_at: "instant?",
});

export const rowToSampleBank = sampleTable.fromRow;

const samples = recordRepository<SampleBank, NewSampleBank>(sampleTable, "sampleBanks", "ORDER BY stored_at DESC", {
  unique: ["sample_number"],
});

export interface SampleWithRecipe {
  sample: SampleBank;
  recipe?: Recipe;
}

export const listSamples = (adapter?: DbAdapter) => samples.list(adapter);
export const getSample = (id: string, adapter?: DbAdapter) => samples.get(id, adapter);
export const countSamples = (adapter?: DbAdapter) => samples.count(adapter);
export const upsertSample = (input: NewSampleBank, adapter?: DbAdapter) => samples.upsert(input, adapter);
export const bulkUpsertSamples = (inputs: readonly NewSampleBank[], adapter?: DbAdapter) =>
  samples.bulkUpsert(inputs, adapter);
export const deleteSample = (id: string, adapter?: DbAdapter) => samples.remove(id, adapter);

/** Each sample with its recipe, each distinct recipe read once; a recipe not found is left out. */
export async function listSamplesWithRecipe(
  adapter: DbAdapter = db,
  lookup: LookupMany<Recipe> = (ids) => listRecipesByIds(ids, adapter),
): Promise<SampleWithRecipe[]> {
  return joinReferenced(await listSamples(adapter), "sample", (s) => s.recipeId, "recipe", lookup);
}

/**
 * Discards every STORED sample whose retention has ended (expiry at or before now, in whole
 * seconds). Other statuses and the disposal reason are left alone.
 */
export async function bulkDiscardExpiredSamples(adapter: DbAdapter = db): Promise<{ discarded: number }> {
  const now = new Date(Math.floor(Date.now() / 1000) * 1000);
  const discarded = await recordStore(adapter).patch(
    samples.kind,
    { status: "STORED", expiresAt: { lte: now } },
    { status: "DISCARDED", disposedAt: now },
  );
  return { discarded };
}

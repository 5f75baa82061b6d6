import { browserStore, db, isSqlite, storeTable, type DbAdapter } from "@/shared/db";
import { instantToRow } from "@/shared/lib/rows";
import { countFrom, defineTable } from "@/shared/lib/sql-builder";
import { orderRecords, upsertStoreRecord } from "@/shared/lib/store-records";
import type { NewSampleBank, SampleBank } from "../model/types";
import { getRecipe, type RecipeRef } from "./refs";

export const sampleTable = defineTable<SampleBank>(
  "sample_banks",
  {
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
    container_type: "text",
    stored_by: "text",
    status: "text",
    tested_at: "instant?",
    test_result: "text",
    test_lab: "text",
    disposed_at: "instant?",
    disposal_reason: "text",
    notes: "text",
    created_at: "instant?",
  },
  { order: "ORDER BY stored_at DESC" },
);

export const rowToSampleBank = sampleTable.fromRow;

type Stored = SampleBank & { [key: string]: unknown };
const samples = () => storeTable<Stored>(browserStore, "sampleBanks");
const UNIQUE_NUMBER = [{ fields: ["sampleNumber"], columns: ["sample_number"] }];

export interface SampleWithRecipe {
  sample: SampleBank;
  recipe?: RecipeRef;
}

export async function listSamples(adapter: DbAdapter = db): Promise<SampleBank[]> {
  if (isSqlite(adapter)) {
    const rows = await adapter.select(sampleTable.sql.list());
    return rows.map(rowToSampleBank);
  }
  return orderRecords(await samples().toArray(), "storedAt", "DESC");
}

export async function listSamplesWithRecipe(
  adapter: DbAdapter = db,
  lookup: (id: string) => Promise<RecipeRef | undefined> = (id) => getRecipe(id, adapter),
): Promise<SampleWithRecipe[]> {
  const list = await listSamples(adapter);
  const recipes = await Promise.all(list.map((s) => lookup(s.recipeId)));
  return list.map((sample, i) => (recipes[i] ? { sample, recipe: recipes[i] } : { sample }));
}

export async function countSamples(adapter: DbAdapter = db): Promise<number> {
  if (isSqlite(adapter)) return countFrom(await adapter.select(sampleTable.sql.count));
  return samples().count();
}

export async function upsertSample(input: NewSampleBank, adapter: DbAdapter = db): Promise<void> {
  const record = { ...input, status: input.status ?? "STORED" };
  if (isSqlite(adapter)) {
    await adapter.execute(sampleTable.sql.upsert, sampleTable.upsertParams(record));
    return;
  }
  await upsertStoreRecord(browserStore, "sampleBanks", sampleTable, record, { unique: UNIQUE_NUMBER });
}

export async function bulkUpsertSamples(inputs: readonly NewSampleBank[], adapter: DbAdapter = db): Promise<void> {
  for (const input of inputs) await upsertSample(input, adapter);
}

export async function deleteSample(id: string, adapter: DbAdapter = db): Promise<void> {
  if (isSqlite(adapter)) {
    await adapter.execute(sampleTable.sql.deleteById, [id]);
    return;
  }
  await samples().delete(id);
}

/**
 * Discards every STORED sample whose retention has ended (expiry at or before now, in whole
 * seconds). Other statuses and the disposal reason are left alone.
 */
export async function bulkDiscardExpiredSamples(
  adapter: DbAdapter = db,
  now: Date = new Date(),
): Promise<{ discarded: number }> {
  const seconds = instantToRow(now) as number;
  if (isSqlite(adapter)) {
    const { rowsAffected } = await adapter.execute(
      "UPDATE sample_banks SET status = 'DISCARDED', disposed_at = $1 WHERE status = 'STORED' AND expires_at <= $1",
      [seconds],
    );
    return { discarded: rowsAffected };
  }
  const discarded = await samples()
    .where("status")
    .equals("STORED")
    .filter((s) => s.expiresAt instanceof Date && Math.floor(s.expiresAt.getTime() / 1000) <= seconds)
    .modify({ status: "DISCARDED", disposedAt: new Date(seconds * 1000) });
  return { discarded };
}

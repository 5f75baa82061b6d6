import { browserStore, db, isSqlite, storeTable, type DbAdapter } from "@/shared/db";
import { countFrom, defineTable, type TableDef } from "@/shared/lib/sql-builder";
import { orderRecords, upsertStoreRecord } from "@/shared/lib/store-records";
import type { Distribution, NewDistribution } from "../model/types";
import { getSchool, type SchoolRef } from "./refs";

const base = defineTable<Distribution>(
  "distributions",
  {
    id: "text",
    distribution_number: "text",
    batch_id: "text",
    school_id: "text",
    // Every date-time of a delivery reads a stored 0 as none.
    scheduled_departure: "instant?",
    scheduled_arrival: "instant?",
    actual_departure: "instant?",
    actual_arrival: "instant?",
    driver_id: "text",
    vehicle_number: "text",
    thermal_box_ids: "text",
    portions_sent: "number",
    portions_received: "number",
    portions_rejected: "number",
    temperature_at_arrival: "number",
    packaging_intact: "flag?",
    appearance_acceptable: "flag?",
    received_by_name: "text",
    received_by_role: "text",
    received_by_signature: "text",
    status: "text",
    issue_description: "text",
    notes: "text",
    created_at: "instant?",
    updated_at: "instant?",
  },
  { order: "ORDER BY scheduled_departure DESC" },
);

/** Rejected portions read 0 when the column holds NULL. */
export const distributionTable: TableDef<Distribution> = {
  ...base,
  fromRow: (row) => {
    const record = base.fromRow(row);
    return { ...record, portionsRejected: record.portionsRejected ?? 0 };
  },
};

export const rowToDistribution = distributionTable.fromRow;

type Stored = Distribution & { [key: string]: unknown };
const distributions = () => storeTable<Stored>(browserStore, "distributions");
const UNIQUE_NUMBER = [{ fields: ["distributionNumber"], columns: ["distribution_number"] }];

export interface DistributionWithSchool {
  distribution: Distribution;
  school?: SchoolRef;
}

export async function listDistributions(adapter: DbAdapter = db): Promise<Distribution[]> {
  if (isSqlite(adapter)) {
    const rows = await adapter.select(distributionTable.sql.list());
    return rows.map(rowToDistribution);
  }
  return orderRecords(await distributions().toArray(), "scheduledDeparture", "DESC");
}

export async function listDistributionsWithSchool(
  adapter: DbAdapter = db,
  lookup: (id: string) => Promise<SchoolRef | undefined> = (id) => getSchool(id, adapter),
): Promise<DistributionWithSchool[]> {
  const list = await listDistributions(adapter);
  const schools = await Promise.all(list.map((d) => lookup(d.schoolId)));
  return list.map((distribution, i) => (schools[i] ? { distribution, school: schools[i] } : { distribution }));
}

export async function countDistributions(adapter: DbAdapter = db): Promise<number> {
  if (isSqlite(adapter)) return countFrom(await adapter.select(distributionTable.sql.count));
  return distributions().count();
}

export async function upsertDistribution(input: NewDistribution, adapter: DbAdapter = db): Promise<void> {
  const record = {
    ...input,
    portionsRejected: input.portionsRejected ?? 0,
    status: input.status ?? "PLANNED",
  };
  if (isSqlite(adapter)) {
    await adapter.execute(distributionTable.sql.upsert, distributionTable.upsertParams(record));
    return;
  }
  await upsertStoreRecord(browserStore, "distributions", distributionTable, record, { unique: UNIQUE_NUMBER });
}

export async function bulkUpsertDistributions(
  inputs: readonly NewDistribution[],
  adapter: DbAdapter = db,
): Promise<void> {
  for (const input of inputs) await upsertDistribution(input, adapter);
}

export async function deleteDistribution(id: string, adapter: DbAdapter = db): Promise<void> {
  if (isSqlite(adapter)) {
    await adapter.execute(distributionTable.sql.deleteById, [id]);
    return;
  }
  await distributions().delete(id);
}

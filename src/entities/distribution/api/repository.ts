import { listSchoolsByIds, type School } from "@/entities/sekolah";
import { db, type DbAdapter } from "@/shared/db";
import { joinReferenced, type LookupMany } from "@/shared/lib/record-join";
import { recordRepository } from "@/shared/lib/record-repository";
import { defineTable, type TableDef } from "@/shared/lib/sql-builder";
import type { Distribution, NewDistribution } from "../model/types";

const base = defineTable<Distribution>("distributions", {
  id: "text",
  distribution_number: "text",
  batch_id: "text",
  school_id: "text",
  // Every date-time of a delivery reads a stored 0 as none.
  scheduled_departure: "instant?",
  scheduled_arrival: "instant?",
  actual_departure: "instant?",
  actual_arrival: "instant?",
  driver_id: "text?",
  vehicle_number: "text?",
  thermal_box_ids: "text?",
  portions_sent: "number",
  portions_received: "number",
  portions_rejected: { kind: "number", default: 0 },
  temperature_at_arrival: "number",
  packaging_intact: "flag?",
  appearance_acceptable: "flag?",
  received_by_name: "text?",
  received_by_role: "text?",
  received_by_signature: "text?",
  status: { kind: "text", default: "PLANNED" },
  issue_description: "text?",
  notes: "text?",
  created_at: "instant?",
  updated_at: "instant?",
});

const rejectedAsZero = (record: Distribution): Distribution => ({
  ...record,
  portionsRejected: record.portionsRejected ?? 0,
});

/** Rejected portions read 0 when the column holds NULL. */
export const distributionTable: TableDef<Distribution> = {
  ...base,
  fromRow: (row) => rejectedAsZero(base.fromRow(row)),
  storedRecord: (input, existing, now) => rejectedAsZero(base.storedRecord(input, existing, now)),
};

export const rowToDistribution = distributionTable.fromRow;

const distributions = recordRepository<Distribution, NewDistribution>(
  distributionTable,
  "distributions",
  "ORDER BY scheduled_departure DESC",
  { unique: ["distribution_number"] },
);

export interface DistributionWithSchool {
  distribution: Distribution;
  school?: School;
}

export const listDistributions = (adapter?: DbAdapter) => distributions.list(adapter);
export const getDistribution = (id: string, adapter?: DbAdapter) => distributions.get(id, adapter);
export const countDistributions = (adapter?: DbAdapter) => distributions.count(adapter);
export const upsertDistribution = (input: NewDistribution, adapter?: DbAdapter) => distributions.upsert(input, adapter);
export const bulkUpsertDistributions = (inputs: readonly NewDistribution[], adapter?: DbAdapter) =>
  distributions.bulkUpsert(inputs, adapter);
export const deleteDistribution = (id: string, adapter?: DbAdapter) => distributions.remove(id, adapter);

/** Each delivery with its school, each distinct school read once; a school not found is left out. */
export async function listDistributionsWithSchool(
  adapter: DbAdapter = db,
  lookup: LookupMany<School> = (ids) => listSchoolsByIds(ids, adapter),
): Promise<DistributionWithSchool[]> {
  const list = await listDistributions(adapter);
  return joinReferenced(list, "distribution", (d) => d.schoolId, "school", lookup);
}

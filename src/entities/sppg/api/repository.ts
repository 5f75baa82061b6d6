import { db, type DbAdapter } from "@/shared/db";
import { recordRepository } from "@/shared/lib/record-repository";
import { recordStore } from "@/shared/lib/record-store";
import { defineTable } from "@/shared/lib/sql-builder";
import { DEFAULT_TIMEZONE, type NewSppg, type Sppg } from "../model/types";

export const sppgTable = defineTable<Sppg>("sppg", {
  id: "text",
  name: "text",
  code: "text",
  certification_number: "text?",
  address: "text",
  village: "text?",
  district: "text?",
  city: "text",
  province: "text",
  postal_code: "text?",
  latitude: "number",
  longitude: "number",
  capacity: "number",
  kepala_name: "text",
  kepala_phone: "text?",
  kepala_email: "text?",
  logo_url: "text?",
  operating_hours_start: "text?",
  operating_hours_end: "text?",
  timezone: { kind: "text", default: DEFAULT_TIMEZONE },
  fiscal_year_start: "text?",
  bank_account_number: "text?",
  bank_name: "text?",
  tax_number: "text?",
  notes: "text?",
  is_active: "flag",
  created_at: "instant",
  updated_at: "instant",
});

export const rowToSppg = sppgTable.fromRow;

const profiles = recordRepository<Sppg, NewSppg>(sppgTable, "sppg", "ORDER BY id", {
  unique: ["code"],
});

/** The active profile; with several active rows, whichever the store gives first. */
export async function getProfile(adapter: DbAdapter = db): Promise<Sppg | null> {
  const [active] = await recordStore(adapter).list(profiles.kind, { where: { isActive: true }, order: [], limit: 1 });
  return active ?? null;
}

/** Every row, active or not. */
export const countSppg = (adapter?: DbAdapter) => profiles.count(adapter);
export const upsertProfile = (input: NewSppg, adapter?: DbAdapter) => profiles.upsert(input, adapter);

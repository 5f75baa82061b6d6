import { browserStore, db, type DbAdapter } from "@/shared/db";
import { lookupById } from "@/shared/lib/store-records";

// Stand-in for the school kind's own `getSchool`: reads the row by id, fields by name only.
export type SchoolRef = { id: string } & Record<string, unknown>;

export function getSchool(id: string, adapter: DbAdapter = db): Promise<SchoolRef | undefined> {
  return lookupById(adapter, browserStore, "schools", "schools", id);
}

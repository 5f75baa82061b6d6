import type { DbAdapter } from "@/shared/db";
import { recordRepository } from "@/shared/lib/record-repository";
import { defineTable } from "@/shared/lib/sql-builder";
import type { NewSchool, School } from "../model/types";

export const schoolTable = defineTable<School>("schools", {
  id: "text",
  name: "text",
  // A blank registry number is none: the unique index admits any number of NULLs.
  npsn: "text?",
  level: "text",
  address: "text",
  village: "text?",
  district: "text?",
  city: "text?",
  province: "text?",
  postal_code: "text?",
  latitude: "number",
  longitude: "number",
  distance_from_sppg: "number",
  estimated_delivery_minutes: "number",
  student_count: "number",
  contact_person_name: "text",
  contact_person_role: "text?",
  contact_phone: "text",
  contact_email: "text?",
  is_pesantren: "flag",
  is_inklusi: "flag",
  special_notes: "text?",
  receiving_schedule_start: "text?",
  receiving_schedule_end: "text?",
  status: { kind: "text", default: "AKTIF" },
  partnership_start_date: "instant?",
  partnership_end_date: "instant?",
  created_at: "instant",
  updated_at: "instant",
});

export const rowToSchool = schoolTable.fromRow;

const schools = recordRepository<School, NewSchool>(schoolTable, "schools", "ORDER BY name ASC", {
  unique: ["npsn"],
});

export const listSchools = (adapter?: DbAdapter) => schools.list(adapter);
export const getSchool = (id: string, adapter?: DbAdapter) => schools.get(id, adapter);
/** The schools with these ids, each read once; ids not found are left out. */
export const listSchoolsByIds = (ids: Iterable<string>, adapter?: DbAdapter) => schools.getMany(ids, adapter);
export const countSchools = (adapter?: DbAdapter) => schools.count(adapter);
export const upsertSchool = (input: NewSchool, adapter?: DbAdapter) => schools.upsert(input, adapter);
export const bulkUpsertSchools = (inputs: readonly NewSchool[], adapter?: DbAdapter) =>
  schools.bulkUpsert(inputs, adapter);
export const deleteSchool = (id: string, adapter?: DbAdapter) => schools.remove(id, adapter);

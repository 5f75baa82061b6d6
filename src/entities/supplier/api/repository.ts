import type { DbAdapter } from "@/shared/db";
import { recordRepository } from "@/shared/lib/record-repository";
import { defineTable } from "@/shared/lib/sql-builder";
import type { NewSupplier, Supplier } from "../model/types";

export const supplierTable = defineTable<Supplier>("suppliers", {
  id: "text",
  name: "text",
  type: "text",
  is_local_umkm: "flag",
  contact_person_name: "text",
  contact_phone: "text",
  contact_email: "text?",
  whatsapp_number: "text?",
  address: "text",
  city: "text?",
  province: "text?",
  latitude: "number",
  longitude: "number",
  distance_from_sppg: "number",
  bank_account_number: "text?",
  bank_name: "text?",
  tax_number: "text?",
  product_categories: "json",
  average_lead_time_days: "number",
  payment_terms: "text?",
  preferred_payment_method: "text?",
  rating: { kind: "number", default: 5 },
  total_orders: { kind: "number", default: 0 },
  total_spend: { kind: "number", default: 0 },
  qc_fail_count: { kind: "number", default: 0 },
  status: { kind: "text", default: "ACTIVE" },
  notes: "text?",
  created_at: "instant",
  updated_at: "instant",
});

export const rowToSupplier = supplierTable.fromRow;

const suppliers = recordRepository<Supplier, NewSupplier>(supplierTable, "suppliers", "ORDER BY name ASC");

export const listSuppliers = (adapter?: DbAdapter) => suppliers.list(adapter);
export const getSupplier = (id: string, adapter?: DbAdapter) => suppliers.get(id, adapter);
/** The suppliers with these ids, each read once; ids not found are left out. */
export const listSuppliersByIds = (ids: Iterable<string>, adapter?: DbAdapter) => suppliers.getMany(ids, adapter);
export const countSuppliers = (adapter?: DbAdapter) => suppliers.count(adapter);
export const upsertSupplier = (input: NewSupplier, adapter?: DbAdapter) => suppliers.upsert(input, adapter);
export const bulkUpsertSuppliers = (inputs: readonly NewSupplier[], adapter?: DbAdapter) =>
  suppliers.bulkUpsert(inputs, adapter);
export const deleteSupplier = (id: string, adapter?: DbAdapter) => suppliers.remove(id, adapter);

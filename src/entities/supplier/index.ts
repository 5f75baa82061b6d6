import type { DbAdapter } from "@/shared/db";
export { type NewSupplier, type Supplier, supplierKeys } from "./model/types";
export {
  PAYMENT_METHODS,
  type PaymentMethod,
  SUPPLIER_STATUSES,
  SUPPLIER_TYPES,
  type SupplierStatus,
  type SupplierType,
} from "./model/enums";
export {
  bulkUpsertSuppliers,
  countSuppliers,
  deleteSupplier,
  getSupplier,
  listSuppliers,
  listSuppliersByIds,
  rowToSupplier,
  supplierTable,
  upsertSupplier,
} from "./api/repository";
export { useDeleteSupplier, useSuppliers, useUpsertSupplier } from "./api/queries";
export { qcPassRate, parseProductCategories } from "./lib/derived";
// The demo data loads only on a start that finds the table empty (`load` fetches it ahead).
const demoSet = () => import("./lib/seed");
export const seedSuppliersIfEmpty = Object.assign(
  (adapter?: DbAdapter, count?: number): Promise<void> => demoSet().then((m) => m.seedSuppliersIfEmpty(adapter, count)),
  { load: demoSet },
);

export const SUPPLIER_TYPES = ["PETANI", "PETERNAK", "NELAYAN", "UMKM", "DISTRIBUTOR", "PASAR_TRADISIONAL"] as const;
export type SupplierType = (typeof SUPPLIER_TYPES)[number];

export const SUPPLIER_STATUSES = ["ACTIVE", "WATCH_LIST", "BLACKLISTED", "INACTIVE"] as const;
export type SupplierStatus = (typeof SUPPLIER_STATUSES)[number];

// One set for suppliers, stock lots and transactions; the transaction model owns it.
export { PAYMENT_METHODS, type PaymentMethod } from "@/entities/transaction";

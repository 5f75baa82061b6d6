export const SUPPLIER_TYPES = [
  "PETANI",
  "PETERNAK",
  "NELAYAN",
  "UMKM",
  "DISTRIBUTOR",
  "PASAR_TRADISIONAL",
] as const;
export type SupplierType = (typeof SUPPLIER_TYPES)[number];

export const SUPPLIER_STATUSES = ["ACTIVE", "WATCH_LIST", "BLACKLISTED", "INACTIVE"] as const;
export type SupplierStatus = (typeof SUPPLIER_STATUSES)[number];

/** Shared with stock lots and transactions. */
export const PAYMENT_METHODS = ["CASH", "TRANSFER", "EWALLET", "QRIS"] as const;
export type PaymentMethod = (typeof PAYMENT_METHODS)[number];

import type { PaymentMethod } from "@/entities/supplier";
import type { DbAdapter } from "@/shared/db";
import { DEMO_STAFF, plusDays, seedIfEmpty } from "@/shared/lib/demo-seed";
import { bulkUpsertStocks, countStocks } from "../api/repository";
import type { NewIngredientStock, StockStatus } from "../model/types";

type Row = [
  id: string,
  ingredientId: string,
  supplierId: string,
  receivedDays: number,
  expiryDays: number,
  initial: number,
  remaining: number,
  unit: string,
  price: number,
  payment: PaymentMethod,
  status: StockStatus,
  receivedBy: string,
  lot: string,
  location: string,
  reference: string | null,
  note: string | null,
];

const { qcOfficer, logistics, firstCook } = DEMO_STAFF;

// prettier-ignore
const LOTS: Row[] = [
  ["STK-001", "ID-CER-001", "SUP-005", -1, 180, 100, 75, "kg", 13_500, "TRANSFER", "IN_USE", qcOfficer, "BR-20260507-001", "Gudang Kering Rak A1", "TRF-20260507-0815", "Karung utuh, kadar air baik"],
  ["STK-002", "ID-MEA-014", "SUP-002", 0, 2, 30, 12, "kg", 35_000, "TRANSFER", "IN_USE", qcOfficer, "AY-20260508-001", "Chiller 1 Rak Atas", "TRF-20260508-0702", "Suhu terima 3°C"],
  ["STK-003", "ID-MEA-022", "SUP-003", -1, 20, 1200, 850, "butir", 2_400, "TRANSFER", "IN_USE", qcOfficer, "TL-20260507-001", "Chiller 2 Rak Tengah", "TRF-20260507-0930", null],
  ["STK-004", "ID-VEG-022", "SUP-001", 0, 2, 12, 8, "kg", 10_000, "TRANSFER", "IN_USE", qcOfficer, "BY-20260508-001", "Chiller 1 Rak Bawah", null, "Daun segar, tanpa layu"],
  ["STK-005", "ID-LEG-005", "SUP-004", 0, 4, 15, 15, "kg", 12_000, "CASH", "AVAILABLE", logistics, "TP-20260508-001", "Chiller 2 Rak Bawah", null, null],
  ["STK-006", "ID-OIL-001", "SUP-006", -7, 180, 40, 22, "l", 22_000, "TRANSFER", "IN_USE", firstCook, "MG-20260501-001", "Gudang Kering Rak B2", null, null],
  ["STK-007", "ID-SPI-003", "SUP-007", -2, 15, 5, 3.2, "kg", 35_000, "CASH", "IN_USE", qcOfficer, "BM-20260506-001", "Gudang Kering Rak C1", null, "Umbi kering, sortir 0,2 kg busuk"],
  ["STK-008", "ID-FRU-007", "SUP-005", 0, 4, 250, 250, "pcs", 1_500, "TRANSFER", "AVAILABLE", qcOfficer, "PS-20260508-001", "Ruang Buah", null, null],
];

export function demoStocks(now: Date): NewIngredientStock[] {
  return LOTS.map(
    ([
      id,
      ingredientId,
      supplierId,
      received,
      expiry,
      initial,
      remaining,
      unit,
      price,
      payment,
      status,
      receivedBy,
      lot,
      location,
      reference,
      note,
    ]) => ({
      id,
      ingredientId,
      supplierId,
      batchNumber: lot,
      purchaseOrderId: null,
      receivedAt: plusDays(now, received),
      expiryAt: plusDays(now, expiry),
      initialQuantity: initial,
      remainingQuantity: remaining,
      unit,
      pricePerUnit: price,
      totalCost: initial * price,
      paymentMethod: payment,
      paymentReference: reference,
      qualityCheckPassed: true,
      qcNotes: note,
      storageLocation: location,
      receivedBy,
      status,
      disposedAt: null,
      disposalReason: null,
      createdAt: now,
      updatedAt: now,
    }),
  );
}

export function seedStocksIfEmpty(adapter?: DbAdapter, knownCount?: number): Promise<void> {
  return seedIfEmpty({
    count: () => knownCount ?? countStocks(adapter),
    rows: demoStocks,
    write: (rows) => bulkUpsertStocks(rows, adapter),
    message: (rows) => `[seed] inserted ${rows.length} demo ingredient stock batches`,
  });
}

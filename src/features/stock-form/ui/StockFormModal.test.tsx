// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useToastStore } from "@/shared/ui";

const mocks = vi.hoisted(() => ({
  upsert: vi.fn(async () => undefined),
  getStock: vi.fn(async (id: string) => (id === "STK-001" ? { batchNumber: "BR-1" } : null)),
}));

const INGREDIENTS = [
  {
    id: "ING-EGG",
    name: "Telur",
    unit: "butir",
    lastPurchasePrice: 2_500,
    averagePricePerUnit: 2_400,
    shelfLifeDays: 3,
  },
  { id: "ING-RICE", name: "Beras", unit: "kg", lastPurchasePrice: null, averagePricePerUnit: 0, shelfLifeDays: 0 },
];

vi.mock("@/entities/ingredient", () => ({
  useIngredients: () => ({ data: INGREDIENTS, isSuccess: true }),
}));
vi.mock("@/entities/supplier", () => ({ useSuppliers: () => ({ data: [] }) }));
vi.mock("@/entities/ingredient-stock", () => ({
  STOCK_STATUSES: ["AVAILABLE", "IN_USE", "DEPLETED", "EXPIRED", "DISPOSED", "RECALLED"],
  getStock: mocks.getStock,
  useUpsertStock: () => ({ mutateAsync: mocks.upsert }),
}));
vi.mock("@/features/qr-scanner", () => ({ QrScannerModal: () => null }));

import { StockFormModal } from "./StockFormModal";

const DRAFT_KEY = "sorvel-draft-stock-form";
const field = (name: string) => document.querySelector(`[name='${name}']`) as HTMLInputElement;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(2026, 4, 8, 6, 0)); // before 07:00: the UTC date is still the 7th
  useToastStore.setState({ toasts: [], hosts: [] });
  localStorage.clear();
  mocks.upsert.mockClear();
  mocks.getStock.mockClear();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("StockFormModal", () => {
  it("fills unit, price and expiry from the ingredient the user picks", async () => {
    render(<StockFormModal open onClose={() => undefined} />);
    expect(field("receivedAt").value).toBe("2026-05-08");
    expect(field("expiryAt").value).toBe("2026-05-15");
    fireEvent.change(field("receivedAt"), { target: { value: "2026-05-01" } });
    fireEvent.change(field("ingredientId"), { target: { value: "ING-EGG" } });
    await waitFor(() => expect(field("unit").value).toBe("butir"));
    expect(field("pricePerUnit").value).toBe("2500");
    expect(field("expiryAt").value).toBe("2026-05-11");

    // An ingredient without price or shelf life changes the unit only.
    fireEvent.change(field("pricePerUnit"), { target: { value: "9000" } });
    fireEvent.change(field("ingredientId"), { target: { value: "ING-RICE" } });
    await waitFor(() => expect(field("unit").value).toBe("kg"));
    expect(field("pricePerUnit").value).toBe("9000");
    expect(field("expiryAt").value).toBe("2026-05-11");
  });

  it("restores a draft as it was, without the ingredient's fill", async () => {
    localStorage.setItem(
      DRAFT_KEY,
      JSON.stringify({
        id: "STK-DRAFT",
        batchNumber: "LOT-D",
        ingredientId: "ING-EGG",
        supplierId: "",
        status: "AVAILABLE",
        receivedAt: "2026-05-02",
        expiryAt: "2026-06-30",
        initialQuantity: "12",
        remainingQuantity: "12",
        unit: "tray",
        pricePerUnit: "30000",
        paymentMethod: "CASH",
        paymentReference: "",
        storageLocation: "",
        qualityCheckPassed: "true",
        qcNotes: "",
      }),
    );
    render(<StockFormModal open onClose={() => undefined} />);
    await waitFor(() => expect(field("id").value).toBe("STK-DRAFT"));
    expect(field("ingredientId").value).toBe("ING-EGG");
    expect(field("unit").value).toBe("tray");
    expect(field("pricePerUnit").value).toBe("30000");
    expect(field("expiryAt").value).toBe("2026-06-30");
  });

  it("leaves an edited lot's fields alone when its ingredient changes", async () => {
    const lot = {
      id: "STK-9",
      ingredientId: "ING-RICE",
      supplierId: null,
      batchNumber: "BR-9",
      purchaseOrderId: null,
      receivedAt: new Date(2026, 4, 1),
      expiryAt: new Date(2026, 4, 20),
      initialQuantity: 10,
      remainingQuantity: 4,
      unit: "kg",
      pricePerUnit: 14_000,
      totalCost: 140_000,
      paymentMethod: null,
      paymentReference: null,
      qualityCheckPassed: true,
      qcNotes: null,
      storageLocation: null,
      receivedBy: null,
      status: "IN_USE" as const,
      disposedAt: null,
      disposalReason: null,
      createdAt: new Date(2026, 4, 1),
      updatedAt: new Date(2026, 4, 1),
    };
    render(<StockFormModal open onClose={() => undefined} initialData={lot} />);
    expect(screen.getByText("Edit Stok Bahan")).toBeTruthy();
    expect(field("id").readOnly).toBe(true);
    fireEvent.change(field("ingredientId"), { target: { value: "ING-EGG" } });
    fireEvent.change(field("initialQuantity"), { target: { value: "20" } });
    await act(async () => undefined);
    expect([field("unit").value, field("pricePerUnit").value, field("expiryAt").value]).toEqual([
      "kg",
      "14000",
      "2026-05-20",
    ]);
    fireEvent.submit(document.getElementById("stock-form")!);
    await waitFor(() => expect(mocks.upsert).toHaveBeenCalledTimes(1));
    expect(mocks.getStock).not.toHaveBeenCalled();
    expect(mocks.upsert.mock.calls[0]).toMatchObject([
      { id: "STK-9", ingredientId: "ING-EGG", initialQuantity: 20, remainingQuantity: 4, unit: "kg", status: "IN_USE" },
    ]);
  });

  it("refuses a taken id before writing and saves a free one", async () => {
    const onClose = vi.fn();
    render(<StockFormModal open onClose={onClose} />);
    fireEvent.change(field("id"), { target: { value: "STK-001" } });
    fireEvent.change(field("batchNumber"), { target: { value: "LOT-1" } });
    fireEvent.change(field("ingredientId"), { target: { value: "ING-EGG" } });
    fireEvent.change(field("initialQuantity"), { target: { value: "5" } });
    fireEvent.submit(document.getElementById("stock-form")!);
    await waitFor(() =>
      expect(useToastStore.getState().toasts.map((t) => t.message)).toContain(
        'ID "STK-001" sudah dipakai oleh stok "BR-1". Pakai ID berbeda.',
      ),
    );
    expect(mocks.upsert).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();

    fireEvent.change(field("id"), { target: { value: "STK-NEW" } });
    fireEvent.submit(document.getElementById("stock-form")!);
    await waitFor(() => expect(mocks.upsert).toHaveBeenCalledTimes(1));
    expect(mocks.upsert.mock.calls[0]).toMatchObject([
      { id: "STK-NEW", remainingQuantity: 5, receivedAt: new Date(2026, 4, 8), unit: "butir" },
    ]);
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(localStorage.getItem(DRAFT_KEY)).toBeNull();
  });
});

import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { stockKeys, type NewIngredientStock } from "../model/types";
import {
  deleteStock,
  listStocksWithRefs,
  listStocksWithRefsByIds,
  recallStockByBatchNumber,
  upsertStock,
} from "./repository";

const STOCK_CHANGES = [stockKeys.all] as const;

/** The one list that every stock screen, alert and report shares. */
export function useStocksWithRefs() {
  return useQuery({ queryKey: stockKeys.withRefs(), queryFn: () => listStocksWithRefs() });
}

/** A few lots by id with their references (sorted, no repeats, for one cache entry per set). */
export function useStocksWithRefsByIds(ids: readonly string[]) {
  const key = [...new Set(ids)].sort();
  return useQuery({
    queryKey: stockKeys.withRefsByIds(key),
    queryFn: () => listStocksWithRefsByIds(key),
    enabled: key.length > 0,
  });
}

export function useUpsertStock() {
  return useInvalidatingMutation((input: NewIngredientStock) => upsertStock(input), STOCK_CHANGES);
}

export function useDeleteStock() {
  return useInvalidatingMutation((id: string) => deleteStock(id), STOCK_CHANGES);
}

export function useRecallStockByBatchNumber() {
  return useInvalidatingMutation(
    ({ batchNumber, reason }: { batchNumber: string; reason: string }) => recallStockByBatchNumber(batchNumber, reason),
    STOCK_CHANGES,
  );
}

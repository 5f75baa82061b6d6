import { useMemo } from "react";
import { useDistributions } from "@/entities/distribution";
import { useIncidents } from "@/entities/incident";
import { useStocksWithRefs } from "@/entities/ingredient-stock";
import { useBatches } from "@/entities/production-batch";
import { bellCount, type NotifCount } from "./model";

const EMPTY: never[] = [];

/** The bell's counts, recomputed against the clock whenever one of the four lists changes. */
export function useNotifCount(): NotifCount {
  const batches = useBatches().data ?? EMPTY;
  const distributions = useDistributions().data ?? EMPTY;
  const incidents = useIncidents().data ?? EMPTY;
  const stocks = useStocksWithRefs().data ?? EMPTY;
  return useMemo(
    () => bellCount({ batches, distributions, incidents, stocks }, new Date()),
    [batches, distributions, incidents, stocks],
  );
}

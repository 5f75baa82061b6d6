import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { ProductionBatch } from "@/entities/production-batch";
import type { Distribution } from "@/entities/distribution";
import type { SampleBank } from "@/entities/sample-bank";
import type { Incident } from "@/entities/incident";
import { ROUTES, type RoutePath } from "@/shared/constants/routes";
import { formatDateLong } from "@/shared/lib/format";
import type { PillTone } from "@/shared/ui";

export type TraceKind = "stock" | "batch" | "distribution" | "sample" | "incident";

export interface TraceKindInfo {
  label: string;
  tone: PillTone;
  to: RoutePath;
}

/** In the order the kinds are searched and listed. */
export const TRACE_KINDS: Readonly<Record<TraceKind, TraceKindInfo>> = {
  stock: { label: "Stok Bahan", tone: "amber", to: ROUTES.inventory },
  batch: { label: "Batch Produksi", tone: "green", to: ROUTES.production },
  distribution: { label: "Distribusi", tone: "blue", to: ROUTES.distribution },
  sample: { label: "Bank Sampel", tone: "gray", to: ROUTES.sampleBank },
  incident: { label: "Insiden", tone: "red", to: ROUTES.traceability },
};

export const MIN_QUERY_LENGTH = 2;
export const MAX_HITS = 30;
const DESCRIPTION_CHARS = 60;
const MISSING = "—";

export interface TraceRecords {
  stocks: readonly StockWithRefs[];
  batches: readonly ProductionBatch[];
  distributions: readonly Distribution[];
  samples: readonly SampleBank[];
  incidents: readonly Incident[];
}

type Entry =
  | { kind: "stock"; text: string; record: StockWithRefs }
  | { kind: "batch"; text: string; record: ProductionBatch }
  | { kind: "distribution"; text: string; record: Distribution }
  | { kind: "sample"; text: string; record: SampleBank }
  | { kind: "incident"; text: string; record: Incident };

/** The records with their lower-case search texts, built once per change of the records. */
export type TraceIndex = readonly Entry[];

export interface TraceHit {
  kind: TraceKind;
  /** Unique among the hits. */
  key: string;
  title: string;
  subtitle: string;
}

// The listed fields joined by blanks, absent ones empty (plain concatenation: this runs for
// every record whenever the records change).
type Field = string | null | undefined;
const join2 = (a: Field, b: Field) => `${a ?? ""} ${b ?? ""}`.toLowerCase();
const join3 = (a: Field, b: Field, c: Field) => `${a ?? ""} ${b ?? ""} ${c ?? ""}`.toLowerCase();

export function buildTraceIndex(records: TraceRecords): TraceIndex {
  const entries: Entry[] = [];
  for (const r of records.stocks) {
    entries.push({ kind: "stock", record: r, text: join3(r.stock.batchNumber, r.ingredient?.name, r.supplier?.name) });
  }
  for (const b of records.batches) entries.push({ kind: "batch", record: b, text: join2(b.batchNumber, b.recipeId) });
  for (const d of records.distributions) {
    entries.push({ kind: "distribution", record: d, text: join3(d.distributionNumber, d.schoolId, d.driverId) });
  }
  for (const s of records.samples) entries.push({ kind: "sample", record: s, text: join2(s.sampleNumber, s.batchId) });
  for (const i of records.incidents)
    entries.push({ kind: "incident", record: i, text: join2(i.incidentNumber, i.description) });
  return entries;
}

function hitOf(entry: Entry): TraceHit {
  switch (entry.kind) {
    case "stock": {
      const { stock, ingredient, supplier } = entry.record;
      return {
        kind: "stock",
        key: `stock:${stock.id}`,
        title: `${stock.batchNumber} · ${ingredient?.name ?? MISSING}`,
        subtitle: `${stock.remainingQuantity} ${stock.unit} · supplier ${supplier?.name ?? MISSING} · diterima ${formatDateLong(stock.receivedAt)}`,
      };
    }
    case "batch": {
      const b = entry.record;
      return {
        kind: "batch",
        key: `batch:${b.id}`,
        title: b.batchNumber,
        subtitle: `${b.actualPortions ?? b.plannedPortions} porsi · status ${b.status}`,
      };
    }
    case "distribution": {
      const d = entry.record;
      return {
        kind: "distribution",
        key: `distribution:${d.id}`,
        title: d.distributionNumber,
        subtitle: `${d.portionsSent} porsi · status ${d.status} · ${formatDateLong(d.scheduledArrival)}`,
      };
    }
    case "sample": {
      const s = entry.record;
      return {
        kind: "sample",
        key: `sample:${s.id}`,
        title: s.sampleNumber,
        subtitle: `Status ${s.status} · expires ${formatDateLong(s.expiresAt)}`,
      };
    }
    case "incident": {
      const i = entry.record;
      // By characters, so a cut never splits an emoji or another surrogate pair.
      const head = Array.from(i.description ?? "")
        .slice(0, DESCRIPTION_CHARS)
        .join("");
      return {
        kind: "incident",
        key: `incident:${i.id}`,
        title: i.incidentNumber,
        subtitle: `${[i.severity, i.status, head].join(" · ")}…`,
      };
    }
  }
}

/** The first hits for the typed text; the scan stops once the list is full. */
export function searchTraceIndex(index: TraceIndex, typed: string): TraceHit[] {
  const q = typed.trim().toLowerCase();
  if (q.length < MIN_QUERY_LENGTH) return [];
  const hits: TraceHit[] = [];
  for (const entry of index) {
    if (!entry.text.includes(q)) continue;
    hits.push(hitOf(entry));
    if (hits.length === MAX_HITS) break;
  }
  return hits;
}

export type TraceSearchView = { kind: "prompt" } | { kind: "none"; typed: string } | { kind: "hits"; hits: TraceHit[] };

/** What the dialog shows: the prompt is decided on the typed length, blanks included. */
export function traceSearchView(typed: string, hits: TraceHit[]): TraceSearchView {
  if (typed.length < MIN_QUERY_LENGTH) return { kind: "prompt" };
  if (hits.length === 0) return { kind: "none", typed };
  return { kind: "hits", hits };
}

// Measures, in the real window, the joined stock list against the plain select of the same lots,
// where the plain read's time goes (the host's shares from its Server-Timing header, the hand-off
// to the page, the page's parse and row mapping), and the CSV import of lots through the import
// dialog's own path against one host call that upserts the same rows with json_each. The lots
// stay in the database so that bench/store.sh can time `sqlite3 -json` of the same queries.
// Hands the figures back as a downloaded file and ends the program.
import { seedIngredientsIfEmpty } from "@/entities/ingredient";
import { bulkUpsertStocks, listStocks, listStocksWithRefs, type NewIngredientStock } from "@/entities/ingredient-stock";
import { seedSuppliersIfEmpty } from "@/entities/supplier";
import { STOCK_IMPORT_CONFIG } from "@/features/bulk-import/configs";
import { validateCsv } from "@/features/bulk-import/model";
import { db, type DbAdapter, type Row, type SqlValue } from "@/shared/db";
import { buildCsvTemplate } from "@/shared/lib/csv";
import {
  columnToField,
  flagFromRow,
  instantFromRow,
  optionalInstantFromRow,
  recordToParams,
  triFlagFromRow,
  type Columns,
} from "@/shared/lib/rows";
import { stockTable } from "@/entities/ingredient-stock";

const LIST_LOTS = 10_000;
const IMPORT_LOTS = 5_000;
const RUNS = 7;

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function timed(f: () => Promise<unknown>): Promise<number> {
  const t0 = performance.now();
  await f();
  return performance.now() - t0;
}

async function alternate(a: () => Promise<unknown>, b: () => Promise<unknown>): Promise<[number[], number[]]> {
  const ta: number[] = [];
  const tb: number[] = [];
  await a();
  await b();
  for (let i = 0; i < RUNS; i++) {
    ta.push(await timed(a));
    tb.push(await timed(b));
  }
  return [ta, tb];
}

/** The adapter with every select it sends written down, to replay the same SQL elsewhere. */
function recording(seen: { sql: string; params: readonly SqlValue[] }[]): DbAdapter {
  return {
    ...db,
    select: <T extends Row = Row>(sql: string, params: readonly SqlValue[] = []) => {
      seen.push({ sql, params });
      return db.select<T>(sql, params);
    },
  };
}

// The row mapping as it was before it was worked out once per table, for comparison.
function earlierFromRowValue(kind: string, value: unknown): unknown {
  switch (kind) {
    case "instant":
      return instantFromRow(value);
    case "instant?":
      return optionalInstantFromRow(value);
    case "flag":
      return flagFromRow(value);
    case "flag?":
      return triFlagFromRow(value);
    default:
      return value === undefined ? null : value;
  }
}

function earlierRowToRecord(row: Row, columns: Columns): unknown {
  const record: Record<string, unknown> = {};
  for (const [column, spec] of Object.entries(columns)) {
    const stored = row[column];
    const fallback = typeof spec === "string" ? undefined : spec.default;
    record[columnToField(column)] = earlierFromRowValue(
      typeof spec === "string" ? spec : spec.kind,
      (stored === null || stored === undefined) && fallback !== undefined ? fallback : stored,
    );
  }
  return record;
}

interface Breakdown {
  totalMs: number;
  fetchMs: number;
  textMs: number;
  parseMs: number;
  mapMs: number;
  earlierMapMs: number;
  host: Record<string, number>;
  bytes: number;
  pushed: boolean;
}

/** One plain read taken apart: the bridge's own request, step by step. */
async function plainReadSteps(sql: string, params: readonly SqlValue[]): Promise<Breakdown> {
  const config = (window as unknown as { __SORVEL_BRIDGE_CONFIG__?: { token?: string } }).__SORVEL_BRIDGE_CONFIG__;
  const headers: Record<string, string> = { "Content-Type": "application/json" };
  if (config?.token) headers["X-Sorvel-Token"] = config.token;
  const body = JSON.stringify({ db: "sqlite:sorvel.db", query: sql, values: params });
  const t0 = performance.now();
  const res = await fetch("/__ipc/" + encodeURIComponent("plugin:sql|select"), { method: "POST", body, headers });
  const t1 = performance.now();
  // The bridge's own read: a large reply of the window's host arrives beside the answer.
  const readReply = (window as unknown as { __SORVEL_REPLY_TEXT__?: (r: Response) => Promise<string> })
    .__SORVEL_REPLY_TEXT__;
  const text = readReply ? await readReply(res) : await res.text();
  const t2 = performance.now();
  const envelope = JSON.parse(text) as { ok: boolean; value: Row[]; error?: string };
  const t3 = performance.now();
  if (!envelope.ok) throw new Error(envelope.error);
  const records = envelope.value.map(stockTable.fromRow);
  const t4 = performance.now();
  const earlier = envelope.value.map((row) => earlierRowToRecord(row, stockTable.columns));
  const t5 = performance.now();
  if (records.length !== earlier.length) throw new Error("mapping lost rows");
  const host: Record<string, number> = {};
  for (const part of (res.headers.get("Server-Timing") ?? "").split(",")) {
    const m = /^\s*(\w+);dur=([\d.]+)/.exec(part);
    if (m) host[m[1]] = Number(m[2]);
  }
  return {
    totalMs: t4 - t0,
    fetchMs: t1 - t0,
    textMs: t2 - t1,
    parseMs: t3 - t2,
    mapMs: t4 - t3,
    earlierMapMs: t5 - t4,
    host,
    bytes: text.length,
    pushed: res.headers.has("X-Sorvel-Delivered"),
  };
}

function medianBreakdown(runs: Breakdown[]): Breakdown {
  const pick = (f: (b: Breakdown) => number) => median(runs.map(f));
  const hostKeys = new Set(runs.flatMap((r) => Object.keys(r.host)));
  return {
    totalMs: pick((b) => b.totalMs),
    fetchMs: pick((b) => b.fetchMs),
    textMs: pick((b) => b.textMs),
    parseMs: pick((b) => b.parseMs),
    mapMs: pick((b) => b.mapMs),
    earlierMapMs: pick((b) => b.earlierMapMs),
    host: Object.fromEntries([...hostKeys].map((k) => [k, pick((b) => b.host[k] ?? NaN)])),
    bytes: runs[0].bytes,
    pushed: runs.every((r) => r.pushed),
  };
}

function lot(i: number, ingredientId: string, supplierId: string | null): NewIngredientStock {
  const received = new Date(2026, 4, 1 + (i % 28));
  return {
    id: `STK-BENCH-${i}`,
    ingredientId,
    supplierId,
    batchNumber: `LOT-${i % 97}`,
    purchaseOrderId: null,
    receivedAt: received,
    expiryAt: new Date(received.getTime() + 30 * 86_400_000),
    initialQuantity: 25,
    remainingQuantity: 25,
    unit: "kg",
    pricePerUnit: 13_500,
    totalCost: 337_500,
    paymentMethod: "TRANSFER",
    paymentReference: null,
    qualityCheckPassed: true,
    qcNotes: null,
    storageLocation: "Gudang A",
    receivedBy: null,
    disposedAt: null,
    disposalReason: null,
  };
}

async function run() {
  const out: Record<string, unknown> = {};
  const quiet = console.info;
  console.info = () => {};
  await seedIngredientsIfEmpty();
  await seedSuppliersIfEmpty();
  console.info = quiet;
  const ingredients = (await db.select<{ id: string }>("SELECT id FROM ingredients ORDER BY id")).map((r) => r.id);
  const suppliers = (await db.select<{ id: string }>("SELECT id FROM suppliers ORDER BY id")).map((r) => r.id);

  // 1. CSV import of 5,000 lots through the dialog's path: read and validate, then its submit.
  const names = ["Beras Putih", "daging ayam paha", "TELUR AYAM", "Tempe", "Bayam Segar", "Wortel"];
  const headers = STOCK_IMPORT_CONFIG.columns.map((c) => c.key);
  const rows = Array.from({ length: IMPORT_LOTS }, (_, i) => [
    names[i % names.length],
    `LOT-${String(i + 1).padStart(5, "0")}`,
    i % 3 === 0 ? "CV Sumber Pangan Selatan" : "",
    "2026-05-12",
    "12/06/2026",
    "1.250",
    "kg",
    "35.000",
    "TRANSFER",
    "ya",
    "Gudang A",
    "staff-rina",
  ]);
  const text = buildCsvTemplate(headers, rows);
  let imported = 0;
  const importRuns: number[] = [];
  const validateRuns: number[] = [];
  for (let r = 0; r < 3; r++) {
    await db.execute("DELETE FROM ingredient_stocks");
    const t0 = performance.now();
    const validation = validateCsv(text, STOCK_IMPORT_CONFIG);
    const t1 = performance.now();
    if (validation.invalid.length) throw new Error(validation.invalid[0].errors.join("; "));
    imported = (await STOCK_IMPORT_CONFIG.onSubmit(validation.valid.map((v) => v.value))).imported;
    importRuns.push(performance.now() - t0);
    validateRuns.push(t1 - t0);
  }
  out.importLots = imported;
  out.importMs = median(importRuns);
  out.validateMs = median(validateRuns);
  out.importedRows = (await db.select<{ n: number }>("SELECT COUNT(*) AS n FROM ingredient_stocks"))[0].n;

  // 2. The same rows in one host call with json_each.
  const columns = Object.keys(stockTable.columns);
  const now = new Date();
  const values = Array.from({ length: IMPORT_LOTS }, (_, i) =>
    recordToParams(
      { ...lot(i, ingredients[i % ingredients.length], null), createdAt: now, updatedAt: now },
      stockTable.columns,
    ),
  );
  const jsonUpsert =
    `INSERT INTO ingredient_stocks (${columns.join(", ")}) ` +
    `SELECT ${columns.map((_, i) => `value ->> ${i}`).join(", ")} FROM json_each($1) WHERE true ` +
    `ON CONFLICT(id) DO UPDATE SET ${columns
      .filter((c) => c !== "id" && c !== "created_at")
      .map((c) => `${c} = excluded.${c}`)
      .join(", ")}`;
  const jsonRuns: number[] = [];
  for (let r = 0; r < 3; r++) {
    await db.execute("DELETE FROM ingredient_stocks");
    jsonRuns.push(await timed(() => db.execute(jsonUpsert, [JSON.stringify(values)])));
  }
  out.jsonEachMs = median(jsonRuns);
  out.jsonEachRows = (await db.select<{ n: number }>("SELECT COUNT(*) AS n FROM ingredient_stocks"))[0].n;

  // 3. The joined list and the plain select of 10,000 lots, and the plain read taken apart.
  await db.execute("DELETE FROM ingredient_stocks");
  const lots = Array.from({ length: LIST_LOTS }, (_, i) =>
    lot(i, ingredients[i % ingredients.length], i % 3 === 0 ? null : suppliers[i % suppliers.length]),
  );
  out.seedLotsMs = await timed(() => bulkUpsertStocks(lots));
  const [plain, joined] = await alternate(
    () => listStocks(),
    () => listStocksWithRefs(),
  );
  out.listLots = (await listStocks()).length;
  out.plainMs = median(plain);
  out.joinedMs = median(joined);
  const plainSql: { sql: string; params: readonly SqlValue[] }[] = [];
  const joinedSql: { sql: string; params: readonly SqlValue[] }[] = [];
  await listStocks(recording(plainSql));
  await listStocksWithRefs(recording(joinedSql));
  out.plainSql = plainSql;
  out.joinedSql = joinedSql;
  const steps: Breakdown[] = [];
  for (let r = 0; r < RUNS; r++) steps.push(await plainReadSteps(plainSql[0].sql, plainSql[0].params));
  out.plainSteps = medianBreakdown(steps);
  return out;
}

async function main() {
  let out: Record<string, unknown>;
  try {
    out = await run();
  } catch (e) {
    out = { error: e instanceof Error ? e.message : String(e) };
  }
  document.getElementById("log")!.textContent = JSON.stringify(out);
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([JSON.stringify(out)], { type: "application/json" }));
  a.download = "store.json";
  a.click();
  await new Promise((r) => setTimeout(r, 1000));
  const host = (window as unknown as { __SORVEL_HOST__: { invoke: (c: string, a: unknown) => Promise<unknown> } })
    .__SORVEL_HOST__;
  await host.invoke("plugin:process|exit", { code: 0 });
}

void main();

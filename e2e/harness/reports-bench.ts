// Benchmark of the reports in the page (loaded only by bench/reports.mjs through the harness):
// a year of generated records, the monthly report and the workbook, each next to the bare
// writer producing the same rows.
import { jsPDF } from "jspdf";
import autoTable from "jspdf-autotable";
import ExcelJS from "exceljs";
import { renderMonthlyReport } from "@/features/pdf-export/lib/render";
import { buildMonthlyReport } from "@/features/pdf-export/model/periodic";
import type { MonthlyReportInput, PeriodicReport } from "@/features/pdf-export/model/types";
import { renderWorkbook } from "@/features/excel-export/writeWorkbook";
import { buildWorkbookFile } from "@/features/excel-export";
import {
  buildDataSheets,
  metadataRows,
  type ExcelExportInput,
  type SheetData,
} from "@/features/excel-export/model/sheets";
import type { ProductionBatch } from "@/entities/production-batch";
import type { Distribution } from "@/entities/distribution";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { Transaction, TxnCategory } from "@/entities/transaction";
import type { Incident } from "@/entities/incident";
import type { QcLog } from "@/entities/qc-log";
import type { Supplier } from "@/entities/supplier";

const DAY = 86_400_000;
const YEAR_START = new Date(2025, 5, 1).getTime();

/** A small deterministic random source. */
function rng(seed: number) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

export function generateYear() {
  const r = rng(42);
  const pick = <T>(xs: readonly T[]) => xs[Math.floor(r() * xs.length)];
  const suppliers = Array.from(
    { length: 30 },
    (_, i) => ({ id: `SUP-${i}`, name: `Supplier ${i % 25}`, isLocalUMKM: i % 3 !== 0 }) as Supplier,
  );
  const batches: ProductionBatch[] = [];
  const distributions: { distribution: Distribution; school: { name: string } }[] = [];
  for (let i = 0; i < 3600; i++) {
    // Busier towards the later months.
    const day = Math.floor(Math.sqrt(r()) * 365);
    const start = new Date(YEAR_START + day * DAY + 5 * 3_600_000);
    const id = `B-${i}`;
    batches.push({
      id,
      batchNumber: `BATCH-${i}`,
      dailyMenuId: "DM",
      recipeId: `R-${i % 20}`,
      scheduledStartAt: start,
      actualStartAt: start,
      actualCompletedAt: new Date(start.getTime() + 3 * 3_600_000),
      holdingTimeStart: new Date(start.getTime() + 2 * 3_600_000),
      holdingTimeDeadline: null,
      plannedPortions: 300,
      actualPortions: r() < 0.8 ? 290 : null,
      cookLeadId: null,
      cookTeam: null,
      finalTemperature: 70 + r() * 15,
      appearanceCheck: true,
      tasteCheck: null,
      notes: null,
      status: pick(["COMPLETED", "COMPLETED", "DISTRIBUTING", "SCHEDULED"] as const),
      totalIngredientCost: null,
      laborCost: null,
      utilityCost: null,
      totalCost: 3_000_000,
      costPerPortion: 10_000 + r() * 2000,
      createdAt: start,
      updatedAt: start,
    });
  }
  for (let i = 0; i < 29_000; i++) {
    const b = batches[i % batches.length];
    const at = new Date((b.scheduledStartAt as Date).getTime() + 4 * 3_600_000);
    distributions.push({
      distribution: {
        id: `D-${i}`,
        distributionNumber: `DIST-${i}`,
        batchId: b.id,
        schoolId: `S-${i % 40}`,
        scheduledDeparture: at,
        scheduledArrival: at,
        actualDeparture: at,
        actualArrival: at,
        driverId: "staff-dedi",
        vehicleNumber: "BL 1",
        thermalBoxIds: null,
        portionsSent: 300,
        portionsReceived: r() < 0.5 ? 298 : null,
        portionsRejected: 0,
        temperatureAtArrival: r() < 0.9 ? 55 + r() * 15 : null,
        packagingIntact: r() < 0.5 ? true : null,
        appearanceAcceptable: true,
        receivedByName: "Guru",
        receivedByRole: null,
        receivedBySignature: null,
        status: pick(["CONFIRMED", "DELIVERED", "ISSUE", "PLANNED"] as const),
        issueDescription: null,
        notes: null,
        createdAt: at,
        updatedAt: at,
      },
      school: { name: `Sekolah ${i % 40}` },
    });
  }
  const stocks: StockWithRefs[] = Array.from({ length: 2000 }, (_, i) => {
    const at = new Date(YEAR_START + Math.floor(r() * 365) * DAY);
    const supplier = pick(suppliers);
    return {
      stock: {
        id: `L-${i}`,
        ingredientId: "ING",
        supplierId: supplier.id,
        batchNumber: `LOT-${i}`,
        purchaseOrderId: null,
        receivedAt: at,
        expiryAt: new Date(at.getTime() + 30 * DAY),
        initialQuantity: 50,
        remainingQuantity: 20,
        unit: "kg",
        pricePerUnit: 20_000,
        totalCost: 1_000_000 + r() * 500_000,
        paymentMethod: "TRANSFER",
        paymentReference: null,
        qualityCheckPassed: true,
        qcNotes: null,
        storageLocation: "Gudang",
        receivedBy: null,
        status: "AVAILABLE",
        disposedAt: null,
        disposalReason: null,
        createdAt: at,
        updatedAt: at,
      },
      supplier,
    };
  });
  const categories: TxnCategory[] = ["PEMBELIAN_BAHAN", "GAJI", "UTILITAS", "TRANSPORTASI", "KEMASAN", "SUBSIDI_BGN"];
  const transactions: Transaction[] = Array.from({ length: 12_000 }, (_, i) => {
    const at = new Date(YEAR_START + Math.floor(r() * 365) * DAY);
    const category = pick(categories);
    return {
      id: `T-${i}`,
      transactionNumber: `TXN-${i}`,
      date: at,
      type: category === "SUBSIDI_BGN" ? "INCOME" : "EXPENSE",
      category,
      subCategory: null,
      amount: Math.round(r() * 5_000_000),
      description: `Transaksi ${i}`,
      paymentMethod: pick(["CASH", "TRANSFER", "QRIS", "EWALLET"] as const),
      paymentReference: null,
      supplierId: pick(suppliers).id,
      staffId: null,
      stockId: null,
      receiptUrl: null,
      recordedBy: null,
      notes: null,
      createdAt: at,
    };
  });
  const qcLogs: QcLog[] = Array.from({ length: 2000 }, (_, i) => {
    const at = new Date(YEAR_START + Math.floor(r() * 365) * DAY + 7 * 3_600_000);
    return {
      id: `Q-${i}`,
      date: at,
      type: "HYGIENE_KITCHEN",
      performedBy: "staff-rina",
      performedAt: at,
      checklist: "[]",
      itemsTotal: 10,
      itemsPassed: 9,
      itemsFailed: 1,
      overallPassed: r() < 0.9,
      correctiveActions: null,
      signedByName: "Rina",
      signedDigitalSignature: null,
      notes: null,
      createdAt: at,
    };
  });
  const incidents: Incident[] = Array.from({ length: 300 }, (_, i) => {
    const at = new Date(YEAR_START + Math.floor(r() * 365) * DAY);
    return {
      id: `I-${i}`,
      incidentNumber: `INC-${i}`,
      reportedAt: at,
      reportedBy: null,
      type: "KELUHAN_RASA",
      severity: pick(["LOW", "MEDIUM", "HIGH", "CRITICAL"] as const),
      affectedSchoolId: null,
      affectedStudentCount: 3,
      relatedDistributionId: null,
      relatedBatchId: null,
      description: "Keluhan",
      symptoms: null,
      rootCauseAnalysis: null,
      correctiveAction: null,
      preventiveAction: null,
      status: pick(["OPEN", "CLOSED"] as const),
      closedAt: null,
      closedBy: null,
      reportSubmittedToBgn: r() < 0.5,
      reportSubmittedAt: null,
      notes: null,
      createdAt: at,
      updatedAt: at,
    };
  });
  return { suppliers, batches, distributions, stocks, transactions, qcLogs, incidents };
}

function busiestMonth(batches: ProductionBatch[]): Date {
  const counts = new Map<string, number>();
  for (const b of batches) {
    const d = b.scheduledStartAt as Date;
    const k = `${d.getFullYear()}-${d.getMonth()}`;
    counts.set(k, (counts.get(k) ?? 0) + 1);
  }
  const [key] = [...counts.entries()].sort((a, b) => b[1] - a[1])[0];
  const [y, m] = key.split("-").map(Number);
  return new Date(y, m, 15);
}

async function timeIt<T>(f: () => Promise<T> | T): Promise<[number, T]> {
  const t0 = performance.now();
  const v = await f();
  return [performance.now() - t0, v];
}

/** Median time of `runs` alternating rounds of the two sides, so load swings hit both. */
async function medians<A, B>(runs: number, a: () => Promise<A> | A, b: () => Promise<B> | B) {
  const ta: number[] = [];
  const tb: number[] = [];
  let va: A | undefined;
  let vb: B | undefined;
  for (let i = 0; i < runs; i++) {
    const [x, ra] = await timeIt(a);
    const [y, rb] = await timeIt(b);
    ta.push(x);
    tb.push(y);
    va = ra;
    vb = rb;
  }
  const mid = (xs: number[]) => [...xs].sort((p, q) => p - q)[Math.floor(xs.length / 2)];
  return { a: mid(ta), b: mid(tb), va: va as A, vb: vb as B };
}

/** The bare writer: the same rows as plain tables, no kit, no font checks, no figures. */
function barePdf(report: PeriodicReport): ArrayBuffer {
  const doc = new jsPDF({ unit: "mm", format: "a4" });
  let y = 20;
  for (const b of report.blocks) {
    if (b.kind === "note") continue;
    autoTable(doc, b.kind === "summary" ? { startY: y, body: b.rows } : { startY: y, head: [b.head], body: b.body });
    y = (doc as unknown as { lastAutoTable: { finalY: number } }).lastAutoTable.finalY + 8;
  }
  return doc.output("arraybuffer");
}

/** exceljs writing the same cells from ready arrays. */
async function bareWorkbook(sheets: SheetData[], meta: string[][]): Promise<ArrayBuffer> {
  const wb = new ExcelJS.Workbook();
  for (const s of sheets) wb.addWorksheet(s.name).addRows(s.rows);
  wb.addWorksheet("Metadata").addRows(meta);
  // Same writer options as the product, so the ratio shows the cost of the mapping.
  return (await wb.xlsx.writeBuffer({ useStyles: false, useSharedStrings: false })) as ArrayBuffer;
}

/**
 * The longest gap between two turns of the page's event loop while `work` runs: what a user
 * would feel as a frozen window. A zero-delay message chain ticks as often as the page allows.
 */
async function longestStall(work: () => Promise<unknown>): Promise<{ ms: number; stallMs: number }> {
  let last = performance.now();
  let longest = 0;
  let running = true;
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    const t = performance.now();
    longest = Math.max(longest, t - last);
    last = t;
    if (running) channel.port2.postMessage(null);
  };
  channel.port2.postMessage(null);
  const t0 = performance.now();
  await work();
  const ms = performance.now() - t0;
  running = false;
  longest = Math.max(longest, performance.now() - last);
  channel.port1.close();
  return { ms, stallMs: longest };
}

export async function runReportsBench() {
  const [generateMs, year] = await timeIt(() => generateYear());
  const month = busiestMonth(year.batches);
  const monthly: MonthlyReportInput = {
    month,
    profile: null,
    batches: year.batches,
    distributions: year.distributions,
    qcLogs: year.qcLogs,
    samples: [],
    menus: [],
    incidents: year.incidents,
    stocks: year.stocks,
    transactions: year.transactions,
  };
  // The bare side gets the rows ready-made: its time excludes the figures.
  const rows = buildMonthlyReport(monthly);
  // Warm-up, so neither side pays for first compilation.
  renderMonthlyReport(monthly);
  barePdf(rows);
  const p = await medians(
    7,
    () => renderMonthlyReport(monthly),
    () => barePdf(rows),
  );

  const all: ExcelExportInput = {
    stocks: year.stocks,
    transactions: year.transactions,
    distributions: year.distributions,
    batches: year.batches,
    qcLogs: year.qcLogs,
    incidents: year.incidents,
  };
  const sheets = buildDataSheets(all);
  const meta = metadataRows(all, sheets.length, new Date());
  const x = await medians(
    3,
    () => renderWorkbook(all),
    () => bareWorkbook(sheets, meta),
  );
  // The screen's path (records to a worker in slices, the writer there) next to the writer on
  // the page's own thread; the first worker round pays for loading its script.
  await buildWorkbookFile(all);
  const offThread = await longestStall(() => buildWorkbookFile(all));
  const onPage = await longestStall(() => renderWorkbook(all));
  // What the machine alone gives: the longest gap of an idle page over the same time.
  const span = Math.min(offThread.ms, 20_000);
  const idle = await longestStall(() => new Promise((resolve) => setTimeout(resolve, span)));
  // And with a bare worker spinning for that time: what any worker costs the page on this machine.
  const spin = `onmessage = (e) => { const end = Date.now() + e.data; let x = 0; while (Date.now() < end) x += Math.sqrt(x + 1); postMessage(x); }`;
  const spinner = new Worker(URL.createObjectURL(new Blob([spin], { type: "text/javascript" })));
  const busy = await longestStall(
    () =>
      new Promise((resolve) => {
        spinner.onmessage = resolve;
        spinner.postMessage(span);
      }),
  );
  spinner.terminate();
  return {
    records: {
      batches: year.batches.length,
      distributions: year.distributions.length,
      lots: year.stocks.length,
      transactions: year.transactions.length,
      qcLogs: year.qcLogs.length,
      incidents: year.incidents.length,
    },
    generateMs,
    month: `${month.getFullYear()}-${String(month.getMonth() + 1).padStart(2, "0")}`,
    monthlyRows: rows.blocks.reduce(
      (s, b) => s + (b.kind === "table" ? b.body.length : b.kind === "summary" ? b.rows.length : 0),
      0,
    ),
    pdf: { ms: p.a, bytes: p.va.bytes.byteLength, bareMs: p.b, bareBytes: p.vb.byteLength },
    xlsx: { ms: x.a, bytes: x.va.bytes.byteLength, bareMs: x.b, bareBytes: x.vb.byteLength },
    stall: {
      workerMs: offThread.ms,
      workerStallMs: offThread.stallMs,
      pageMs: onPage.ms,
      pageStallMs: onPage.stallMs,
      idleMs: idle.ms,
      idleStallMs: idle.stallMs,
      busyStallMs: busy.stallMs,
    },
    cells: sheets.reduce((s, sh) => s + sh.rows.reduce((c, r) => c + r.length, 0), 0),
  };
}

#!/usr/bin/env node
// CSV import of generated stock lots (default 5,000) the way the import dialog does it: read and
// validate the text, resolve the names, then the bulk writer, a group of lots per host call.
// Runs against the loopback test server (build/host/testserver), not the desktop window: the
// same host core and SQLite layer, reached over POST /__ipc/ instead of the web view's bridge.
// Usage: node bench/import-stocks.mjs [lots]   (build the test server first)
import { performance } from "node:perf_hooks";
import { startBenchHost } from "./lib/host.mjs";

const lots = Number(process.argv[2] ?? 5_000);
const { load, host, stop } = await startBenchHost();

// The page's adapter is chosen when the storage module first loads: give it the bridge first.
globalThis.window = { __SORVEL_HOST__: { invoke: host.invoke, convertFileSrc: (p) => p } };
const { seedIngredientsIfEmpty } = await load("/src/entities/ingredient/lib/seed.ts");
const { STOCK_IMPORT_CONFIG } = await load("/src/features/bulk-import/configs.tsx");
const { validateCsv } = await load("/src/features/bulk-import/model.ts");
const { buildCsvTemplate } = await load("/src/shared/lib/csv.ts");

const ms = (t0) => `${(performance.now() - t0).toFixed(0)} ms`;
const log = console.info;
try {
  console.info = () => {};
  await seedIngredientsIfEmpty();
  console.info = log;

  const names = ["Beras Putih", "daging ayam paha", "TELUR AYAM", "Tempe", "Bayam Segar", "Wortel"];
  const headers = STOCK_IMPORT_CONFIG.columns.map((c) => c.key);
  const rows = Array.from({ length: lots }, (_, i) => [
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

  let t0 = performance.now();
  const validation = validateCsv(text, STOCK_IMPORT_CONFIG);
  const validateTime = ms(t0);
  if (validation.invalid.length) throw new Error(validation.invalid[0].errors.join("; "));

  t0 = performance.now();
  const { imported } = await STOCK_IMPORT_CONFIG.onSubmit(validation.valid.map((r) => r.value));
  const importTime = performance.now() - t0;

  const [{ n }] = await host.invoke("plugin:sql|select", {
    db: "sqlite:sorvel.db",
    query: "SELECT COUNT(*) AS n FROM ingredient_stocks",
    values: [],
  });
  console.log(`CSV text:            ${(Buffer.byteLength(text) / 1024).toFixed(0)} KiB, ${lots} lots`);
  console.log(`read + validate:     ${validateTime}`);
  console.log(`import (${imported} lots): ${importTime.toFixed(0)} ms (${(importTime / lots).toFixed(2)} ms per lot)`);
  console.log(`lots in the table:   ${n}`);
  console.log(`goal < 5000 ms:      ${importTime < 5000 ? "met" : "NOT met"} (test server, not the window)`);
} finally {
  console.info = log;
  await stop();
}

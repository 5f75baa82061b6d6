#!/usr/bin/env node
// Backup export and restore of 100,000 generated rows spread over the 20 tables, through the
// real host's SQL commands. Runs against the loopback test server (build/host/testserver),
// not the desktop window: the same host core and SQLite layer, reached over POST /__ipc/.
// Usage: node bench/backup.mjs [rows]   (build the test server first)
import { performance } from "node:perf_hooks";
import { startBenchHost } from "./lib/host.mjs";

const rows = Number(process.argv[2] ?? 100_000);
const { load, host, stop } = await startBenchHost();
const { createSqliteAdapter } = await load("/src/shared/db/sqlite-adapter.ts");
const { generateBackupOf } = await load("/src/test-support/backup-fixtures.ts");
const backup = await load("/src/features/backup/lib/backup.ts");

const ms = (t0) => `${(performance.now() - t0).toFixed(0)} ms`;
try {
  const sql = createSqliteAdapter(() => ({ invoke: host.invoke, convertFileSrc: (p) => p }));
  await sql.init();
  await backup.restoreBackup(generateBackupOf(rows), sql);

  let t0 = performance.now();
  const file = await backup.exportBackup("0.4.0", sql);
  const exportTime = ms(t0);
  t0 = performance.now();
  const indented = JSON.stringify(file, null, 2);
  const serialiseTime = ms(t0);
  const compactBytes = Buffer.byteLength(JSON.stringify(file));
  const indentedBytes = Buffer.byteLength(indented);

  t0 = performance.now();
  const parsed = backup.validateBackup(JSON.parse(indented));
  if (!parsed.ok) throw new Error(parsed.message);
  const checkTime = ms(t0);
  t0 = performance.now();
  const written = await backup.restoreBackup(parsed.file, sql);
  const restoreTime = ms(t0);
  const total = backup.sumRows(written);

  console.log(`backup of ${backup.sumRows(file.counts)} rows over 20 tables (loopback test server, POST /__ipc/)`);
  console.log(`  export (20 selects, rows to file form)   ${exportTime}`);
  console.log(`  serialise, two-blank indent              ${serialiseTime}`);
  console.log(
    `  file size  ${backup.formatBytes(indentedBytes)} indented (download), ${backup.formatBytes(compactBytes)} compact (automatic)`,
  );
  console.log(`  parse + full check of the file           ${checkTime}`);
  console.log(`  restore (one transaction, ${total} rows)   ${restoreTime}`);
  if (indentedBytes > backup.MAX_BACKUP_BYTES) {
    console.log("  note: this file is above the 50 MB that the panel's file picker accepts");
  }
} finally {
  await stop();
}

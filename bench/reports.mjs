#!/usr/bin/env node
// The reports over a year of generated records, measured in the page (Chromium, the harness
// page on the loopback test server): the monthly report of the busiest month next to a bare
// jspdf-autotable document of the same rows, and the workbook of everything next to exceljs
// writing the same cells from arrays (medians of alternating rounds), and the longest stall of
// the page's thread while the workbook is built on a worker, next to building it on the page.
// Build first: bash scripts/build.sh && npm run build:harness
import { fixClock, launchBrowser } from "../e2e/lib/browser.mjs";
import { openView, startHarnessServer } from "../e2e/lib/harness.mjs";

const server = await startHarnessServer();
const browser = await launchBrowser();
try {
  await fixClock(browser.context);
  const page = await browser.context.newPage();
  await openView(page, server, "reports");
  const r = await page.evaluate(() => window.__runReportsBench(), undefined);
  const ms = (x) => `${x.toFixed(0)} ms`;
  const kb = (b) => `${(b / 1024).toFixed(0)} KB`;
  const ratio = (a, b) => `${(a / b).toFixed(2)}×`;
  console.log(
    `records: ${Object.entries(r.records)
      .map(([k, v]) => `${v} ${k}`)
      .join(", ")} (generated in ${ms(r.generateMs)})`,
  );
  console.log(`monthly report of ${r.month} (${r.monthlyRows} table rows)`);
  console.log(`  report       ${ms(r.pdf.ms).padStart(8)}  ${kb(r.pdf.bytes)}`);
  console.log(`  bare tables  ${ms(r.pdf.bareMs).padStart(8)}  ${kb(r.pdf.bareBytes)}`);
  console.log(`  ratio        ${ratio(r.pdf.ms, r.pdf.bareMs)} (goal ≤ 1.5×, each under 5 s)`);
  console.log(`workbook of everything (${r.cells} cells)`);
  console.log(`  workbook     ${ms(r.xlsx.ms).padStart(8)}  ${kb(r.xlsx.bytes)}`);
  console.log(`  bare exceljs ${ms(r.xlsx.bareMs).padStart(8)}  ${kb(r.xlsx.bareBytes)}`);
  console.log(`  ratio        ${ratio(r.xlsx.ms, r.xlsx.bareMs)} (goal ≤ 1.3×, each under 5 s)`);
  console.log(`longest main-thread stall while the workbook is built`);
  console.log(
    `  on a worker  ${ms(r.stall.workerStallMs).padStart(8)}  (whole build ${ms(r.stall.workerMs)}; goal < 50 ms)`,
  );
  console.log(`  on the page  ${ms(r.stall.pageStallMs).padStart(8)}  (whole build ${ms(r.stall.pageMs)})`);
  console.log(
    `  idle page    ${ms(r.stall.idleStallMs).padStart(8)}  (over ${ms(r.stall.idleMs)}: what the machine's load alone gives)`,
  );
  console.log(
    `  bare worker  ${ms(r.stall.busyStallMs).padStart(8)}  (a worker spinning as long: what any worker costs here)`,
  );
} finally {
  await browser.close();
  await server.stop();
}

#!/usr/bin/env node
// The ten compliance checks over a year of generated records (about 3,600 batches, 29,000
// deliveries, 2,000 lots, 12,000 transactions, 2,000 QC logs, 300 incidents, 1,000 samples,
// 700 menus and 2,000 photos), measured in the page (Chromium, the harness page on the loopback
// test server) next to one plain pass over the same arrays (medians of alternating rounds).
// Goal: under 30 ms per recompute. Build first: bash scripts/build.sh && npm run build:harness
import { launchBrowser } from "../e2e/lib/browser.mjs";
import { openView, startHarnessServer } from "../e2e/lib/harness.mjs";

const server = await startHarnessServer();
const browser = await launchBrowser();
try {
  // No pinned clock: the records carry their own dates and the checks get their moment as an
  // argument, while the timings need the page's real performance clock.
  const page = await browser.context.newPage();
  await openView(page, server, "reports");
  const r = await page.evaluate(() => window.__runComplianceBench(), undefined);
  const ms = (x) => `${x.toFixed(1)} ms`;
  console.log(
    `records: ${Object.entries(r.records)
      .map(([k, v]) => `${v} ${k}`)
      .join(", ")} (generated in ${ms(r.generateMs)})`,
  );
  console.log(
    `  ten checks   ${ms(r.checksMs).padStart(9)}  (slowest round ${ms(r.checksMaxMs)}; ${r.passing}/10 pass)`,
  );
  console.log(`  plain pass   ${ms(r.plainMs).padStart(9)}`);
  console.log(`  ratio        ${(r.checksMs / r.plainMs).toFixed(1)}× (goal: checks under 30 ms)`);
  for (const line of r.lines) console.log(`    ${line}`);
} finally {
  await browser.close();
  await server.stop();
}

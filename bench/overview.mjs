#!/usr/bin/env node
// The dashboard's and the trends' figures over a year of generated records (about 3,600
// batches, 29,000 deliveries, 2,000 lots, 12,000 transactions, 2,000 QC logs, 1,000 samples),
// measured in the page (Chromium, the harness page on the loopback test server) next to one
// plain pass over the same arrays (medians of 21 rounds). Goal: each screen's full recompute
// under 20 ms. Build first: bash scripts/build.sh && npm run build:harness
import { launchBrowser } from "../e2e/lib/browser.mjs";
import { openView, startHarnessServer } from "../e2e/lib/harness.mjs";

const server = await startHarnessServer();
const browser = await launchBrowser();
try {
  // No pinned clock: the figures get their moment as an argument, the timings need the real clock.
  const page = await browser.context.newPage();
  await openView(page, server, "reports");
  const r = await page.evaluate(() => window.__runOverviewBench(), undefined);
  const ms = (x) => `${x.toFixed(1)} ms`;
  console.log(
    `records: ${Object.entries(r.records)
      .map(([k, v]) => `${v} ${k}`)
      .join(", ")} (generated in ${ms(r.generateMs)})`,
  );
  console.log(`  dashboard    ${ms(r.dashboard.median).padStart(9)}  (slowest round ${ms(r.dashboard.max)})`);
  console.log(`  plain pass   ${ms(r.dashboardPlain.median).padStart(9)}`);
  console.log(`  trends       ${ms(r.insights.median).padStart(9)}  (slowest round ${ms(r.insights.max)})`);
  console.log(`  plain pass   ${ms(r.insightsPlain.median).padStart(9)}`);
  console.log(`  goal: each full recompute under 20 ms; dashboard score ${r.score}`);
  for (const line of r.status) console.log(`    ${line}`);
} finally {
  await browser.close();
  await server.stop();
}

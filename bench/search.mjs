#!/usr/bin/env node
// The traceability search of the quick tools over 10,000 lots, 10,000 batches, 30,000
// deliveries, 5,000 samples and 2,000 incidents, measured in the page (Chromium, the harness
// page on the loopback test server): the time of each keystroke of a typed query (the search
// runs on every change of the text), next to one bare `includes` pass over prebuilt texts of
// the same records. Goal: under 16 ms per keystroke (one frame).
// Build first: bash scripts/build.sh && npm run build:harness
import { launchBrowser } from "../e2e/lib/browser.mjs";
import { openView, startHarnessServer } from "../e2e/lib/harness.mjs";

const server = await startHarnessServer();
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  await openView(page, server, "modal");
  const r = await page.evaluate(() => window.__runSearchBench(), undefined);
  const ms = (x) => `${x.toFixed(2)} ms`;
  console.log(`records: ${r.records}; search texts built once per change of the records in ${ms(r.indexMs)}`);
  for (const q of r.perQuery) {
    console.log(`"${q.query}" typed in ${q.keystrokes} keystrokes (${q.hits} hits at the end)`);
    console.log(
      `  per keystroke  median ${ms(q.medianMs).padStart(9)}  longest ${ms(q.maxMs).padStart(9)}  (goal < 16 ms)`,
    );
    console.log(`  bare includes  ${ms(q.bareMs).padStart(16)}  (one full pass over prebuilt texts)`);
  }
} finally {
  await browser.close();
  await server.stop();
}

// Scroll frames of the long lists in headless Chromium against the test server: seeds 10,000 lots
// and 30,000 deliveries, opens each list and scrolls its table's box a screenful per frame for
// a fixed number of frames, then reports frame times and the JS heap after a forced collection.
// A quick loop for the table's scrolling cost; bench/lists.sh is the real window.
//   node bench/lists-chromium.mjs <dist> [<dist> …]   (SORVEL_TESTSERVER as for the e2e tests)
import { launchBrowser } from "../e2e/lib/browser.mjs";
import { sqlExecute } from "../e2e/lib/harness.mjs";
import { seedLists } from "../e2e/lib/seed-year.mjs";
import { startServer } from "../e2e/lib/server.mjs";

const LOTS = 10_000;
const DELIVERIES = 30_000;
const STEPS = Number(process.env.STEPS ?? 120);
const ALL = [
  { name: "stock", path: "/inventory", rows: "tr[data-lot-id]" },
  { name: "deliveries", path: "/operations/distribution", rows: "tr[data-distribution-id]" },
  { name: "recipes", path: "/operations/recipes", rows: "table[aria-label='Daftar resep'] tbody tr[data-id]" },
];
const SCREENS = ALL.filter((s) => !process.env.SCREENS || process.env.SCREENS.split(",").includes(s.name));

async function seed(page) {
  await seedLists(
    { execute: (query, values) => sqlExecute(page, query, values) },
    { lots: LOTS, deliveries: DELIVERIES, now: Math.floor(Date.now() / 1000) },
  );
}

async function scroll(page, steps) {
  return page.evaluate(async (steps) => {
    const frame = () => new Promise((r) => requestAnimationFrame(() => r(performance.now())));
    // The list scrolls in its table's own box.
    const main = document.querySelector("main.shell-main .ui-table-box") ?? document.querySelector("main.shell-main");
    main.scrollTop = 0;
    await frame();
    await frame();
    const times = [];
    let prev = await frame();
    for (let i = 0; i < steps; i++) {
      main.scrollTop += main.clientHeight * 0.9;
      const t = await frame();
      times.push(t - prev);
      prev = t;
      if (main.scrollTop + main.clientHeight >= main.scrollHeight - 2) main.scrollTop = 0;
    }
    return times;
  }, steps);
}

const stat = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const q = (p) => s[Math.min(s.length - 1, Math.floor(p * s.length))];
  return { median: q(0.5).toFixed(1), p95: q(0.95).toFixed(1), max: s[s.length - 1].toFixed(1) };
};

for (const dist of process.argv.slice(2)) {
  const server = await startServer({ dist });
  const browser = await launchBrowser();
  try {
    const page = await browser.context.newPage();
    const cdp = await browser.context.newCDPSession(page);
    await page.goto(server.url);
    await page.waitForSelector("nav[aria-label='Menu'] a", { state: "attached", timeout: 30000 });
    await seed(page);
    for (const screen of SCREENS) {
      await page.goto(`${server.origin}${screen.path}`);
      await page.waitForSelector(screen.rows, { timeout: 60000 });
      await page.waitForTimeout(1500);
      await scroll(page, 20); // warm-up
      const times = await scroll(page, STEPS);
      await cdp.send("HeapProfiler.collectGarbage");
      const heap = await page.evaluate(() => performance.memory?.usedJSHeapSize ?? 0);
      const drawn = await page.$$eval(screen.rows, (r) => r.length);
      console.log(
        JSON.stringify({
          dist,
          screen: screen.name,
          frames: times.length,
          ...stat(times),
          heapMiB: (heap / 2 ** 20).toFixed(1),
          drawn,
        }),
      );
    }
  } finally {
    await browser.close();
    await server.stop();
  }
}

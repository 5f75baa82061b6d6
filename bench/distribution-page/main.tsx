// Measures, in the real window, 5,000 deliveries over the demo schools: the plain select of the
// rows, the list joined with its schools (each distinct school read once), and the distribution
// screen from a click in the sidebar to its table drawn with every row. The program's own
// interface runs here as usual; the figures go back as a downloaded file and the program ends.
import { createRoot } from "react-dom/client";
import { App } from "@/app/App";
import { queryClient } from "@/app/providers/query-client";
import { router } from "@/app/router";
import {
  bulkUpsertDistributions,
  listDistributions,
  listDistributionsWithSchool,
  type NewDistribution,
} from "@/entities/distribution";
import { db } from "@/shared/db";

const DELIVERIES = 5_000;
const RUNS = 7;
const SCREEN_RUNS = 3;

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const frame = () => new Promise((r) => requestAnimationFrame(() => r(undefined)));

// Where the run is, for the report when something never finishes.
let stage = "start";

function until<T>(test: () => T | null | undefined | false, ms = 120_000): Promise<T> {
  return new Promise((resolve, reject) => {
    const t0 = performance.now();
    const tick = () => {
      const v = test();
      if (v) return resolve(v);
      if (performance.now() - t0 > ms) return reject(new Error(`timed out at ${stage}`));
      setTimeout(tick, 4);
    };
    tick();
  });
}

const navLink = () => document.querySelector<HTMLAnchorElement>("nav[aria-label='Menu'] a[data-nav-id='distribution']");

async function timed(f: () => Promise<unknown>): Promise<number> {
  const t0 = performance.now();
  await f();
  return performance.now() - t0;
}

function delivery(i: number, schoolId: string, batchId: string, day: Date): NewDistribution {
  const departure = new Date(day.getTime() - (i % 400) * 86_400_000 + (i % 5) * 600_000);
  const arrived = i % 3 !== 0;
  return {
    id: `DST-BENCH-${i}`,
    distributionNumber: `DIST-BENCH-${String(i).padStart(5, "0")}`,
    batchId,
    schoolId,
    scheduledDeparture: departure,
    scheduledArrival: new Date(departure.getTime() + 3_600_000),
    actualDeparture: arrived ? departure : null,
    actualArrival: arrived ? new Date(departure.getTime() + 1_800_000) : null,
    driverId: i % 2 ? "staff-dedi" : "staff-joko",
    vehicleNumber: "BL 8124 KC",
    thermalBoxIds: null,
    portionsSent: 250 + (i % 80),
    portionsReceived: arrived ? 250 + (i % 80) : null,
    portionsRejected: 0,
    temperatureAtArrival: arrived ? 58 + (i % 7) : null,
    packagingIntact: arrived ? true : null,
    appearanceAcceptable: arrived ? true : null,
    receivedByName: arrived ? "Kepala Sekolah" : null,
    receivedByRole: arrived ? "Kepala Sekolah" : null,
    receivedBySignature: null,
    status: arrived ? "CONFIRMED" : "PLANNED",
    issueDescription: null,
    notes: null,
  };
}

async function run() {
  const out: Record<string, unknown> = {};
  // The program's own start: migrations, demo data, the first screen.
  stage = "start-up";
  await until(navLink);
  stage = "seeding";
  const schools = (await db.select<{ id: string }>("SELECT id FROM schools ORDER BY id")).map((r) => r.id);
  const [batch] = await db.select<{ id: string }>("SELECT id FROM production_batches LIMIT 1");
  const rows = Array.from({ length: DELIVERIES }, (_, i) =>
    delivery(i, schools[i % schools.length], batch.id, new Date()),
  );
  out.seedMs = await timed(() => bulkUpsertDistributions(rows));
  out.schools = schools.length;

  stage = "lists";
  // 1. The plain select (with its row mapping) against the joined list, alternating.
  const raw: number[] = [];
  const plain: number[] = [];
  const joined: number[] = [];
  await listDistributions();
  await listDistributionsWithSchool();
  for (let i = 0; i < RUNS; i++) {
    raw.push(await timed(() => db.select("SELECT * FROM distributions ORDER BY scheduled_departure DESC")));
    plain.push(await timed(() => listDistributions()));
    joined.push(await timed(() => listDistributionsWithSchool()));
  }
  out.rows = (await listDistributions()).length;
  out.rawMs = median(raw);
  out.plainMs = median(plain);
  out.joinedMs = median(joined);

  // 2. From the sidebar click to the table drawn with every row, each time with a cold cache.
  const screen: number[] = [];
  const first: number[] = [];
  for (let i = 0; i < SCREEN_RUNS; i++) {
    stage = `screen run ${i + 1}`;
    await router.navigate({ to: "/" });
    // Each screen draws its own sidebar: take the link of the one on screen now.
    const link = await until(navLink);
    queryClient.removeQueries({ queryKey: ["distribution"] });
    await new Promise((r) => setTimeout(r, 1000));
    const t0 = performance.now();
    link.click();
    // A screenful first (the first 20 rows), then every row.
    await until(() => document.querySelectorAll("tr[data-distribution-id]").length >= 20);
    await frame();
    first.push(performance.now() - t0);
    await until(() => document.querySelectorAll("tr[data-distribution-id]").length >= (out.rows as number));
    await frame();
    await frame();
    screen.push(performance.now() - t0);
  }
  out.firstMs = first;
  out.screenMs = screen;
  return out;
}

async function main() {
  let out: Record<string, unknown>;
  const watchdog = new Promise<never>((_, reject) =>
    setTimeout(() => reject(new Error(`no end after 5 minutes, at ${stage}`)), 300_000),
  );
  try {
    out = await Promise.race([run(), watchdog]);
  } catch (e) {
    out = { error: e instanceof Error ? e.message : String(e) };
  }
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([JSON.stringify(out)], { type: "application/json" }));
  a.download = "distribution.json";
  a.click();
  await new Promise((r) => setTimeout(r, 1000));
  const host = (window as unknown as { __SORVEL_HOST__: { invoke: (c: string, a: unknown) => Promise<unknown> } })
    .__SORVEL_HOST__;
  await host.invoke("plugin:process|exit", { code: 0 });
}

createRoot(document.getElementById("root")!).render(<App />);
void main();

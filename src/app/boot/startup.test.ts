import { describe, expect, it, vi } from "vitest";
import { runStartup, startBackgroundWork, type StartupSteps } from "./startup";
import { SEEDS } from "./steps";

function harness(overrides: Partial<StartupSteps> & { failSeeds?: string[] } = {}) {
  const order: string[] = [];
  const log = { info: vi.fn(), warn: vi.fn(), error: vi.fn() };
  const steps: StartupSteps = {
    db: { init: async () => void order.push("init") },
    initPhotoStorage: async () => void order.push("photos"),
    isSeedSkipped: () => false,
    seeds: SEEDS.map((s) => ({
      name: s.name,
      run: async () => {
        order.push(s.name);
        if (overrides.failSeeds?.includes(s.name)) throw new Error(`${s.name} broke`);
      },
    })),
    ...overrides,
  };
  return { steps, order, log };
}

describe("start-up", () => {
  it("opens, prepares photos and seeds the twelve kinds in order", async () => {
    const { steps, order, log } = harness();
    await runStartup(steps, log);
    expect(order).toEqual([
      "init",
      "photos",
      "sppg",
      "schools",
      "suppliers",
      "ingredients",
      "recipes",
      "stocks",
      "menus",
      "staff",
      "batches",
      "distributions",
      "samples",
      "transactions",
    ]);
    expect(log.error).not.toHaveBeenCalled();
  });

  it("skips seeding when the user chose to start empty", async () => {
    const { steps, order, log } = harness({ isSeedSkipped: () => true });
    await runStartup(steps, log);
    expect(order).toEqual(["init", "photos"]);
    expect(log.info).toHaveBeenCalledWith("[bootstrap] seed skipped (user opted out via Hapus Semua Data)");
  });

  it("goes on after a failed seed or photo step", async () => {
    const photoError = new Error("no folder");
    const { steps, order, log } = harness({
      failSeeds: ["schools"],
      initPhotoStorage: async () => {
        throw photoError;
      },
    });
    await runStartup(steps, log);
    expect(order).toContain("suppliers");
    expect(order.at(-1)).toBe("transactions");
    expect(log.warn).toHaveBeenCalledWith("[bootstrap] photo-storage init failed (non-fatal):", photoError);
    expect(log.warn).toHaveBeenCalledWith("[bootstrap] seed schools failed (non-fatal):", expect.any(Error));
  });

  it("runs only the steps whose table the one count read found empty, passing that count", async () => {
    const ran: [string, number | undefined][] = [];
    const { steps, log } = harness({
      seeds: SEEDS.map((s) => ({ name: s.name, run: async (n?: number) => void ran.push([s.name, n]) })),
      seedCounts: async () => ({ ...Object.fromEntries(SEEDS.map((s) => [s.name, 3])), schools: 0, transactions: 0 }),
    });
    await runStartup(steps, log);
    expect(ran).toEqual([
      ["schools", 0],
      ["transactions", 0],
    ]);
  });

  it("fetches the code of every empty table's set before the first one is written", async () => {
    const events: string[] = [];
    const { steps, log } = harness({
      seeds: SEEDS.map((s) => ({
        name: s.name,
        run: async () => void events.push(`run ${s.name}`),
        load: async () => void events.push(`load ${s.name}`),
      })),
      seedCounts: async () => ({ ...Object.fromEntries(SEEDS.map((s) => [s.name, 0])), staff: 4 }),
    });
    await runStartup(steps, log);
    const loads = events.filter((e) => e.startsWith("load"));
    expect(loads).toHaveLength(11);
    expect(loads).not.toContain("load staff");
    expect(events.indexOf("run sppg")).toBeGreaterThan(events.indexOf("load transactions"));
  });

  it("leaves each step to count its own table when the count read fails", async () => {
    const failure = new Error("no such table: sample_banks");
    const { steps, order, log } = harness({
      seedCounts: async () => {
        throw failure;
      },
    });
    await runStartup(steps, log);
    expect(order).toHaveLength(14);
    expect(log.warn).toHaveBeenCalledWith("[bootstrap] seed counts failed (non-fatal):", failure);
  });

  it("fails when the store cannot be opened, running nothing after it", async () => {
    const openError = new Error("SQL plugin gagal load sqlite:sorvel.db — boom");
    const { steps, order, log } = harness({
      db: {
        init: async () => {
          throw openError;
        },
      },
    });
    await expect(runStartup(steps, log)).rejects.toBe(openError);
    expect(order).toEqual([]);
    expect(log.error).toHaveBeenCalledWith("[bootstrap] failed:", openError);
  });

  it("starts sync before backup and survives a failing starter", async () => {
    const order: string[] = [];
    const log = { info: vi.fn(), warn: vi.fn(), error: vi.fn() };
    startBackgroundWork(
      {
        startAutoSync: () => {
          order.push("sync");
          throw new Error("x");
        },
        startAutoBackup: () => void order.push("backup"),
      },
      log,
    );
    expect(order).toEqual(["sync", "backup"]);
    expect(log.error).toHaveBeenCalledTimes(1);
  });
});

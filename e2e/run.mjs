// Runs the end-to-end tests with node's own test runner, several files at a time
// (each file starts its own test server, data folder and browser, so they never share state).
import { spawnSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { availableParallelism } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const testsDir = path.join(path.dirname(fileURLToPath(import.meta.url)), "tests");
const only = process.argv.slice(2);
const files = readdirSync(testsDir)
  .filter((f) => f.endsWith(".test.mjs"))
  .filter((f) => only.length === 0 || only.some((o) => f.includes(o)))
  .sort()
  .map((f) => path.join(testsDir, f));
if (files.length === 0) {
  console.error("no end-to-end tests matched");
  process.exit(1);
}
const concurrency = Number(process.env.SORVEL_E2E_JOBS) || Math.max(2, Math.min(6, availableParallelism()));
// One budget for every test, set here instead of per test: a stuck test fails within it. Node
// holds each file to it as a whole too, and the slowest file took nearly five minutes on two busy
// cores, so it is three times that. Each wait inside a test has a budget of its own (WAIT_MS in
// lib/browser.mjs), which a stuck wait meets first.
const TEST_TIMEOUT_MS = 900_000;
const result = spawnSync(
  process.execPath,
  ["--test", `--test-concurrency=${concurrency}`, `--test-timeout=${TEST_TIMEOUT_MS}`, ...files],
  {
    stdio: "inherit",
  },
);
process.exit(result.status ?? 1);

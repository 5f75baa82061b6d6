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
const result = spawnSync(process.execPath, ["--test", `--test-concurrency=${concurrency}`, ...files], {
  stdio: "inherit",
});
process.exit(result.status ?? 1);

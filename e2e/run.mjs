// Runs the end-to-end tests with node's own test runner, one file at a time
// (each file starts its own test server and browser).
import { spawnSync } from "node:child_process";
import { readdirSync } from "node:fs";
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
const result = spawnSync(process.execPath, ["--test", "--test-concurrency=1", ...files], {
  stdio: "inherit",
});
process.exit(result.status ?? 1);

#!/usr/bin/env node
// The incident trace in the real window: runs bench/trace.sh (builds the measuring page and a
// separate build of the program, then measures under Xvfb). bench/trace-loopback.mjs measures
// the same reads against the loopback test server without building the program.
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";

const script = fileURLToPath(new URL("./trace.sh", import.meta.url));
process.exit(spawnSync("bash", [script], { stdio: "inherit" }).status ?? 1);

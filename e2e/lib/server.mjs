// Starts the loopback test server with a fresh data folder and stops it again.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

export const serverBinary =
  process.env.SORVEL_TESTSERVER ??
  fileURLToPath(new URL("../../build/host/testserver/sorvel-testserver", import.meta.url));

/** The test-only page of e2e/harness, built by `npm run build:harness`. */
export const harnessDist = fileURLToPath(new URL("../../build/e2e-harness", import.meta.url));

// The identifier's folder under XDG_DATA_HOME, where the database lives.
export const appIdentifier = "id.sorvel.dashboard";

/**
 * `dist` names a page folder the server serves instead of the embedded interface
 * (SORVEL_TESTSERVER_DIST); without it the child never inherits one. SORVEL_E2E_DIST=dist
 * runs the product's tests on a fresh `npm run build` without building the host again.
 * @returns {Promise<{url: string, origin: string, token: string, dataHome: string,
 *   appData: string, stderr: () => string, exited: Promise<{code: number|null, signal: string|null}>,
 *   stop: () => Promise<{code: number|null, signal: string|null}>}>}
 */
export async function startServer({ startTimeoutMs = 15000, dist = process.env.SORVEL_E2E_DIST } = {}) {
  if (!existsSync(serverBinary)) {
    throw new Error(
      `test server not found at ${serverBinary}: build it (cmake --build build/host) ` + "or set SORVEL_TESTSERVER",
    );
  }
  if (dist !== undefined && !existsSync(path.join(dist, "index.html"))) {
    throw new Error(`no page folder at ${dist}: run npm run build:harness`);
  }
  const dataHome = mkdtempSync(path.join(tmpdir(), "sorvel-e2e-data-"));
  const env = { ...process.env, XDG_DATA_HOME: dataHome };
  // Only the files that ask for a page folder get one.
  if (dist !== undefined) env.SORVEL_TESTSERVER_DIST = dist;
  else delete env.SORVEL_TESTSERVER_DIST;
  const child = spawn(serverBinary, [], {
    env,
    stdio: ["ignore", "pipe", "pipe"],
  });
  let errText = "";
  child.stderr.setEncoding("utf8");
  child.stderr.on("data", (chunk) => {
    errText += chunk;
  });
  const exited = new Promise((resolve) => {
    child.on("exit", (code, signal) => resolve({ code, signal }));
  });

  const firstLine = await new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout });
    const timer = setTimeout(() => {
      child.kill("SIGKILL");
      reject(new Error(`test server printed no address within ${startTimeoutMs} ms\n${errText}`));
    }, startTimeoutMs);
    lines.once("line", (line) => {
      clearTimeout(timer);
      resolve(line);
    });
    child.once("error", (err) => {
      clearTimeout(timer);
      reject(err);
    });
    exited.then(({ code, signal }) => {
      clearTimeout(timer);
      reject(new Error(`test server ended before printing its address (${code ?? signal})\n${errText}`));
    });
  });

  const url = new URL(firstLine.trim());
  const token = url.searchParams.get("sorvel_token");
  if (url.hostname !== "127.0.0.1" || !token) {
    child.kill("SIGKILL");
    throw new Error(`unexpected first line from the test server: ${firstLine}`);
  }

  let stopped = null;
  async function stop({ keepData = false, timeoutMs = 10000 } = {}) {
    if (!stopped) {
      stopped = (async () => {
        if (child.exitCode === null && child.signalCode === null) child.kill("SIGTERM");
        const timer = setTimeout(() => child.kill("SIGKILL"), timeoutMs);
        const result = await exited;
        clearTimeout(timer);
        if (!keepData) rmSync(dataHome, { recursive: true, force: true });
        return result;
      })();
    }
    return stopped;
  }

  return {
    url: url.href,
    origin: url.origin,
    token,
    dataHome,
    appData: path.join(dataHome, appIdentifier),
    stderr: () => errText,
    exited,
    stop,
  };
}

/** Sends one host command the way the page's bridge does. */
export async function postCommand(server, command, args = {}, { headers = {}, token = server.token } = {}) {
  const h = { "Content-Type": "application/json", ...headers };
  if (token !== null) h["X-Sorvel-Token"] = token;
  const res = await fetch(`${server.origin}/__ipc/${encodeURIComponent(command)}`, {
    method: "POST",
    headers: h,
    body: typeof args === "string" ? args : JSON.stringify(args),
  });
  const text = await res.text();
  let envelope = null;
  try {
    envelope = JSON.parse(text);
  } catch {
    // a refusal before the router answers is plain text
  }
  return { status: res.status, text, envelope, headers: res.headers };
}

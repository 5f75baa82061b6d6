// Test-only: runs the real host (the loopback test server) and gives the tests a
// bridge object that speaks to it, so repositories run against the real schema.
import { spawn, type ChildProcess } from "node:child_process";
import { mkdtempSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { createInterface } from "node:readline";

export interface RealHost {
  url: string;
  token: string;
  dataHome: string;
  /** Like the page bridge: a byte array goes as the raw body with the given headers. */
  invoke: (cmd: string, args?: unknown, options?: { headers?: Record<string, string> }) => Promise<unknown>;
  stop: () => Promise<void>;
}

export function testServerPath(): string {
  return process.env.SORVEL_TESTSERVER ?? resolve(__dirname, "../../build/host/testserver/sorvel-testserver");
}

export function realHostAvailable(): boolean {
  return existsSync(testServerPath());
}

export async function startRealHost(): Promise<RealHost> {
  const dataHome = mkdtempSync(join(tmpdir(), "sorvel-vitest-"));
  const child: ChildProcess = spawn(testServerPath(), [], {
    env: { ...process.env, XDG_DATA_HOME: dataHome, TZ: "Asia/Jakarta" },
    stdio: ["ignore", "pipe", "inherit"],
  });
  const first = await new Promise<string>((ok, fail) => {
    const rl = createInterface({ input: child.stdout! });
    rl.once("line", (line) => ok(line.trim()));
    child.once("exit", (code) => fail(new Error(`test server ended early (${code})`)));
  });
  const address = new URL(first);
  const token = address.searchParams.get("sorvel_token") ?? "";
  const base = `${address.protocol}//${address.host}`;

  async function invoke(
    cmd: string,
    args: unknown = {},
    options: { headers?: Record<string, string> } = {},
  ): Promise<unknown> {
    const raw = args instanceof ArrayBuffer || ArrayBuffer.isView(args);
    const res = await fetch(`${base}/__ipc/${encodeURIComponent(cmd)}`, {
      method: "POST",
      headers: {
        "Content-Type": raw ? "application/octet-stream" : "application/json",
        ...(raw ? options.headers : {}),
        "X-Sorvel-Token": token,
      },
      body: raw ? (args as BodyInit) : JSON.stringify(args),
    });
    const envelope = (await res.json()) as { ok: boolean; value?: unknown; error?: string };
    if (envelope.ok) return envelope.value ?? null;
    // The host refuses with a plain text, as the page's bridge does.
    throw envelope.error;
  }

  async function stop() {
    if (child.exitCode === null) {
      const ended = new Promise((r) => child.once("exit", r));
      child.kill("SIGTERM");
      await ended;
    }
    rmSync(dataHome, { recursive: true, force: true });
  }

  return { url: first, token, dataHome, invoke, stop };
}

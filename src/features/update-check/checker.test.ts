import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { HostBridge } from "@/shared/db";
import { createUpdateChecker, type CheckerDeps } from "./checker";
import {
  CHECK_INTERVAL_MS,
  INITIAL_DELAY_MS,
  applyUpdaterEvent,
  progressPercent,
  progressText,
  type UpdaterEvent,
} from "./model";

interface FakeHost {
  bridge: HostBridge;
  calls: Array<{ cmd: string; args: unknown }>;
  checkReplies: Array<unknown>;
  installEvents: UpdaterEvent[];
  installResult: () => Promise<unknown>;
}

function fakeHost(): FakeHost {
  const host: FakeHost = {
    calls: [],
    checkReplies: [],
    installEvents: [],
    installResult: () => Promise.resolve(null),
    bridge: undefined as unknown as HostBridge,
  };
  class Channel<T> {
    constructor(public onmessage: (m: T) => void = () => {}) {}
    toJSON() {
      return "__CHANNEL__:1";
    }
  }
  host.bridge = {
    convertFileSrc: (p) => p,
    Channel: Channel as unknown as HostBridge["Channel"],
    async invoke(cmd, args) {
      host.calls.push({ cmd, args });
      if (cmd === "plugin:updater|check") {
        const reply = host.checkReplies.length > 1 ? host.checkReplies.shift() : host.checkReplies[0];
        if (reply instanceof Error) throw reply.message; // the host refuses with a plain text
        return reply ?? null;
      }
      if (cmd === "plugin:updater|download_and_install") {
        const channel = (args as { onEvent: { onmessage: (e: UpdaterEvent) => void } }).onEvent;
        for (const e of host.installEvents) channel.onmessage(e);
        return host.installResult();
      }
      return null;
    },
  };
  return host;
}

const offer = (version: string) => ({
  rid: 7,
  currentVersion: "0.1.0",
  version,
  body: "Perbaikan",
  date: "2026-05-12",
});

function setup(dismissed: string | null = null) {
  const host = fakeHost();
  const store = { dismissed };
  const deps: CheckerDeps = {
    bridge: () => host.bridge,
    readDismissed: () => store.dismissed,
    writeDismissed: (v) => {
      store.dismissed = v;
    },
    notify: { success: vi.fn(), error: vi.fn() },
    log: vi.fn(),
  };
  const checker = createUpdateChecker(deps);
  return { host, store, deps, checker };
}

const checks = (h: FakeHost) => h.calls.filter((c) => c.cmd === "plugin:updater|check").length;

describe("automatic update checker", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("checks at 5 s, then every 6 h from mount, and stops when removed", async () => {
    const { host, checker } = setup();
    host.checkReplies = [null];
    const stop = checker.start();
    await vi.advanceTimersByTimeAsync(INITIAL_DELAY_MS - 1);
    expect(checks(host)).toBe(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(checks(host)).toBe(1);
    expect(checker.view().state.status).toBe("up-to-date");
    await vi.advanceTimersByTimeAsync(CHECK_INTERVAL_MS - INITIAL_DELAY_MS);
    expect(checks(host)).toBe(2);
    stop();
    await vi.advanceTimersByTimeAsync(CHECK_INTERVAL_MS * 2);
    expect(checks(host)).toBe(2);
  });

  it("a failed check logs and shows nothing; the next runs 6 h after start", async () => {
    const { host, checker, deps } = setup();
    host.checkReplies = [new Error("network unreachable"), offer("0.3.0")];
    checker.start();
    await vi.advanceTimersByTimeAsync(INITIAL_DELAY_MS);
    expect(deps.log).toHaveBeenCalledWith("[updater] check failed:", expect.any(Error));
    expect(checker.view().state).toEqual({ status: "error", message: "network unreachable" });
    expect(deps.notify.error).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(CHECK_INTERVAL_MS - INITIAL_DELAY_MS);
    expect(checker.view().state.status).toBe("available");
  });

  it("keeps a dismissed version hidden and shows a newer one", async () => {
    const { host, checker, store } = setup();
    host.checkReplies = [offer("0.3.0"), offer("0.3.0"), offer("0.3.1")];
    await checker.check();
    expect(checker.view()).toMatchObject({ hidden: false, state: { status: "available", version: "0.3.0" } });
    checker.dismiss();
    expect(store.dismissed).toBe("0.3.0");
    expect(checker.view().hidden).toBe(true);
    await checker.check();
    expect(checker.view().hidden).toBe(true);
    await checker.check();
    expect(checker.view()).toMatchObject({ hidden: false, state: { version: "0.3.1" } });
  });

  it("a stored dismissal from an earlier run hides the same version", async () => {
    const { host, checker } = setup("0.3.0");
    host.checkReplies = [offer("0.3.0")];
    await checker.check();
    expect(checker.view().hidden).toBe(true);
  });

  it("streams the download, restarts where the call returns, and skips checks meanwhile", async () => {
    const { host, checker, deps } = setup();
    host.checkReplies = [offer("0.3.0")];
    const states: string[] = [];
    checker.subscribe(() => {
      const s = checker.view().state;
      states.push(s.status === "downloading" ? `${s.status} ${s.received}/${s.total}` : s.status);
    });
    await checker.check();
    host.installEvents = [
      { event: "Started", data: { contentLength: 7_000_000 } },
      { event: "Progress", data: { chunkLength: 3_500_000 } },
      { event: "Progress", data: {} },
      { event: "Finished" },
    ];
    let release!: () => void;
    host.installResult = () => new Promise((r) => (release = () => r(null)));
    const running = checker.install();
    // An automatic check during the install is skipped.
    await checker.check();
    expect(checks(host)).toBe(1);
    release();
    await running;
    expect(states).toEqual([
      "checking",
      "available",
      "downloading 0/0",
      "downloading 0/7000000",
      "downloading 3500000/7000000",
      "downloading 3500000/7000000",
      "installing",
    ]);
    expect(host.calls.find((c) => c.cmd === "plugin:updater|download_and_install")?.args).toMatchObject({ rid: 7 });
    expect(JSON.parse(JSON.stringify(host.calls[1].args))).toEqual({ rid: 7, onEvent: "__CHANNEL__:1" });
    expect(deps.notify.success).toHaveBeenCalledWith("Update terinstall. App akan restart sebentar lagi.");
    expect(host.calls.at(-1)?.cmd).toBe("plugin:process|restart");
  });

  it("a refused install shows the host's text and drops the banner", async () => {
    const { host, checker, deps } = setup();
    host.checkReplies = [offer("0.3.0")];
    await checker.check();
    host.installEvents = [{ event: "Started", data: { contentLength: 10 } }];
    host.installResult = () => Promise.reject("signature verification failed");
    await checker.install();
    expect(deps.notify.error).toHaveBeenCalledWith("Gagal update: signature verification failed");
    expect(checker.view().state).toEqual({ status: "error", message: "signature verification failed" });
    expect(host.calls.some((c) => c.cmd === "plugin:process|restart")).toBe(false);
  });
});

describe("download progress", () => {
  it.each([
    [{ received: 3_500_000, total: 7_000_000 }, "3.3 / 6.7 MB · 50%", 50],
    [{ received: 0, total: 0 }, "Memulai download…", 0],
    [{ received: 500, total: 0 }, "Memulai download…", 0],
    [{ received: 9_000_000, total: 7_000_000 }, "8.6 / 6.7 MB · 100%", 100],
  ])("%j", (p, text, pct) => {
    expect(progressText(p)).toBe(text);
    expect(progressPercent(p)).toBe(pct);
  });

  it("counts missing numbers as 0", () => {
    expect(applyUpdaterEvent({ received: 5, total: 9 }, { event: "Started" })).toEqual({ received: 0, total: 0 });
    expect(applyUpdaterEvent({ received: 5, total: 9 }, { event: "Progress", data: null })).toEqual({
      received: 5,
      total: 9,
    });
    expect(applyUpdaterEvent({ received: 5, total: 9 }, { event: "Finished" })).toBe("finished");
  });
});

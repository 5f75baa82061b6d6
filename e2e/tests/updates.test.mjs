// The update banner against the test server, with the updater's two commands and the restart
// answered by page.route on the command address (the host's updater has its own tests).
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, openApp, waitForMenu } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { waitForToast } from "../lib/harness.mjs";

const CHECK = "plugin:updater|check";
const INSTALL = "plugin:updater|download_and_install";
const RESTART = "plugin:process|restart";

describe("update banner", () => {
  let server;
  let browser;
  let page;
  let offered = "0.3.0";
  let install = null;
  const calls = [];

  const commandOf = (url) => {
    const { pathname } = new URL(url);
    return pathname.startsWith("/__ipc/") ? decodeURIComponent(pathname.slice("/__ipc/".length)) : null;
  };
  const reply = (route, envelope) =>
    route.fulfill({ status: 200, contentType: "application/json", body: JSON.stringify(envelope) });

  before(async () => {
    ({ server, browser, page } = await openApp({
      prepare: (p) =>
        p.route(
          (url) => [CHECK, INSTALL, RESTART].includes(commandOf(url)),
          async (route) => {
            const cmd = commandOf(route.request().url());
            const args = JSON.parse(route.request().postData() || "{}");
            calls.push({ cmd, args });
            if (cmd === CHECK) {
              return reply(route, {
                ok: true,
                value: {
                  rid: 3,
                  currentVersion: "0.1.0",
                  version: offered,
                  date: "2026-05-20T00:00:00Z",
                  body: `Rilis ${offered}: perbaikan stok dan laporan.`,
                },
              });
            }
            if (cmd === INSTALL) return install(route, args);
            return reply(route, { ok: true, value: null });
          },
        ),
    }));
  });

  after(() => closeApp({ server, browser }));

  const banner = () => page.locator(".upd-banner");
  const checks = () => calls.filter((c) => c.cmd === CHECK).length;

  /** Reloads and waits until the first automatic check (5 s after start) has been answered and drawn. */
  async function reloadAndCheck() {
    const before = checks();
    await page.reload();
    await waitForMenu(page);
    const answered = page.waitForResponse((r) => commandOf(r.url()) === CHECK);
    await answered;
    assert.equal(checks(), before + 1);
    // Let the reply render.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  }

  test("an offered version shows; Nanti keeps it hidden until a newer one", async () => {
    await reloadAndCheck();
    await banner().waitFor();
    assert.match(
      await banner().innerText(),
      /Update tersedia · v0\.3\.0[\s\S]*Rilis 0\.3\.0[\s\S]*Update Sekarang[\s\S]*Nanti/,
    );
    assert.deepEqual(calls.find((c) => c.cmd === CHECK).args, {});
    await screenshotSet(page, "update-available");

    await page.getByRole("button", { name: "Nanti" }).click();
    await banner().waitFor({ state: "detached" });
    assert.equal(await page.evaluate(() => localStorage.getItem("sorvel-update-dismissed-version")), "0.3.0");

    await reloadAndCheck();
    assert.equal(await banner().count(), 0);

    offered = "0.3.1";
    await reloadAndCheck();
    await banner().waitFor();
    assert.match(await banner().innerText(), /v0\.3\.1/);
    // The × dismisses as well.
    await page.getByRole("button", { name: "Tutup notifikasi update" }).click();
    await banner().waitFor({ state: "detached" });
    assert.equal(await page.evaluate(() => localStorage.getItem("sorvel-update-dismissed-version")), "0.3.1");
  });

  test("Update Sekarang streams the download, installs and restarts", async () => {
    offered = "0.4.0";
    let release;
    const held = new Promise((r) => (release = r));
    install = async (route, args) => {
      await held;
      const channel = Number(String(args.onEvent).replace("__CHANNEL__:", ""));
      return reply(route, {
        ok: true,
        value: null,
        events: [
          [channel, { event: "Started", data: { contentLength: 7000000 } }],
          [channel, { event: "Progress", data: { chunkLength: 3500000 } }],
          [channel, { event: "Progress", data: { chunkLength: 3500000 } }],
          [channel, { event: "Finished" }],
        ],
      });
    };
    await reloadAndCheck();
    await banner().waitFor();
    await page.getByRole("button", { name: "Update Sekarang" }).click();
    await page.waitForSelector(".upd-banner[data-state='downloading']");
    assert.match(await banner().innerText(), /Mengunduh update…[\s\S]*Memulai download…/);
    await screenshotSet(page, "update-downloading");

    const restarted = page.waitForResponse((r) => commandOf(r.url()) === RESTART);
    release();
    await waitForToast(page, "Update terinstall. App akan restart sebentar lagi.");
    await page.waitForSelector(".upd-banner[data-state='installing']");
    assert.match(await banner().innerText(), /Memasang update… App akan restart\./);
    const sent = calls.find((c) => c.cmd === INSTALL).args;
    assert.equal(sent.rid, 3);
    assert.match(sent.onEvent, /^__CHANNEL__:\d+$/);
    await restarted;
    await screenshotSet(page, "update-installing");
  });

  test("a refused install shows the host's text and drops the banner", async () => {
    offered = "0.4.1";
    install = (route) => reply(route, { ok: false, error: "signature verification failed" });
    await reloadAndCheck();
    await banner().waitFor();
    await page.getByRole("button", { name: "Update Sekarang" }).click();
    assert.equal(await waitForToast(page, "Gagal update"), "Gagal update: signature verification failed");
    await banner().waitFor({ state: "detached" });
  });
});

// The update banner against the test server, with the updater's two commands and the restart
// answered by page.route on the command address (the host's updater has its own tests).
import { waitForMenu } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { waitForToast } from "../lib/harness.mjs";

test.describe.configure({ mode: "serial" });

const CHECK = "plugin:updater|check";
const INSTALL = "plugin:updater|download_and_install";
const RESTART = "plugin:process|restart";

test.describe("update banner", () => {
  let offered = "0.3.0";
  let install = null;
  const calls = [];
  let firstCheck;

  const commandOf = (url) => {
    const { pathname } = new URL(url);
    return pathname.startsWith("/__ipc/") ? decodeURIComponent(pathname.slice("/__ipc/".length)) : null;
  };
  const isCheck = (response) => commandOf(response.url()) === CHECK;
  const reply = (route, envelope) =>
    route.fulfill({ status: 200, contentType: "application/json", body: JSON.stringify(envelope) });

  test.use({
    appOptions: {
      prepare: async (p) => {
        firstCheck = p.waitForResponse(isCheck);
        await p.route(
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
        );
      },
      // The first page's own check is answered before any test reloads, so each reload's check
      // is the only one under way.
      setup: () => firstCheck,
    },
  });

  const banner = (page) => page.locator(".upd-banner");
  const checks = () => calls.filter((c) => c.cmd === CHECK).length;

  /** Reloads and waits until the first automatic check (5 s after start) has been answered and drawn. */
  async function reloadAndCheck(page) {
    const before = checks();
    const answered = page.waitForResponse(isCheck);
    await page.reload();
    await waitForMenu(page);
    await answered;
    expect(checks()).toBe(before + 1);
    // Let the reply render: a banner that stays away has nothing else to wait for.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  }

  test("an offered version shows; Nanti keeps it hidden until a newer one", async ({ page }) => {
    await reloadAndCheck(page);
    await expect(banner(page)).toBeVisible();
    await expect(banner(page)).toHaveText(
      /Update tersedia · v0\.3\.0[\s\S]*Rilis 0\.3\.0[\s\S]*Update Sekarang[\s\S]*Nanti/,
      { useInnerText: true },
    );
    expect(calls.find((c) => c.cmd === CHECK).args).toEqual({});
    await screenshotSet(page, "update-available");

    await page.getByRole("button", { name: "Nanti" }).click();
    await expect(banner(page)).toHaveCount(0);
    await expect.poll(() => page.evaluate(() => localStorage.getItem("sorvel-update-dismissed-version"))).toBe("0.3.0");

    await reloadAndCheck(page);
    await expect(banner(page)).toHaveCount(0);

    offered = "0.3.1";
    await reloadAndCheck(page);
    await expect(banner(page)).toBeVisible();
    await expect(banner(page)).toHaveText(/v0\.3\.1/, { useInnerText: true });
    // The × dismisses as well.
    await page.getByRole("button", { name: "Tutup notifikasi update" }).click();
    await expect(banner(page)).toHaveCount(0);
    await expect.poll(() => page.evaluate(() => localStorage.getItem("sorvel-update-dismissed-version"))).toBe("0.3.1");
  });

  test("Update Sekarang streams the download, installs and restarts", async ({ page }) => {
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
    await reloadAndCheck(page);
    await expect(banner(page)).toBeVisible();
    await page.getByRole("button", { name: "Update Sekarang" }).click();
    await expect(banner(page)).toHaveAttribute("data-state", "downloading");
    await expect(banner(page)).toHaveText(/Mengunduh update…[\s\S]*Memulai download…/, { useInnerText: true });
    await screenshotSet(page, "update-downloading");

    const restarted = page.waitForResponse((r) => commandOf(r.url()) === RESTART);
    release();
    await waitForToast(page, "Update terinstall. App akan restart sebentar lagi.");
    await expect(banner(page)).toHaveAttribute("data-state", "installing");
    await expect(banner(page)).toHaveText(/Memasang update… App akan restart\./, { useInnerText: true });
    const sent = calls.find((c) => c.cmd === INSTALL).args;
    expect(sent.rid).toBe(3);
    expect(sent.onEvent).toMatch(/^__CHANNEL__:\d+$/);
    await restarted;
    await screenshotSet(page, "update-installing");
  });

  test("a refused install shows the host's text and drops the banner", async ({ page }) => {
    offered = "0.4.1";
    install = (route) => reply(route, { ok: false, error: "signature verification failed" });
    await reloadAndCheck(page);
    await expect(banner(page)).toBeVisible();
    await page.getByRole("button", { name: "Update Sekarang" }).click();
    expect(await waitForToast(page, "Gagal update")).toBe("Gagal update: signature verification failed");
    await expect(banner(page)).toHaveCount(0);
  });
});

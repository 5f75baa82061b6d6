// The interface kit in a real browser on the real host: the dialog's focus rules, form
// drafts and the close guard, stacked toasts, and the sync panel sending a queue.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, startApp } from "../lib/app.mjs";
import { launchBrowser, screenshot } from "../lib/browser.mjs";
import { countRows, openView, sqlExecute, sqlSelect, toastTexts, waitForToast } from "../lib/harness.mjs";

const DRAFT_KEY = "sorvel-draft-harness";

describe("interface kit", () => {
  let server;
  let browser;

  before(async () => {
    ({ server, browser } = await startApp({ harness: true, at: null }));
  });

  after(() => closeApp({ server, browser }));

  const focused = (page) =>
    page.evaluate(() => {
      const el = document.activeElement;
      return el ? el.getAttribute("aria-label") || el.getAttribute("name") || el.textContent.trim() : null;
    });
  const dialog = (page, name) => page.locator(`[role='dialog'][aria-label='${name}']`);

  test("form dialog: focus, Tab trap, typing across autosaves, draft and close guard", async () => {
    const page = await browser.context.newPage();
    await openView(page, server, "modal");
    const opener = page.getByRole("button", { name: "Tambah Barang" });

    await opener.click();
    await dialog(page, "Barang Baru").waitFor();
    await page.waitForFunction(() => document.activeElement?.getAttribute("aria-label") === "Tutup");
    await screenshot(page, "harness-modal-open");

    // close, name, qty, Batal, Simpan: Tab wraps at both ends.
    await page.keyboard.press("Shift+Tab");
    assert.equal(await focused(page), "Simpan");
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), "Tutup");
    for (const expected of ["name", "qty", "Batal", "Simpan", "Tutup"]) {
      await page.keyboard.press("Tab");
      assert.equal(await focused(page), expected);
    }

    // Typing for more than three autosave ticks keeps the field focused.
    await page.locator("input[name='name']").focus();
    const started = Date.now();
    for (const ch of "Beras Premium 5 kg") {
      await page.keyboard.type(ch);
      await page.waitForTimeout(200);
      assert.equal(await focused(page), "name", `focus lost after "${ch}"`);
    }
    assert.ok(Date.now() - started > 3000);
    assert.equal(await page.inputValue("input[name='name']"), "Beras Premium 5 kg");
    await page.waitForFunction((k) => localStorage.getItem(k)?.includes("Beras Premium 5 kg"), DRAFT_KEY);
    assert.deepEqual(JSON.parse(await page.evaluate((k) => localStorage.getItem(k), DRAFT_KEY)), {
      name: "Beras Premium 5 kg",
      qty: "",
    });

    // Escape with changes asks first; Escape on the question keeps the form.
    await page.keyboard.press("Escape");
    await dialog(page, "Tutup tanpa simpan?").waitFor();
    await screenshot(page, "harness-modal-close-guard");
    await page.keyboard.press("Escape");
    await dialog(page, "Tutup tanpa simpan?").waitFor({ state: "detached" });
    assert.equal(await dialog(page, "Barang Baru").count(), 1);
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "Ya, Tutup" }).click();
    await dialog(page, "Barang Baru").waitFor({ state: "detached" });
    await page.waitForFunction(() => document.activeElement?.textContent.trim() === "Tambah Barang");

    // Reopening restores the draft; it still counts as a change.
    await opener.click();
    await dialog(page, "Barang Baru").waitFor();
    await page.waitForFunction(() => document.querySelector("input[name='name']")?.value === "Beras Premium 5 kg");

    // An invalid save names the field and keeps the dialog and the draft.
    await page.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, 'Periksa input "qty"');
    assert.equal(await focused(page), "qty");
    assert.notEqual(await page.evaluate((k) => localStorage.getItem(k), DRAFT_KEY), null);

    await page.fill("input[name='qty']", "25");
    await page.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, 'Barang "Beras Premium 5 kg" (25) tersimpan');
    await dialog(page, "Barang Baru").waitFor({ state: "detached" });
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), DRAFT_KEY), null);

    // No stale draft on the next opening.
    await page.waitForTimeout(1600);
    await opener.click();
    await dialog(page, "Barang Baru").waitFor();
    assert.equal(await page.inputValue("input[name='name']"), "");
    await page.getByRole("button", { name: "Batal" }).click();
    await dialog(page, "Barang Baru").waitFor({ state: "detached" });
    await page.close();
  });

  test("four toasts stack and each leaves after about 4 s", async () => {
    // The page's clock is held and moved by the test, so the lifetimes are measured in the page's
    // own time and a busy machine cannot stretch them. A clock belongs to its browser context, so
    // this test has a browser of its own.
    const own = await launchBrowser();
    try {
      const page = await own.context.newPage();
      await page.clock.install();
      await openView(page, server, "modal");
      await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
      await page.evaluate(() => {
        window.__toastTimes = [];
        const seen = new Map();
        new MutationObserver((records) => {
          for (const r of records) {
            for (const n of r.addedNodes) {
              for (const el of n instanceof Element ? [n, ...n.querySelectorAll(".ui-toast")] : []) {
                if (el.classList.contains("ui-toast")) seen.set(el, performance.now());
              }
            }
            for (const n of r.removedNodes) {
              for (const el of n instanceof Element ? [n, ...n.querySelectorAll(".ui-toast")] : []) {
                if (seen.has(el)) window.__toastTimes.push(performance.now() - seen.get(el));
              }
            }
          }
        }).observe(document.body, { childList: true, subtree: true });
      });

      for (const label of ["Toast Sukses", "Toast Gagal", "Toast Info", "Toast Sukses"]) {
        await page.getByRole("button", { name: label }).click();
        await page.clock.runFor(150);
      }
      assert.deepEqual(await toastTexts(page), [
        "Notifikasi sukses",
        "Notifikasi gagal",
        "Notifikasi info",
        "Notifikasi sukses",
      ]);
      const boxes = await page.$$eval(".ui-toast", (els) =>
        els.map((el) => {
          const r = el.getBoundingClientRect();
          return { top: r.top, bottom: r.bottom, visible: r.width > 0 && r.height > 0 };
        }),
      );
      assert.ok(boxes.every((b) => b.visible));
      const sorted = [...boxes].sort((a, b) => a.top - b.top);
      for (let i = 1; i < sorted.length; i++) {
        assert.ok(sorted[i].top >= sorted[i - 1].bottom, "toasts overlap");
      }
      await screenshot(page, "harness-toasts");

      await page.clock.runFor(3800 - 4 * 150);
      assert.equal(await page.locator(".ui-toast").count(), 4, "a toast left before 3.8 s");
      await page.clock.runFor(1200);
      await page.waitForFunction(() => window.__toastTimes.length === 4);
      const lifetimes = await page.evaluate(() => window.__toastTimes);
      for (const ms of lifetimes) assert.ok(ms > 3800 && ms < 5000, `toast lived ${ms} ms`);
      assert.equal(await page.locator(".ui-toast").count(), 0);
    } finally {
      await own.close();
    }
  });

  test("the sync panel sends 12 queued changes", async () => {
    const page = await browser.context.newPage();
    // 0.5 passes the simulated server's failure draws and waits 500 ms per batch.
    await openView(page, server, "sync", { random: 0.5 });
    const insert = `INSERT INTO audit_logs (id, timestamp, action, entity_type, entity_id, sync_attempts)
      VALUES ($1, $2, 'CREATE', 'school', $3, 0)`;
    const now = Math.floor(Date.now() / 1000);
    for (let i = 1; i <= 12; i++) {
      await sqlExecute(page, insert, [`audit-e2e-${i}`, now - i, `school-${i}`]);
    }
    await page.reload();
    await page.waitForSelector("main.harness[data-ready='1']");
    const counter = (key) => page.locator(`[data-counter='${key}'] .sync-panel__value`).textContent();
    await page.waitForFunction(
      () => document.querySelector("[data-counter='pending'] .sync-panel__value")?.textContent === "12",
    );
    await screenshot(page, "harness-sync-before");

    await page.getByRole("button", { name: "Sinkronkan Sekarang" }).click();
    assert.equal(await waitForToast(page, "berhasil dikirim"), "12 perubahan berhasil dikirim ke server");
    await page.waitForFunction(
      () => document.querySelector("[data-counter='synced'] .sync-panel__value")?.textContent === "12",
    );
    assert.equal(await counter("pending"), "0");
    assert.equal(await counter("failed"), "0");
    await screenshot(page, "harness-sync-after");

    const [row] = await sqlSelect(
      page,
      "SELECT count(*) AS n FROM audit_logs WHERE synced_at IS NOT NULL AND synced_at > 0",
    );
    assert.equal(row.n, 12);
    assert.equal(await countRows(page, "audit_logs"), 12);

    // A second press finds nothing left to send.
    await page.getByRole("button", { name: "Sinkronkan Sekarang" }).click();
    await waitForToast(page, "Semua data sudah tersinkronisasi");
    await page.close();
  });
  test("every kit piece follows the dark palette", async () => {
    const page = await browser.context.newPage();
    await openView(page, server, "kit");
    await page.getByRole("button", { name: "Toast" }).click();
    await page.waitForSelector(".ui-toast");
    await screenshot(page, "kit-1440-light");
    await page.emulateMedia({ colorScheme: "dark" });
    await page.evaluate(() => document.documentElement.setAttribute("data-theme", "dark"));
    await screenshot(page, "kit-1440-dark");

    // Near-white surfaces and near-black text have no place in the dark theme.
    const offenders = () =>
      page.evaluate(() => {
        const rgb = (c) => (c.match(/[\d.]+/g) ?? []).map(Number);
        const light = (c) => {
          const [r, g, b, a = 1] = rgb(c);
          return a > 0.5 && 0.2126 * r + 0.7152 * g + 0.0722 * b > 215;
        };
        const dark = (c) => {
          const [r, g, b, a = 1] = rgb(c);
          return a > 0.5 && 0.2126 * r + 0.7152 * g + 0.0722 * b < 60;
        };
        const found = [];
        for (const el of document.querySelectorAll(
          "main.harness *, .ui-toast, .ui-toast *, [role='dialog'], [role='dialog'] *",
        )) {
          const style = getComputedStyle(el);
          if (style.visibility === "hidden" || style.display === "none") continue;
          const name = `${el.tagName.toLowerCase()}.${[...el.classList].join(".")}`;
          if (light(style.backgroundColor)) found.push(`${name} background ${style.backgroundColor}`);
          const text = [...el.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim());
          if (text && dark(style.color) && !el.closest(".ui-btn--primary")) found.push(`${name} text ${style.color}`);
        }
        return found;
      });
    assert.deepEqual(await offenders(), []);

    await page.getByRole("button", { name: "Buka dialog" }).click();
    await page.waitForSelector("[role='dialog']");
    assert.deepEqual(await offenders(), []);
    await screenshot(page, "kit-dialog-1440-dark");
    await page.close();
  });
});

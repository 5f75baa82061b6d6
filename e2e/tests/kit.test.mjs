// The interface kit in a real browser on the real host: the dialog's focus rules, form
// drafts and the close guard, stacked toasts, and the sync panel sending a queue.
import { screenshot } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import {
  countRows,
  openView,
  sqlExecute,
  sqlSelect,
  toasts,
  waitForToast,
  waitForToastsGone,
  waitReady,
} from "../lib/harness.mjs";

const DRAFT_KEY = "sorvel-draft-harness";

test.describe.configure({ mode: "serial" });

test.describe("interface kit", () => {
  test.use({ appOptions: { harness: true, at: null, open: false } });

  const focused = (page) =>
    page.evaluate(() => {
      const el = document.activeElement;
      return el ? el.getAttribute("aria-label") || el.getAttribute("name") || el.textContent.trim() : null;
    });
  const draft = (page) => page.evaluate((k) => localStorage.getItem(k), DRAFT_KEY);
  const dialog = (page, name) => page.locator(`[role='dialog'][aria-label='${name}']`);

  test("form dialog: focus, Tab trap, typing across autosaves, draft and close guard", async ({ context, server }) => {
    const page = await context.newPage();
    await openView(page, server, "modal");
    const opener = page.getByRole("button", { name: "Tambah Barang" });

    await opener.click();
    await expect(dialog(page, "Barang Baru")).toBeVisible();
    await expect.poll(() => focused(page)).toBe("Tutup");
    await screenshot(page, "harness-modal-open");

    // close, name, qty, Batal, Simpan: Tab wraps at both ends.
    await page.keyboard.press("Shift+Tab");
    await expect.poll(() => focused(page)).toBe("Simpan");
    await page.keyboard.press("Tab");
    await expect.poll(() => focused(page)).toBe("Tutup");
    for (const expected of ["name", "qty", "Batal", "Simpan", "Tutup"]) {
      await page.keyboard.press("Tab");
      await expect.poll(() => focused(page)).toBe(expected);
    }

    // Typing across autosave ticks (one a second) keeps the field focused: after each word the
    // typing waits for a tick to store the text so far, so four ticks land mid-typing.
    const name = page.locator("input[name='name']");
    await name.focus();
    let typed = "";
    for (const word of ["Beras", " Premium", " 5", " kg"]) {
      for (const ch of word) {
        await page.keyboard.type(ch);
        typed += ch;
        await expect.poll(() => focused(page), `focus lost after "${typed}"`).toBe("name");
      }
      await expect.poll(async () => JSON.parse(await draft(page))?.name).toBe(typed);
    }
    await expect(name).toHaveValue("Beras Premium 5 kg");
    await expect.poll(async () => JSON.parse(await draft(page))).toEqual({ name: "Beras Premium 5 kg", qty: "" });

    // Escape with changes asks first; Escape on the question keeps the form.
    await page.keyboard.press("Escape");
    await expect(dialog(page, "Tutup tanpa simpan?")).toBeVisible();
    await screenshot(page, "harness-modal-close-guard");
    await page.keyboard.press("Escape");
    await expect(dialog(page, "Tutup tanpa simpan?")).toHaveCount(0);
    await expect(dialog(page, "Barang Baru")).toHaveCount(1);
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "Ya, Tutup" }).click();
    await expect(dialog(page, "Barang Baru")).toHaveCount(0);
    await expect(opener).toBeFocused();

    // Reopening restores the draft; it still counts as a change.
    await opener.click();
    await expect(dialog(page, "Barang Baru")).toBeVisible();
    await expect(name).toHaveValue("Beras Premium 5 kg");

    // An invalid save names the field and keeps the dialog and the draft.
    await page.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, 'Periksa input "qty"');
    await expect.poll(() => focused(page)).toBe("qty");
    await expect.poll(() => draft(page)).not.toBeNull();

    await page.locator("input[name='qty']").fill("25");
    await page.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, 'Barang "Beras Premium 5 kg" (25) tersimpan');
    await expect(dialog(page, "Barang Baru")).toHaveCount(0);
    await expect.poll(() => draft(page)).toBeNull();

    // No stale draft on the next opening. The save's toast lives about 4 s: once it has left, a
    // write still pending at the close (a tick and its debounce, 1.5 s) would have landed.
    await waitForToastsGone(page);
    await expect.poll(() => draft(page)).toBeNull();
    await opener.click();
    await expect(dialog(page, "Barang Baru")).toBeVisible();
    await expect(name).toHaveValue("");
    await page.getByRole("button", { name: "Batal" }).click();
    await expect(dialog(page, "Barang Baru")).toHaveCount(0);
    await page.close();
  });

  test("four toasts stack and each leaves after about 4 s", async ({ server, newBrowser }) => {
    // The page's clock is held and moved by the test, so the lifetimes are measured in the page's
    // own time and a busy machine cannot stretch them. A clock belongs to its browser context, so
    // this test has a browser of its own.
    const own = await newBrowser();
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
    await expect(toasts(page)).toHaveText([
      "Notifikasi sukses",
      "Notifikasi gagal",
      "Notifikasi info",
      "Notifikasi sukses",
    ]);
    // Each is drawn and none overlaps the next, once they have slid into place.
    await expect(async () => {
      const boxes = await page.locator(".ui-toast").evaluateAll((els) =>
        els.map((el) => {
          const r = el.getBoundingClientRect();
          return { top: r.top, bottom: r.bottom, visible: r.width > 0 && r.height > 0 };
        }),
      );
      expect(boxes).toHaveLength(4);
      expect(boxes.every((b) => b.visible)).toBe(true);
      const sorted = [...boxes].sort((a, b) => a.top - b.top);
      for (let i = 1; i < sorted.length; i++) {
        expect(sorted[i].top, "toasts overlap").toBeGreaterThanOrEqual(sorted[i - 1].bottom);
      }
    }).toPass();
    await screenshot(page, "harness-toasts");

    await page.clock.runFor(3800 - 4 * 150);
    await expect(page.locator(".ui-toast"), "a toast left before 3.8 s").toHaveCount(4);
    await page.clock.runFor(1200);
    const lifetimes = () => page.evaluate(() => window.__toastTimes);
    await expect.poll(async () => (await lifetimes()).length).toBe(4);
    for (const ms of await lifetimes()) {
      expect(ms, `toast lived ${ms} ms`).toBeGreaterThan(3800);
      expect(ms, `toast lived ${ms} ms`).toBeLessThan(5000);
    }
    await expect(page.locator(".ui-toast")).toHaveCount(0);
  });

  test("the sync panel sends 12 queued changes", async ({ context, server }) => {
    const page = await context.newPage();
    // 0.5 passes the simulated server's failure draws and waits 500 ms per batch.
    await openView(page, server, "sync", { random: 0.5 });
    const insert = `INSERT INTO audit_logs (id, timestamp, action, entity_type, entity_id, sync_attempts)
      VALUES ($1, $2, 'CREATE', 'school', $3, 0)`;
    const now = Math.floor(Date.now() / 1000);
    for (let i = 1; i <= 12; i++) {
      await sqlExecute(page, insert, [`audit-e2e-${i}`, now - i, `school-${i}`]);
    }
    await page.reload();
    await waitReady(page);
    const counter = (key) => page.locator(`[data-counter='${key}'] .sync-panel__value`);
    await expect(counter("pending")).toHaveText("12");
    await screenshot(page, "harness-sync-before");

    await page.getByRole("button", { name: "Sinkronkan Sekarang" }).click();
    // The toast is caught in the page (waitForToast), since it may leave before a second look.
    expect(await waitForToast(page, "berhasil dikirim")).toBe("12 perubahan berhasil dikirim ke server");
    await expect(counter("synced")).toHaveText("12");
    await expect(counter("pending")).toHaveText("0");
    await expect(counter("failed")).toHaveText("0");
    await screenshot(page, "harness-sync-after");

    await expect
      .poll(
        async () =>
          (
            await sqlSelect(page, "SELECT count(*) AS n FROM audit_logs WHERE synced_at IS NOT NULL AND synced_at > 0")
          )[0].n,
      )
      .toBe(12);
    await expect.poll(() => countRows(page, "audit_logs")).toBe(12);

    // A second press finds nothing left to send.
    await page.getByRole("button", { name: "Sinkronkan Sekarang" }).click();
    await waitForToast(page, "Semua data sudah tersinkronisasi");
    await page.close();
  });

  test("every kit piece follows the dark palette", async ({ context, server }) => {
    const page = await context.newPage();
    await openView(page, server, "kit");
    await page.getByRole("button", { name: "Toast" }).click();
    await waitForToast(page, "Tersimpan");
    await screenshot(page, "kit-1440-light");
    await page.emulateMedia({ colorScheme: "dark" });
    await page.evaluate(() => document.documentElement.setAttribute("data-theme", "dark"));
    await screenshot(page, "kit-1440-dark");

    // Near-white surfaces and near-black text have no place in the dark theme. Colours fade
    // between themes, so the check looks until the fade is over.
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
    await expect.poll(offenders).toEqual([]);

    await page.getByRole("button", { name: "Buka dialog" }).click();
    await expect(page.locator("[role='dialog']")).toBeVisible();
    await expect.poll(offenders).toEqual([]);
    await screenshot(page, "kit-dialog-1440-dark");
    await page.close();
  });
});

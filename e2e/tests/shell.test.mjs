// The frame around every screen: sidebar order and current item, Ctrl+B kept across a
// reload, and the stored dark theme applied before the interface draws.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, startApp, waitForMenu } from "../lib/app.mjs";
import { screenshot } from "../lib/browser.mjs";

const NAV_LABELS = [
  "Dasbor",
  "Perencanaan Menu",
  "Resep",
  "Katalog Bahan",
  "Stok Bahan",
  "Daftar Belanja",
  "Produksi",
  "Distribusi",
  "Bank Sampel",
  "QC & Higiene",
  "Telusur Insiden",
  "Galeri Foto Bukti",
  "Audit Log",
  "Sekolah",
  "Supplier & UMKM",
  "Tim & Shift",
  "Lab Gizi",
  "Tren Operasional",
  "Keuangan",
  "Anggaran",
  "Laporan BGN",
];

describe("app shell", () => {
  let server;
  let browser;

  before(async () => {
    ({ server, browser } = await startApp({ at: null }));
  });

  after(() => closeApp({ server, browser }));

  async function openShell(page) {
    await page.goto(server.url);
    // Under 1024 px the menu sits in a closed drawer: present but not visible.
    await waitForMenu(page);
  }

  const currentLabels = (page) =>
    page.$$eval("nav[aria-label='Menu'] a[aria-current='page']", (as) => as.map((a) => a.textContent.trim()));

  test("sidebar lists the 21 items in order and marks the current ones", async () => {
    const page = await browser.context.newPage();
    await openShell(page);
    const labels = await page.$$eval("nav[aria-label='Menu'] a", (as) => as.map((a) => a.textContent.trim()));
    assert.deepEqual(labels, NAV_LABELS);
    assert.deepEqual(await currentLabels(page), ["Dasbor"]);

    await page.click("nav[aria-label='Menu'] a[data-nav-id='budget']");
    await page.waitForURL(/\/finance\/budget/);
    await page.waitForFunction(
      () => document.querySelectorAll("nav[aria-label='Menu'] a[aria-current='page']").length === 2,
    );
    assert.deepEqual(await currentLabels(page), ["Keuangan", "Anggaran"]);

    await page.click("a[aria-label='Pengaturan']");
    await page.waitForURL(/\/settings/);
    // The marks follow the router's state, which may settle a frame after the address.
    await page.waitForFunction(() => !document.querySelector("nav[aria-label='Menu'] a[aria-current='page']"));
    assert.deepEqual(await currentLabels(page), []);
    await page.close();
  });

  test("Ctrl+B collapses, survives a reload, and is ignored while typing", async () => {
    const page = await browser.context.newPage();
    await openShell(page);
    const collapsed = () => page.$eval("aside.shell-sidebar", (el) => el.dataset.mode === "icons");
    assert.equal(await collapsed(), false);

    await page.keyboard.press("Control+Shift+B");
    assert.equal(await collapsed(), false);
    await page.keyboard.press("Control+b");
    assert.equal(await collapsed(), true);
    assert.equal(await page.evaluate(() => localStorage.getItem("sorvel.sidebar.collapsed")), "true");
    await screenshot(page, "shell-collapsed");

    await page.reload();
    await page.waitForSelector("aside.shell-sidebar");
    assert.equal(await collapsed(), true);

    // A focused text field keeps the key for itself.
    await page.evaluate(() => {
      const input = document.createElement("input");
      input.id = "probe";
      document.getElementById("main-content")?.append(input);
    });
    await page.focus("#probe");
    await page.keyboard.press("Control+B");
    assert.equal(await collapsed(), true);

    await page.click("button[aria-label='Bentangkan menu navigasi']");
    assert.equal(await collapsed(), false);
    await page.close();
  });

  test("Ctrl+B does nothing under 1024 px", async () => {
    const page = await browser.context.newPage();
    await page.setViewportSize({ width: 800, height: 900 });
    await openShell(page);
    const before = await page.evaluate(() => localStorage.getItem("sorvel.sidebar.collapsed"));
    await page.keyboard.press("Control+b");
    assert.equal(await page.evaluate(() => localStorage.getItem("sorvel.sidebar.collapsed")), before);
    await screenshot(page, "shell-800");
    await page.close();
  });

  test("a stored dark theme is on the root before the first frame", async () => {
    const page = await browser.context.newPage();
    await page.addInitScript(() => {
      localStorage.setItem("sorvel-theme", "dark");
      // The attribute when <body> first appears: nothing has been drawn yet.
      const seen = new MutationObserver(() => {
        if (!document.body) return;
        window.__firstFrameTheme = document.documentElement.getAttribute("data-theme");
        seen.disconnect();
      });
      seen.observe(document, { childList: true, subtree: true });
    });
    await openShell(page);
    assert.equal(await page.evaluate(() => window.__firstFrameTheme), "dark");
    assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), "rgb(31, 31, 35)");
    await screenshot(page, "shell-dark");
    await page.close();
  });
});

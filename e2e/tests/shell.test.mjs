// The frame around every screen: sidebar order and current item, Ctrl+B kept across a
// reload, and the stored dark theme applied before the interface draws.
import { waitForMenu } from "../lib/app.mjs";
import { screenshot } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";

test.describe.configure({ mode: "serial" });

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

test.describe("app shell", () => {
  // The clock runs: each test opens pages of its own in the one browser.
  test.use({ appOptions: { at: null, open: false } });

  async function openShell(page, server) {
    await page.goto(server.url);
    // Under 1024 px the menu sits in a closed drawer: present but not visible.
    await waitForMenu(page);
  }

  const current = (page) => page.locator("nav[aria-label='Menu'] a[aria-current='page']");

  test("sidebar lists the 21 items in order and marks the current ones", async ({ context, server }) => {
    const page = await context.newPage();
    await openShell(page, server);
    await expect(page.locator("nav[aria-label='Menu'] a")).toHaveText(NAV_LABELS);
    await expect(current(page)).toHaveText(["Dasbor"]);

    await page.locator("nav[aria-label='Menu'] a[data-nav-id='budget']").click();
    await expect(page).toHaveURL(/\/finance\/budget/);
    await expect(current(page)).toHaveText(["Keuangan", "Anggaran"]);

    await page.locator("a[aria-label='Pengaturan']").click();
    await expect(page).toHaveURL(/\/settings/);
    // The marks follow the router's state, which may settle a frame after the address.
    await expect(current(page)).toHaveCount(0);
    await page.close();
  });

  test("Ctrl+B collapses, survives a reload, and is ignored while typing", async ({ context, server }) => {
    const page = await context.newPage();
    await openShell(page, server);
    const sidebar = page.locator("aside.shell-sidebar");
    await expect(sidebar).not.toHaveAttribute("data-mode", "icons");

    await page.keyboard.press("Control+Shift+B");
    await expect(sidebar).not.toHaveAttribute("data-mode", "icons");
    await page.keyboard.press("Control+b");
    await expect(sidebar).toHaveAttribute("data-mode", "icons");
    await expect.poll(() => page.evaluate(() => localStorage.getItem("sorvel.sidebar.collapsed"))).toBe("true");
    await screenshot(page, "shell-collapsed");

    await page.reload();
    await expect(sidebar).toBeVisible();
    await expect(sidebar).toHaveAttribute("data-mode", "icons");

    // A focused text field keeps the key for itself.
    await page.evaluate(() => {
      const input = document.createElement("input");
      input.id = "probe";
      document.getElementById("main-content")?.append(input);
    });
    await page.locator("#probe").focus();
    await page.keyboard.press("Control+B");
    await expect(sidebar).toHaveAttribute("data-mode", "icons");

    await page.locator("button[aria-label='Bentangkan menu navigasi']").click();
    await expect(sidebar).not.toHaveAttribute("data-mode", "icons");
    await page.close();
  });

  test("Ctrl+B does nothing under 1024 px", async ({ context, server }) => {
    const page = await context.newPage();
    await page.setViewportSize({ width: 800, height: 900 });
    await openShell(page, server);
    const stored = () => page.evaluate(() => localStorage.getItem("sorvel.sidebar.collapsed"));
    const before = await stored();
    await page.keyboard.press("Control+b");
    await expect.poll(stored).toBe(before);
    await screenshot(page, "shell-800");
    await page.close();
  });

  test("a stored dark theme is on the root before the first frame", async ({ context, server }) => {
    const page = await context.newPage();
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
    await openShell(page, server);
    await expect.poll(() => page.evaluate(() => window.__firstFrameTheme)).toBe("dark");
    await expect(page.locator("body")).toHaveCSS("background-color", "rgb(31, 31, 35)");
    await screenshot(page, "shell-dark");
    await page.close();
  });
});

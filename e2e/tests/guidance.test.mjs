// First-run guidance on a fresh profile: the tour (which neither Escape nor the dimmed page
// closes) and the release notes screen; plus the page head.
import { waitForMenu } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";

test.describe.configure({ mode: "serial" });

test.describe("first-run guidance", () => {
  test.use({
    appOptions: {
      open: false,
      browser: { onboarding: true },
      // A blank page: the first start of the program is the first test's own.
      setup: async (app) => {
        app.page = await app.browser.context.newPage();
      },
    },
  });

  const tour = (page) => page.getByRole("dialog", { name: /Selamat datang|Pintasan|Sidebar|Data demo|Compliance/ });
  const title = (page) => page.locator("#tour-title");

  test("the tour opens after the first start, walks five steps and never returns", async ({ page, server }) => {
    await page.goto(server.url);
    await waitForMenu(page);
    const shownAt = Date.now();
    await expect(page.locator(".tour")).toBeVisible();
    expect(Date.now() - shownAt).toBeLessThan(5000);
    await expect(title(page)).toHaveText("Selamat datang di SORVEL Dashboard");
    await expect(page.locator(".tour")).toContainText("Langkah 1 dari 5");
    await screenshotSet(page, "tour-step1");

    // Neither Escape nor a click on the dimmed page closes it.
    await page.keyboard.press("Escape");
    await page.mouse.click(20, 20);
    await expect(page.locator(".tour")).toHaveCount(1);

    await page.getByRole("button", { name: "Lanjut" }).click();
    await expect(title(page)).toHaveText("Pintasan paling cepat: Ctrl+K");
    await page.getByRole("button", { name: "Kembali" }).click();
    await expect(title(page)).toHaveText("Selamat datang di SORVEL Dashboard");
    for (let i = 0; i < 3; i++) await page.getByRole("button", { name: "Lanjut" }).click();
    await expect(title(page)).toHaveText("Data demo sudah terisi");
    await expect(page.locator(".tour")).toContainText("12 sekolah, 8 supplier, 7 hari menu");
    await page.getByRole("button", { name: "Lanjut" }).click();
    await expect(title(page)).toHaveText("Compliance audit-ready");
    await expect(page.getByRole("button", { name: "Lanjut" })).toHaveCount(0);
    await screenshotSet(page, "tour-step5");
    await page.getByRole("button", { name: "Mulai pakai" }).click();
    await expect(page.locator(".tour")).toHaveCount(0);
    await expect
      .poll(() => page.evaluate(() => localStorage.getItem("sorvel-onboarding-completed")))
      .toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/);

    await page.reload();
    await waitForMenu(page);
    // Well past the tour's 1.5 s delay.
    await page.waitForFunction(() => performance.now() > 4000);
    await expect(page.locator(".tour")).toHaveCount(0);
    await expect(tour(page)).toHaveCount(0);
  });

  test("the release notes list both versions, newest first", async ({ page, server }) => {
    await page.goto(`${server.origin}/changelog`);
    const versions = page.locator("[data-version]");
    await expect(versions).toHaveCount(2);
    await expect(versions.nth(0)).toHaveAttribute("data-version", "0.2.0");
    await expect(versions.nth(1)).toHaveAttribute("data-version", "0.1.0");
    await expect(page.locator(".shell-topbar__subtitle")).toHaveText("2 versi · history perubahan app");
    await expect(page.locator("[data-version='0.2.0']")).toHaveText(
      /v0\.2\.0[\s\S]*Terbaru[\s\S]*Minor[\s\S]*2026-05-12/,
    );
    await expect(page.locator("[data-version='0.2.0'] li")).toHaveCount(9);
    await expect(page.locator("[data-version='0.1.0'] li")).toHaveCount(13);
    await screenshotSet(page, "changelog");
  });

  test("the page head names the program with its theme colour and manifest", async ({ page }) => {
    await expect(page).toHaveTitle("SORVEL Dashboard · Operasi Dapur SPPG");
    await expect(page.locator("meta[name='theme-color']")).toHaveAttribute("content", "#16a34a");
    const manifest = await page.evaluate(async () =>
      (await fetch("/manifest.webmanifest", { credentials: "include" })).json(),
    );
    expect(manifest.name).toBe("SORVEL Dashboard · Operasi Dapur SPPG");
    expect(manifest.theme_color).toBe("#16a34a");
    expect(manifest.icons.map((i) => i.src)).toEqual(["icon.svg"]);
  });
});

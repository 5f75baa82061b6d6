// First-run guidance on a fresh profile: the tour (which neither Escape nor the dimmed page
// closes) and the release notes screen; plus the page head.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, startApp, waitForMenu } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";

describe("first-run guidance", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser } = await startApp({ browser: { onboarding: true } }));
    page = await browser.context.newPage();
  });

  after(() => closeApp({ server, browser }));

  const tour = () => page.getByRole("dialog", { name: /Selamat datang|Pintasan|Sidebar|Data demo|Compliance/ });
  const title = () => page.locator("#tour-title").innerText();

  test("the tour opens after the first start, walks five steps and never returns", async () => {
    await page.goto(server.url);
    await waitForMenu(page);
    const shownAt = Date.now();
    await page.waitForSelector(".tour");
    assert.ok(Date.now() - shownAt < 5000);
    assert.equal(await title(), "Selamat datang di SORVEL Dashboard");
    assert.match(await page.locator(".tour").innerText(), /Langkah 1 dari 5/);
    await screenshotSet(page, "tour-step1");

    // Neither Escape nor a click on the dimmed page closes it.
    await page.keyboard.press("Escape");
    await page.mouse.click(20, 20);
    assert.equal(await page.locator(".tour").count(), 1);

    await page.getByRole("button", { name: "Lanjut" }).click();
    assert.equal(await title(), "Pintasan paling cepat: Ctrl+K");
    await page.getByRole("button", { name: "Kembali" }).click();
    assert.equal(await title(), "Selamat datang di SORVEL Dashboard");
    for (let i = 0; i < 3; i++) await page.getByRole("button", { name: "Lanjut" }).click();
    assert.equal(await title(), "Data demo sudah terisi");
    assert.match(await page.locator(".tour").innerText(), /12 sekolah, 8 supplier, 7 hari menu/);
    await page.getByRole("button", { name: "Lanjut" }).click();
    assert.equal(await title(), "Compliance audit-ready");
    assert.equal(await page.getByRole("button", { name: "Lanjut" }).count(), 0);
    await screenshotSet(page, "tour-step5");
    await page.getByRole("button", { name: "Mulai pakai" }).click();
    await page.waitForSelector(".tour", { state: "detached" });
    const stored = await page.evaluate(() => localStorage.getItem("sorvel-onboarding-completed"));
    assert.match(stored, /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/);

    await page.reload();
    await waitForMenu(page);
    // Well past the tour's 1.5 s delay.
    await page.waitForFunction(() => performance.now() > 4000);
    assert.equal(await page.locator(".tour").count(), 0);
    assert.equal(await tour().count(), 0);
  });

  test("the release notes list both versions, newest first", async () => {
    await page.goto(`${server.origin}/changelog`);
    await page.waitForSelector("[data-version]");
    assert.deepEqual(await page.$$eval("[data-version]", (els) => els.map((e) => e.dataset.version)), [
      "0.2.0",
      "0.1.0",
    ]);
    assert.equal(await page.locator(".shell-topbar__subtitle").innerText(), "2 versi · history perubahan app");
    const newest = await page.locator("[data-version='0.2.0']").innerText();
    assert.match(newest, /v0\.2\.0[\s\S]*Terbaru[\s\S]*Minor[\s\S]*2026-05-12/);
    assert.equal(await page.locator("[data-version='0.2.0'] li").count(), 9);
    assert.equal(await page.locator("[data-version='0.1.0'] li").count(), 13);
    await screenshotSet(page, "changelog");
  });

  test("the page head names the program with its theme colour and manifest", async () => {
    assert.equal(await page.title(), "SORVEL Dashboard · Operasi Dapur SPPG");
    assert.equal(await page.locator("meta[name='theme-color']").getAttribute("content"), "#16a34a");
    const manifest = await page.evaluate(async () =>
      (await fetch("/manifest.webmanifest", { credentials: "include" })).json(),
    );
    assert.equal(manifest.name, "SORVEL Dashboard · Operasi Dapur SPPG");
    assert.equal(manifest.theme_color, "#16a34a");
    assert.deepEqual(
      manifest.icons.map((i) => i.src),
      ["icon.svg"],
    );
  });
});

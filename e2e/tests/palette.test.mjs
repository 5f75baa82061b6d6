// The command palette and the keyboard shortcuts, driven by the keyboard on the demo data.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, openApp } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";

describe("command palette and shortcuts", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp());
  });

  after(() => closeApp({ server, browser }));

  const search = () => page.getByRole("textbox", { name: "Cari di seluruh sistem" });
  const rows = () => page.$$eval(".cmdk__row", (els) => els.map((e) => e.querySelector(".cmdk__title").textContent));
  const activeRow = () => page.locator(".cmdk__row.is-active .cmdk__title").innerText();
  const path = () => new URL(page.url()).pathname;

  async function openPalette() {
    await page.keyboard.press("Control+k");
    await page.waitForFunction(() => document.activeElement?.getAttribute("aria-label") === "Cari di seluruh sistem");
  }

  test("Ctrl+K opens with the search focused, lists fifteen screens and finds records", async () => {
    await page.goto(`${server.origin}/inventory`);
    await page.waitForSelector("tr[data-lot-id]");
    // Also from inside a text field.
    await page.locator("input[type='search']").first().focus();
    await openPalette();
    assert.equal((await rows()).length, 15);
    assert.ok(!(await rows()).includes("Anggaran"));
    assert.equal(await activeRow(), "Dasbor");
    await screenshotSet(page, "palette-default");

    await search().fill("sekol");
    assert.equal((await rows())[0], "Sekolah Mitra");
    const captions = await page.$$eval(".cmdk__caption", (els) => els.map((e) => e.textContent));
    assert.equal(captions[0], "Navigasi");
    assert.ok(captions.includes("Sekolah"));
    await screenshotSet(page, "palette-search");

    // Arrow keys stop at the ends; a list that shrinks below the highlight returns to row 0.
    for (let i = 0; i < 60; i++) await page.keyboard.press("ArrowDown");
    const all = await rows();
    assert.equal(await activeRow(), all[all.length - 1]);
    await search().fill("zzqx");
    assert.match(
      await page.locator(".cmdk__empty").innerText(),
      /^Tidak ada hasil untuk "zzqx"\. Coba kata kunci lebih pendek\.$/,
    );
    await page.keyboard.press("ArrowDown");
    await search().fill("BATCH-20260508-002");
    assert.equal(await activeRow(), "BATCH-20260508-002");
    await page.keyboard.press("Enter");
    await page.waitForURL(`${server.origin}/operations/production/BTC-20260508-002`);
    assert.equal(await page.locator(".cmdk").count(), 0);

    // Closing empties the text; Ctrl+K toggles it shut as well.
    await openPalette();
    await search().fill("menu");
    await page.keyboard.press("Escape");
    await openPalette();
    assert.equal(await search().inputValue(), "");
    await page.keyboard.press("Control+K");
    await page.waitForSelector(".cmdk", { state: "detached" });
  });

  test("g-shortcuts navigate, skip text fields, and the help stays open while they run", async () => {
    await page.goto(`${server.origin}/inventory`);
    await page.waitForSelector("tr[data-lot-id]");
    const field = page.locator("input[type='search']").first();
    await field.focus();
    await page.keyboard.type("gd");
    assert.equal(path(), "/inventory");
    assert.equal(await field.inputValue(), "gd");
    await field.blur();

    await page.keyboard.press("g");
    await page.keyboard.press("s");
    await page.waitForURL(`${server.origin}/partners/schools`);

    // g g d does nothing.
    await page.keyboard.press("g");
    await page.keyboard.press("g");
    await page.keyboard.press("d");
    assert.equal(path(), "/partners/schools");

    await page.keyboard.press("?");
    const help = page.getByRole("dialog", { name: "Pintasan Keyboard" });
    await help.waitFor();
    assert.equal(await help.locator(".kbs__list li").count(), 15);
    await screenshotSet(page, "shortcuts-help");
    await page.keyboard.press("g");
    await page.keyboard.press("d");
    await page.waitForURL(`${server.origin}/`);
    assert.equal(await help.isVisible(), true);
    await page.keyboard.press("Escape");
    await help.waitFor({ state: "detached" });
  });
});

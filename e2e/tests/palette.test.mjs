// The command palette and the keyboard shortcuts, driven by the keyboard on the demo data.
import { screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";

test.describe.configure({ mode: "serial" });

test.describe("command palette and shortcuts", () => {
  const search = (page) => page.getByRole("textbox", { name: "Cari di seluruh sistem" });
  const rows = (page) => page.locator(".cmdk__row");
  const titles = (page) => page.locator(".cmdk__row .cmdk__title");
  const activeRow = (page) => page.locator(".cmdk__row.is-active .cmdk__title");
  const atPath = (path) => (url) => url.pathname === path;

  async function openPalette(page) {
    await page.keyboard.press("Control+k");
    await expect(search(page)).toBeFocused();
  }

  test("Ctrl+K opens with the search focused, lists fifteen screens and finds records", async ({ page, server }) => {
    await page.goto(`${server.origin}/inventory`);
    await expect(page.locator("tr[data-lot-id]").first()).toBeVisible();
    // Also from inside a text field.
    await page.locator("input[type='search']").first().focus();
    await openPalette(page);
    await expect(rows(page)).toHaveCount(15);
    await expect(titles(page).getByText("Anggaran", { exact: true })).toHaveCount(0);
    await expect(activeRow(page)).toHaveText("Dasbor");
    await screenshotSet(page, "palette-default");

    await search(page).fill("sekol");
    await expect(titles(page).first()).toHaveText("Sekolah Mitra");
    const captions = page.locator(".cmdk__caption");
    await expect(captions.first()).toHaveText("Navigasi");
    await expect(captions.filter({ hasText: /^Sekolah$/ }).first()).toBeVisible();
    await screenshotSet(page, "palette-search");

    // Arrow keys stop at the ends; a list that shrinks below the highlight returns to row 0.
    for (let i = 0; i < 60; i++) await page.keyboard.press("ArrowDown");
    await expect(rows(page).last()).toHaveClass(/(^|\s)is-active(\s|$)/);
    await search(page).fill("zzqx");
    await expect(page.locator(".cmdk__empty")).toHaveText(
      'Tidak ada hasil untuk "zzqx". Coba kata kunci lebih pendek.',
    );
    await page.keyboard.press("ArrowDown");
    await search(page).fill("BATCH-20260508-002");
    await expect(activeRow(page)).toHaveText("BATCH-20260508-002");
    await page.keyboard.press("Enter");
    await expect(page).toHaveURL(`${server.origin}/operations/production/BTC-20260508-002`);
    await expect(page.locator(".cmdk")).toHaveCount(0);

    // Closing empties the text; Ctrl+K toggles it shut as well.
    await openPalette(page);
    await search(page).fill("menu");
    await page.keyboard.press("Escape");
    await openPalette(page);
    await expect(search(page)).toHaveValue("");
    await page.keyboard.press("Control+K");
    await expect(page.locator(".cmdk")).toHaveCount(0);
  });

  test("g-shortcuts navigate, skip text fields, and the help stays open while they run", async ({ page, server }) => {
    await page.goto(`${server.origin}/inventory`);
    await expect(page.locator("tr[data-lot-id]").first()).toBeVisible();
    const field = page.locator("input[type='search']").first();
    await field.focus();
    await page.keyboard.type("gd");
    await expect(page).toHaveURL(atPath("/inventory"));
    await expect(field).toHaveValue("gd");
    await field.blur();

    await page.keyboard.press("g");
    await page.keyboard.press("s");
    await expect(page).toHaveURL(`${server.origin}/partners/schools`);

    // g g d does nothing.
    await page.keyboard.press("g");
    await page.keyboard.press("g");
    await page.keyboard.press("d");
    await expect(page).toHaveURL(atPath("/partners/schools"));

    await page.keyboard.press("?");
    const help = page.getByRole("dialog", { name: "Pintasan Keyboard" });
    await expect(help).toBeVisible();
    // Still there once a later key has been handled.
    await expect(page).toHaveURL(atPath("/partners/schools"));
    await expect(help.locator(".kbs__list li")).toHaveCount(15);
    await screenshotSet(page, "shortcuts-help");
    await page.keyboard.press("g");
    await page.keyboard.press("d");
    await expect(page).toHaveURL(`${server.origin}/`);
    await expect(help).toBeVisible();
    await page.keyboard.press("Escape");
    await expect(help).toHaveCount(0);
  });
});

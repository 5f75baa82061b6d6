// The three menu screens on an empty database (started without demo data): each shows its
// empty state instead of figures, and nothing can be copied or exported.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, openApp } from "../lib/app.mjs";

describe("menu screens on an empty database", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp({ at: "2026-05-13T10:00:00+07:00", seed: false }));
  });

  after(() => closeApp({ server, browser }));

  test("menu planning, the lab and the shopping list show their empty states", async () => {
    await page.goto(`${server.origin}/operations/menu-planning`);
    await page.getByText("Belum ada menu untuk minggu ini · klik tanggal di kalender untuk mulai").waitFor();
    await page.locator(".menu-rail").getByText("Belum ada resep").waitFor();
    assert.equal(
      await page.getByRole("button", { name: "Belum ada menu minggu lalu untuk disalin" }).isDisabled(),
      true,
    );
    assert.equal(
      await page.locator(".menu-figures__cell[data-figure='Biaya proyeksi'] .menu-figures__value").innerText(),
      "—",
    );
    await page.getByRole("button", { name: "Tambah Menu", exact: true }).click();
    const form = page.getByRole("dialog", { name: "Tambah Menu Harian" });
    await form.getByText("Belum ada resep di Bank Resep. Buat resep dulu sebelum bisa rencanakan menu.").waitFor();
    await form.getByRole("link", { name: "Buka Bank Resep" }).click();
    await page.waitForURL(/\/operations\/recipes$/);

    await page.goto(`${server.origin}/nutrition/lab`);
    await page.getByText("Belum ada resep — buat resep di Recipe Builder").waitFor();
    await page.locator(".lab-summary").getByText("Belum ada menu minggu ini").waitFor();
    await page.getByText("Tambah menu di Perencanaan Menu untuk lihat analisis lengkap.").waitFor();
    await page.getByText("Belum ada menu di 14 hari terakhir").waitFor();
    assert.deepEqual(await page.locator("select[aria-label='Resep'] option").allInnerTexts(), ["Belum ada resep"]);
    assert.equal(await page.getByTestId("lab-pass-days").locator(".lab-figure__value").innerText(), "0/—");

    await page.goto(`${server.origin}/shopping-list`);
    await page.getByText("Belum ada menu untuk Minggu Depan").waitFor();
    await page.getByText("0 menu · 0 bahan perlu dibeli").waitFor();
    assert.equal(await page.getByRole("button", { name: "Ekspor CSV" }).isDisabled(), true);
  });
});

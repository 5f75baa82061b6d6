// The three menu screens on an empty database (started without demo data): each shows its
// empty state instead of figures, and nothing can be copied or exported.
import { expect, test } from "../lib/fixtures.mjs";

test.describe.configure({ mode: "serial" });

test.describe("menu screens on an empty database", () => {
  test.use({ appOptions: { at: "2026-05-13T10:00:00+07:00", seed: false } });

  test("menu planning, the lab and the shopping list show their empty states", async ({ page, server }) => {
    await page.goto(`${server.origin}/operations/menu-planning`);
    await expect(
      page.getByText("Belum ada menu untuk minggu ini · klik tanggal di kalender untuk mulai"),
    ).toBeVisible();
    await expect(page.locator(".menu-rail").getByText("Belum ada resep")).toBeVisible();
    await expect(page.getByRole("button", { name: "Belum ada menu minggu lalu untuk disalin" })).toBeDisabled();
    await expect(page.locator(".menu-figures__cell[data-figure='Biaya proyeksi'] .menu-figures__value")).toHaveText(
      "—",
    );
    await page.getByRole("button", { name: "Tambah Menu", exact: true }).click();
    const form = page.getByRole("dialog", { name: "Tambah Menu Harian" });
    await expect(
      form.getByText("Belum ada resep di Bank Resep. Buat resep dulu sebelum bisa rencanakan menu."),
    ).toBeVisible();
    await form.getByRole("link", { name: "Buka Bank Resep" }).click();
    await expect(page).toHaveURL(/\/operations\/recipes$/);

    await page.goto(`${server.origin}/nutrition/lab`);
    await expect(page.getByText("Belum ada resep — buat resep di Recipe Builder")).toBeVisible();
    await expect(page.locator(".lab-summary").getByText("Belum ada menu minggu ini")).toBeVisible();
    await expect(page.getByText("Tambah menu di Perencanaan Menu untuk lihat analisis lengkap.")).toBeVisible();
    await expect(page.getByText("Belum ada menu di 14 hari terakhir")).toBeVisible();
    await expect(page.locator("select[aria-label='Resep'] option")).toHaveText(["Belum ada resep"]);
    await expect(page.getByTestId("lab-pass-days").locator(".lab-figure__value")).toHaveText("0/—");

    await page.goto(`${server.origin}/shopping-list`);
    await expect(page.getByText("Belum ada menu untuk Minggu Depan")).toBeVisible();
    await expect(page.getByText("0 menu · 0 bahan perlu dibeli")).toBeVisible();
    await expect(page.getByRole("button", { name: "Ekspor CSV" })).toBeDisabled();
  });
});

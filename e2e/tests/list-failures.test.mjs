// A list whose read the host refuses, on the demo data: the red card with the error's message in
// place of the list, or above the list's card (or the figures over it) with the list's card under
// it as empty, keeping the rows it has without that read, or keeping only its bar.
import { listBar } from "../lib/app.mjs";
import { expect, test } from "../lib/fixtures.mjs";

const CASES = [
  {
    screen: "stock",
    path: "/inventory",
    refused: "FROM ingredient_stocks",
    card: "Gagal memuat stok",
    // In the list's card, under its search box.
    above: (page) => page.getByRole("searchbox", { name: "Cari stok" }),
    below: true,
    under: async (page) => {
      await expect(page.getByRole("table", { name: "Daftar batch stok" })).toHaveCount(0);
      await expect(page.getByText("Belum ada batch stok aktif")).toHaveCount(0);
    },
  },
  {
    screen: "QC history",
    path: "/qc/daily",
    refused: "FROM qc_logs",
    card: "Gagal memuat data",
    above: (page) => page.locator(".ui-kpi").first(),
    under: async (page) => {
      await expect(page.getByText("Belum ada checklist", { exact: true })).toBeVisible();
      await expect(page.getByRole("table", { name: "Riwayat checklist" })).toHaveCount(0);
    },
  },
  {
    screen: "sample bank",
    path: "/qc/sample-bank",
    refused: "FROM sample_banks",
    card: "Gagal memuat data",
    above: (page) => page.locator(".ui-kpi").first(),
    under: async (page) => {
      await expect(page.getByText("Belum ada sampel tersimpan")).toBeVisible();
      await expect(page.getByRole("table", { name: "Daftar sampel" })).toHaveCount(0);
    },
  },
  {
    screen: "cash book",
    path: "/finance",
    refused: "FROM transactions",
    card: "Gagal memuat data",
    above: (page) => page.locator(".ui-kpi").first(),
    under: async (page) => {
      await expect(listBar(page, "Buku Kas · Transaksi Terbaru")).toBeVisible();
      await expect(page.getByRole("table", { name: "Buku kas" })).toHaveCount(0);
      await expect(page.getByText("Belum ada transaksi")).toHaveCount(0);
    },
  },
  {
    screen: "budget",
    path: "/finance/budget",
    refused: "FROM budgets",
    card: "Gagal memuat anggaran",
    above: (page) => listBar(page, /^Per Kategori/),
    // Every category keeps its row.
    under: (page) => expect(page.locator("main tr[data-category]")).toHaveCount(9),
  },
  {
    screen: "attendance",
    path: "/partners/attendance",
    refused: "FROM staff_attendance",
    card: "Gagal memuat absensi",
    above: (page) => listBar(page, /^Daftar Absensi/),
    under: async (page) => {
      await expect(page.locator("main tr[data-staff-id]")).toHaveCount(0);
      await expect(page.getByText("Belum ada staff aktif")).toHaveCount(0);
      await expect(page.locator("main [aria-busy='true']")).toHaveCount(0);
    },
  },
];

test.describe("a list whose read fails", () => {
  for (const c of CASES) {
    test(`${c.screen}: the failure card ${c.below ? "in place of the list" : "above"}, and what stands under it`, async ({
      context,
      server,
    }) => {
      const page = await context.newPage();
      await page.route(
        (url) => url.pathname.startsWith("/__ipc/"),
        (route) => ((route.request().postData() ?? "").includes(c.refused) ? route.abort() : route.continue()),
      );
      await page.goto(`${server.origin}${c.path}`);
      const alert = page.getByRole("alert");
      await expect(alert).toHaveCount(1);
      await expect(alert).toContainText(c.card);
      await expect(alert.locator("span")).not.toBeEmpty();
      const other = c.above(page);
      await expect(other).toBeVisible();
      await expect
        .poll(async () => {
          const [a, o] = [await alert.boundingBox(), await other.boundingBox()];
          return c.below ? a.y >= o.y + o.height : a.y + a.height <= o.y;
        })
        .toBe(true);
      await c.under(page);
      await page.close();
    });
  }
});

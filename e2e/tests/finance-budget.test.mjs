// The cash book and the monthly budget on the product interface with demo data and the pinned
// clock (Friday 8 May 2026, 12:00 WIB): the totals over every transaction, a transaction added,
// edited, refused for a taken number and deleted; budget limits against expenses inserted by SQL,
// their rows and pills, months across years, and a deleted limit.
import { listBar } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const local = (text) => Date.parse(`${text}+07:00`) / 1000;
const MIDNIGHT_8_MAY = local("2026-05-08T00:00:00");

test.describe.configure({ mode: "serial" });

test.describe("finance and budget screens", () => {
  const subtitle = (page) => page.locator(".shell-topbar__subtitle");
  const title = (page) => page.locator(".shell-topbar__title");
  const rowOf = (page, id) => page.locator(`tr[data-txn-id='${id}']`);

  async function openFinance(page, server) {
    await page.goto(`${server.origin}/finance`);
    await expect(page.locator("tr[data-txn-id]").first()).toBeVisible();
  }

  test("the tiles total every transaction; rows show UMKM, method and income", async ({ page, server, kpi }) => {
    // A year-old income with a supplier: counted in the totals, with the UMKM pill.
    await sqlExecute(
      page,
      "INSERT INTO transactions (id, transaction_number, date, type, category, amount, description, payment_method, supplier_id, created_at) " +
        "VALUES ('TXN-OLD', 'TXN-OLD', $1, 'INCOME', 'DONASI', 1000000, 'Donasi beras dari mitra', NULL, 'SUP-001', $1)",
      [local("2025-05-07T00:00:00")],
    );
    await openFinance(page, server);
    await expect(subtitle(page)).toHaveText("10 transaksi · realisasi 16.3 jt dari budget 321.0 jt");
    await expect(kpi("Total Pemasukan")).toHaveKpiValue("321.0jtRp");
    await expect(kpi("Total Pemasukan")).toContainText(/Rp 321\.000\.000/);
    await expect(kpi("Total Pengeluaran")).toHaveKpiValue("16.3jtRp");
    await expect(kpi("Saldo Bersih")).toHaveKpiValue("304.7jtRp");
    await expect(kpi("Saldo Bersih")).toContainText(/Surplus/);
    // 14 725 000 of 16 295 000 paid cashless: 90.4 %.
    await expect(kpi("Rasio Cashless")).toHaveKpiValue("90%");
    await expect(kpi("Rasio Cashless")).toContainText(/✓ ≥ 90% Juknis/);

    const old = rowOf(page, "TXN-OLD");
    for (const shown of [/7 Mei/, /UMKM/, /\+Rp 1\.000\.000/, /—/]) await expect(old).toContainText(shown);
    const gas = rowOf(page, "TXN-20260506-002");
    await expect(gas.locator(".ui-pill--amber")).toHaveText("CASH");
    await expect(gas.locator(".fin-amount")).toHaveText("Rp 720.000");
    await expect(rowOf(page, "TXN-20260508-001").locator(".ui-pill--blue")).toHaveText("TRANSFER");
    await screenshotSet(page, "finance");
  });

  test("a transaction is recorded at local midnight, edited keeping hidden fields, and deleted", async ({
    page,
    server,
    dialog,
  }) => {
    await openFinance(page, server);
    await page.getByRole("button", { name: "Catat Transaksi", exact: true }).click();
    const form = dialog("Catat Transaksi");
    await expect(form).toBeVisible();
    await expect(form.getByLabel("No. Transaksi")).toHaveValue(/^TXN-20260508-120000-[0-9A-F]{4}$/);
    // The number finds the stored row below, read once it holds.
    const number = await form.getByLabel("No. Transaksi").inputValue();
    await expect(form.getByLabel("Tanggal")).toHaveValue("2026-05-08");
    await expect(form.getByLabel("Metode Bayar")).toHaveValue("TRANSFER");
    await form.getByLabel("Deskripsi").fill("Isi ulang gas LPG 12 kg");
    await form.getByLabel("Jumlah (Rp)").fill("");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, 'Periksa input "amount": Jumlah harus > 0');
    await form.getByLabel("Jumlah (Rp)").fill("185000");
    await form.getByLabel("Kategori").selectOption("UTILITAS");
    await form.getByLabel("Metode Bayar").selectOption("CASH");
    await screenshotSet(page, "transaction-form");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Transaksi dicatat");
    await expect(form).toBeHidden();

    const stored = () => sqlSelect(page, "SELECT * FROM transactions WHERE transaction_number = $1", [number]);
    await expect.poll(stored).toMatchObject([
      {
        id: expect.stringMatching(/^TXN-20260508-120000-[0-9A-F]{4}$/),
        date: MIDNIGHT_8_MAY,
        type: "EXPENSE",
        category: "UTILITAS",
        amount: 185000,
        payment_method: "CASH",
        supplier_id: null,
        notes: null,
      },
    ]);
    // Its id names the row on screen below.
    const [row] = await stored();
    expect(row.id).not.toBe(row.transaction_number);
    await expect(rowOf(page, row.id)).toBeVisible();

    // A demo row carries its recorder; editing keeps it, its number and its creation time.
    const [before] = await sqlSelect(page, "SELECT * FROM transactions WHERE id = 'TXN-20260507-002'");
    const honor = rowOf(page, "TXN-20260507-002");
    await honor.hover();
    await honor.getByRole("button", { name: /^Edit / }).click();
    const edit = dialog("Edit Transaksi");
    await expect(edit).toBeVisible();
    await expect(edit.getByLabel("No. Transaksi")).toHaveAttribute("readonly", "");
    await expect(edit.getByLabel("Tanggal")).toHaveValue("2026-05-07");
    await edit.getByLabel("Jumlah (Rp)").fill("4300000");
    await edit.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Transaksi diperbarui");
    await expect
      .poll(() => sqlSelect(page, "SELECT * FROM transactions WHERE id = 'TXN-20260507-002'"))
      .toEqual([{ ...before, amount: 4_300_000 }]);

    const added = rowOf(page, row.id);
    await added.hover();
    await added.getByRole("button", { name: /^Hapus / }).click();
    const confirm = dialog("Hapus Transaksi");
    await expect(confirm).toContainText(
      /Yakin hapus Isi ulang gas LPG 12 kg\? Catatan keuangan akan permanen hilang\./,
    );
    await confirm.getByRole("button", { name: "Ya, Hapus" }).click();
    await waitForToast(page, "Transaksi dihapus");
    await expect(added).toHaveCount(0);
    await expect.poll(() => sqlSelect(page, "SELECT id FROM transactions WHERE id = $1", [row.id])).toHaveLength(0);
  });

  test("a taken transaction number is refused and the form stays open", async ({ page, server, dialog }) => {
    await openFinance(page, server);
    const count = async () => (await sqlSelect(page, "SELECT count(*) AS n FROM transactions"))[0].n;
    const before = await count();
    await page.getByRole("button", { name: "Catat Transaksi", exact: true }).click();
    const form = dialog("Catat Transaksi");
    await form.getByLabel("No. Transaksi").fill("TXN-20260508-001");
    await form.getByLabel("Deskripsi").fill("Duplikat nomor");
    await form.getByLabel("Jumlah (Rp)").fill("1000");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Data sudah ada");
    await expect(form.getByLabel("Deskripsi")).toHaveValue("Duplikat nomor");
    await expect.poll(count).toBe(before);
    await form.getByRole("button", { name: "Batal" }).click();
    await expect(form).toBeHidden();
  });

  test("a long cash book draws only the rows near the view and reaches its last row by scrolling", async ({
    page,
    server,
  }) => {
    await sqlExecute(
      page,
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) " +
        "INSERT INTO transactions (id, transaction_number, date, type, category, amount, description, created_at) " +
        "SELECT printf('TXN-LONG-%03d', i), printf('TXN-LONG-%03d', i), $1 - i * 86400, 'EXPENSE', 'LAINNYA', 1000, 'Uji', $1 FROM n",
      [local("2026-04-01T00:00:00")],
    );
    const [{ n }] = await sqlSelect(page, "SELECT count(*) AS n FROM transactions");
    await openFinance(page, server);
    const rows = page.locator("tr[data-txn-id]");
    await expect.poll(() => rows.count(), { message: `drawn of ${n}` }).toBeLessThan(60);
    await expect(listBar(page, "Buku Kas · Transaksi Terbaru")).toHaveText(new RegExp(String(n)));
    // Scroll with the wheel over the rows, as a user does, until the oldest transaction shows: the
    // table's box scrolls, and the page once the box is at its end.
    const [{ id: oldest }] = await sqlSelect(page, "SELECT id FROM transactions ORDER BY date ASC LIMIT 1");
    const main = page.locator("main");
    const scrollTop = () =>
      main.evaluate((el) => [el, ...el.querySelectorAll(".ui-table-box")].map((b) => b.scrollTop).join());
    // Not drawn yet, and more to scroll: at the end the row may still be on its way to the screen.
    const onward = () =>
      main.evaluate(
        (el, id) =>
          !el.querySelector(`tr[data-txn-id='${id}']`) &&
          [el, ...el.querySelectorAll(".ui-table-box")].some((b) => b.scrollTop + b.clientHeight < b.scrollHeight - 1),
        oldest,
      );
    await rows.first().hover();
    while (await onward()) {
      const before = await scrollTop();
      await page.mouse.wheel(0, 1500);
      await expect.poll(scrollTop).not.toBe(before);
      await expect.poll(() => rows.count()).toBeLessThan(60);
    }
    await expect(rowOf(page, oldest)).toBeAttached();
    await expect(rows.last()).toHaveAttribute("data-txn-id", oldest);
  });

  test("budget limits against the month's expenses, months across years, and a deleted limit", async ({
    page,
    server,
    dialog,
  }) => {
    // Start from known May spending: only these expenses (and one income) exist.
    await sqlExecute(page, "DELETE FROM transactions");
    const insert = (id, date, type, category, amount) =>
      sqlExecute(
        page,
        "INSERT INTO transactions (id, transaction_number, date, type, category, amount, description, created_at) VALUES ($1, $1, $2, $3, $4, $5, 'x', $2)",
        [id, date, type, category, amount],
      );
    await insert("T1", local("2026-05-02T00:00:00"), "EXPENSE", "UTILITAS", 720_000);
    await insert("T2", local("2026-05-31T23:00:00"), "EXPENSE", "GAJI", 4_200_000);
    await insert("T3", local("2026-05-05T00:00:00"), "EXPENSE", "LAINNYA", 300_000);
    await insert("T4", local("2026-05-05T00:00:00"), "EXPENSE", "DONASI", 999_000);
    await insert("T5", local("2026-05-01T00:00:00"), "INCOME", "GAJI", 50_000_000);
    await insert("T6", local("2026-04-30T23:59:00"), "EXPENSE", "KEMASAN", 400_000);

    await page.goto(`${server.origin}/finance/budget`);
    await expect(page.locator("tr[data-category]").first()).toBeVisible();
    await expect(title(page)).toHaveText("Anggaran Mei 2026");
    await expect(subtitle(page)).toHaveText("0 kategori dianggarkan · Rp 0 limit · semua dalam batas");
    const row = (c) => page.locator(`tr[data-category='${c}']`);
    const cell = (c, name) => row(c).locator(`[data-cell='${name}']`);
    await expect(page.locator("tr[data-category]")).toHaveCount(9);
    await expect(cell("GAJI", "actual")).toHaveText("Rp 4.200.000");
    await expect(cell("GAJI", "limit")).toHaveText("—");
    await expect(cell("GAJI", "variance")).toHaveText("—");
    await expect(cell("GAJI", "utilisation")).toHaveText("Belum di-budget");
    await expect(cell("KEMASAN", "actual")).toHaveText("Rp 0");
    await expect(row("PEMBELIAN_BAHAN").locator(".ui-pill")).toHaveText("PEMBELIAN");

    // Set Limit opens the locked edit dialog; 0 is refused.
    await row("UTILITAS").getByRole("button", { name: "Set Limit" }).click();
    const edit = dialog("Edit Budget Kategori");
    await expect(edit).toBeVisible();
    await expect(edit.getByLabel("Kategori")).toHaveValue("Utilitas (Listrik, Gas, Air)");
    await expect(edit).toContainText(/Set limit untuk Mei 2026/);
    await edit.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Limit harus > 0");
    await edit.getByLabel("Limit (Rp)").fill("900000");
    await edit.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Budget diperbarui");
    await expect(row("UTILITAS")).toHaveAttribute("data-state", "warn");
    await expect(cell("UTILITAS", "variance")).toHaveText("+Rp 180.000");
    await expect(cell("UTILITAS", "utilisation")).toHaveText(/80%/);

    await page.getByRole("button", { name: "Tambah Anggaran" }).click();
    const add = dialog("Tambah Budget Kategori");
    await add.getByLabel("Kategori").selectOption("GAJI");
    await add.getByLabel("Limit (Rp)").fill("4000000");
    await add.getByLabel("Catatan").fill("  honor relawan  ");
    await screenshotSet(page, "budget-form");
    await add.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Budget ditambahkan");
    await expect(row("GAJI")).toHaveAttribute("data-state", "over");
    await expect(cell("GAJI", "variance")).toHaveText("Rp 200.000");
    await expect(cell("GAJI", "utilisation")).toHaveText(/100%/);
    await expect(row("GAJI").getByLabel("Over budget")).toBeVisible();
    await expect
      .poll(() => sqlSelect(page, "SELECT id, fiscal_month, limit_amount, notes FROM budgets ORDER BY id"))
      .toEqual([
        { id: "BGT-2026-05-GAJI", fiscal_month: "2026-05", limit_amount: 4_000_000, notes: "honor relawan" },
        { id: "BGT-2026-05-UTILITAS", fiscal_month: "2026-05", limit_amount: 900_000, notes: null },
      ]);

    await expect(subtitle(page)).toHaveText("2 kategori dianggarkan · Rp 4.900.000 limit · 1 kategori over-budget");
    // Actual 5 220 000 against 4 900 000; forecast 5 220 000 / 8 × 31 = 20 227 500.
    const pills = page.getByTestId("budget-pills");
    await expect(pills).toContainText(/Limit Rp 4\.900\.000/);
    await expect(pills).toContainText(/Actual Rp 5\.220\.000/);
    await expect(pills).toContainText(/Over Rp 320\.000/);
    await expect(pills).toContainText(/Forecast Rp 20\.227\.500/);
    await expect(listBar(page, /^Per Kategori/)).toContainText(/107% terpakai/);
    await screenshotSet(page, "budget");

    // Months: back to April (the 30 April 23:59 expense), on to June (nothing), across the year.
    await page.getByRole("button", { name: "Bulan sebelumnya" }).click();
    await expect(title(page)).toHaveText("Anggaran April 2026");
    await expect(cell("KEMASAN", "actual")).toHaveText("Rp 400.000");
    await expect(pills).not.toContainText(/Forecast/);
    await page.getByRole("button", { name: "Bulan berikutnya" }).click();
    await page.getByRole("button", { name: "Bulan berikutnya" }).click();
    await expect(title(page)).toHaveText("Anggaran Juni 2026");
    for (const c of ["GAJI", "UTILITAS", "LAINNYA"]) await expect(cell(c, "actual")).toHaveText("Rp 0");
    const month = page.getByLabel("Pilih bulan fiskal");
    await month.fill("2026-12");
    await expect(title(page)).toHaveText("Anggaran Desember 2026");
    await page.getByRole("button", { name: "Bulan berikutnya" }).click();
    await expect(title(page)).toHaveText("Anggaran Januari 2027");
    await expect(month).toHaveValue("2027-01");
    await page.getByRole("button", { name: "Hari ini" }).click();
    await expect(title(page)).toHaveText("Anggaran Mei 2026");

    await row("UTILITAS").getByRole("button", { name: "Hapus budget" }).click();
    const confirm = dialog("Hapus budget Utilitas (Listrik, Gas, Air)?");
    await expect(confirm).toContainText(/Limit budget akan dihapus\. Actual spending tetap tercatat di transactions\./);
    await confirm.getByRole("button", { name: "Konfirmasi" }).click();
    await waitForToast(page, "Budget Utilitas (Listrik, Gas, Air) dihapus.");
    await expect(row("UTILITAS").getByRole("button", { name: "Set Limit" })).toBeVisible();
    await expect.poll(() => sqlSelect(page, "SELECT id FROM budgets")).toEqual([{ id: "BGT-2026-05-GAJI" }]);
    await expect(cell("UTILITAS", "actual")).toHaveText("Rp 720.000");
  });
});

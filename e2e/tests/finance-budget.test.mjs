// The cash book and the monthly budget on the product interface with demo data and the pinned
// clock (Friday 8 May 2026, 12:00 WIB): the totals over every transaction, a transaction added,
// edited, refused for a taken number and deleted; budget limits against expenses inserted by SQL,
// their rows and pills, months across years, and a deleted limit.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, dialog, kpi, kpiValue, openApp } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const local = (text) => Date.parse(`${text}+07:00`) / 1000;
const MIDNIGHT_8_MAY = local("2026-05-08T00:00:00");

describe("finance and budget screens", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp());
  });

  after(() => closeApp({ server, browser }));

  const subtitle = () => page.locator(".shell-topbar__subtitle").innerText();
  const title = () => page.locator(".shell-topbar__title").innerText();
  const rowOf = (id) => page.locator(`tr[data-txn-id='${id}']`);

  async function openFinance() {
    await page.goto(`${server.origin}/finance`);
    await page.waitForSelector("tr[data-txn-id]");
  }

  test("the tiles total every transaction; rows show UMKM, method and income", async () => {
    // A year-old income with a supplier: counted in the totals, with the UMKM pill.
    await sqlExecute(
      page,
      "INSERT INTO transactions (id, transaction_number, date, type, category, amount, description, payment_method, supplier_id, created_at) " +
        "VALUES ('TXN-OLD', 'TXN-OLD', $1, 'INCOME', 'DONASI', 1000000, 'Donasi beras dari mitra', NULL, 'SUP-001', $1)",
      [local("2025-05-07T00:00:00")],
    );
    await openFinance();
    assert.equal(await subtitle(), "10 transaksi · realisasi 16.3 jt dari budget 321.0 jt");
    assert.equal(await kpiValue(page, "Total Pemasukan"), "321.0jtRp");
    assert.match(await kpi(page, "Total Pemasukan").innerText(), /Rp 321\.000\.000/);
    assert.equal(await kpiValue(page, "Total Pengeluaran"), "16.3jtRp");
    assert.equal(await kpiValue(page, "Saldo Bersih"), "304.7jtRp");
    assert.match(await kpi(page, "Saldo Bersih").innerText(), /Surplus/);
    // 14 725 000 of 16 295 000 paid cashless: 90.4 %.
    assert.equal(await kpiValue(page, "Rasio Cashless"), "90%");
    assert.match(await kpi(page, "Rasio Cashless").innerText(), /✓ ≥ 90% Juknis/);

    const old = await rowOf("TXN-OLD").innerText();
    assert.match(old, /7 Mei/);
    assert.match(old, /UMKM/);
    assert.match(old, /\+Rp 1\.000\.000/);
    assert.match(old, /—/);
    const gas = rowOf("TXN-20260506-002");
    assert.equal(await gas.locator(".ui-pill--amber").innerText(), "CASH");
    assert.equal(await gas.locator(".fin-amount").innerText(), "Rp 720.000");
    assert.equal(await rowOf("TXN-20260508-001").locator(".ui-pill--blue").innerText(), "TRANSFER");
    await screenshotSet(page, "finance");
  });

  test("a transaction is recorded at local midnight, edited keeping hidden fields, and deleted", async () => {
    await openFinance();
    await page.getByRole("button", { name: "Catat Transaksi", exact: true }).click();
    const form = dialog(page, "Catat Transaksi");
    await form.waitFor();
    const number = await form.getByLabel("No. Transaksi").inputValue();
    assert.match(number, /^TXN-20260508-120000-[0-9A-F]{4}$/);
    assert.equal(await form.getByLabel("Tanggal").inputValue(), "2026-05-08");
    assert.equal(await form.getByLabel("Metode Bayar").inputValue(), "TRANSFER");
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
    await form.waitFor({ state: "detached" });

    const [row] = await sqlSelect(page, "SELECT * FROM transactions WHERE transaction_number = $1", [number]);
    assert.match(row.id, /^TXN-20260508-120000-[0-9A-F]{4}$/);
    assert.notEqual(row.id, row.transaction_number);
    assert.equal(row.date, MIDNIGHT_8_MAY);
    assert.deepEqual([row.type, row.category, row.amount, row.payment_method], ["EXPENSE", "UTILITAS", 185000, "CASH"]);
    assert.equal(row.supplier_id, null);
    assert.equal(row.notes, null);
    await rowOf(row.id).waitFor();

    // A demo row carries its recorder; editing keeps it, its number and its creation time.
    const [before] = await sqlSelect(page, "SELECT * FROM transactions WHERE id = 'TXN-20260507-002'");
    const honor = rowOf("TXN-20260507-002");
    await honor.hover();
    await honor.getByRole("button", { name: /^Edit / }).click();
    const edit = dialog(page, "Edit Transaksi");
    await edit.waitFor();
    assert.equal(await edit.getByLabel("No. Transaksi").getAttribute("readonly"), "");
    assert.equal(await edit.getByLabel("Tanggal").inputValue(), "2026-05-07");
    await edit.getByLabel("Jumlah (Rp)").fill("4300000");
    await edit.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Transaksi diperbarui");
    const [after] = await sqlSelect(page, "SELECT * FROM transactions WHERE id = 'TXN-20260507-002'");
    assert.deepEqual(after, { ...before, amount: 4_300_000 });

    const added = rowOf(row.id);
    await added.hover();
    await added.getByRole("button", { name: /^Hapus / }).click();
    const confirm = dialog(page, "Hapus Transaksi");
    assert.match(
      await confirm.innerText(),
      /Yakin hapus Isi ulang gas LPG 12 kg\? Catatan keuangan akan permanen hilang\./,
    );
    await confirm.getByRole("button", { name: "Ya, Hapus" }).click();
    await waitForToast(page, "Transaksi dihapus");
    await added.waitFor({ state: "detached" });
    assert.equal((await sqlSelect(page, "SELECT id FROM transactions WHERE id = $1", [row.id])).length, 0);
  });

  test("a taken transaction number is refused and the form stays open", async () => {
    await openFinance();
    const count = (await sqlSelect(page, "SELECT count(*) AS n FROM transactions"))[0].n;
    await page.getByRole("button", { name: "Catat Transaksi", exact: true }).click();
    const form = dialog(page, "Catat Transaksi");
    await form.getByLabel("No. Transaksi").fill("TXN-20260508-001");
    await form.getByLabel("Deskripsi").fill("Duplikat nomor");
    await form.getByLabel("Jumlah (Rp)").fill("1000");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Data sudah ada");
    assert.equal(await form.getByLabel("Deskripsi").inputValue(), "Duplikat nomor");
    assert.equal((await sqlSelect(page, "SELECT count(*) AS n FROM transactions"))[0].n, count);
    await form.getByRole("button", { name: "Batal" }).click();
    await form.waitFor({ state: "detached" });
  });

  test("a long cash book draws only the rows near the view and reaches its last row by scrolling", async () => {
    await sqlExecute(
      page,
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) " +
        "INSERT INTO transactions (id, transaction_number, date, type, category, amount, description, created_at) " +
        "SELECT printf('TXN-LONG-%03d', i), printf('TXN-LONG-%03d', i), $1 - i * 86400, 'EXPENSE', 'LAINNYA', 1000, 'Uji', $1 FROM n",
      [local("2026-04-01T00:00:00")],
    );
    const [{ n }] = await sqlSelect(page, "SELECT count(*) AS n FROM transactions");
    await openFinance();
    const drawn = () => page.locator("tr[data-txn-id]").count();
    assert.ok((await drawn()) < 60, `drawn ${await drawn()} of ${n}`);
    assert.match(await page.locator(".fin-book .ui-card-heading").innerText(), new RegExp(String(n)));
    // Scroll the page with the wheel, as a user does, until the oldest transaction shows.
    const [{ id: oldest }] = await sqlSelect(page, "SELECT id FROM transactions ORDER BY date ASC LIMIT 1");
    await page.locator("tr[data-txn-id]").first().hover();
    while ((await page.locator(`tr[data-txn-id='${oldest}']`).count()) === 0) {
      const before = await page.locator("main").evaluate((main) => main.scrollTop);
      await page.mouse.wheel(0, 1500);
      await page.waitForFunction((b) => document.querySelector("main").scrollTop !== b, before);
      assert.ok((await drawn()) < 60);
    }
    const lastId = await page.$$eval("tr[data-txn-id]", (trs) => trs.at(-1).dataset.txnId);
    assert.equal(lastId, oldest);
  });

  test("budget limits against the month's expenses, months across years, and a deleted limit", async () => {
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
    await page.waitForSelector("tr[data-category]");
    assert.equal(await title(), "Anggaran Mei 2026");
    assert.equal(await subtitle(), "0 kategori dianggarkan · Rp 0 limit · semua dalam batas");
    const row = (c) => page.locator(`tr[data-category='${c}']`);
    const cell = (c, name) => row(c).locator(`[data-cell='${name}']`).innerText();
    assert.equal(await page.locator("tr[data-category]").count(), 9);
    assert.equal(await cell("GAJI", "actual"), "Rp 4.200.000");
    assert.equal(await cell("GAJI", "limit"), "—");
    assert.equal(await cell("GAJI", "variance"), "—");
    assert.equal(await cell("GAJI", "utilisation"), "Belum di-budget");
    assert.equal(await cell("KEMASAN", "actual"), "Rp 0");
    assert.equal(await row("PEMBELIAN_BAHAN").locator(".ui-pill").innerText(), "PEMBELIAN");

    // Set Limit opens the locked edit dialog; 0 is refused.
    await row("UTILITAS").getByRole("button", { name: "Set Limit" }).click();
    const edit = dialog(page, "Edit Budget Kategori");
    await edit.waitFor();
    assert.equal(await edit.getByLabel("Kategori").inputValue(), "Utilitas (Listrik, Gas, Air)");
    assert.match(await edit.innerText(), /Set limit untuk Mei 2026/);
    await edit.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Limit harus > 0");
    await edit.getByLabel("Limit (Rp)").fill("900000");
    await edit.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Budget diperbarui");
    await page.waitForFunction(() => document.querySelector("tr[data-category='UTILITAS']")?.dataset.state === "warn");
    assert.equal(await cell("UTILITAS", "variance"), "+Rp 180.000");
    assert.match(await cell("UTILITAS", "utilisation"), /80%/);

    await page.getByRole("button", { name: "Tambah Anggaran" }).click();
    const add = dialog(page, "Tambah Budget Kategori");
    await add.getByLabel("Kategori").selectOption("GAJI");
    await add.getByLabel("Limit (Rp)").fill("4000000");
    await add.getByLabel("Catatan").fill("  honor relawan  ");
    await screenshotSet(page, "budget-form");
    await add.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Budget ditambahkan");
    await page.waitForFunction(() => document.querySelector("tr[data-category='GAJI']")?.dataset.state === "over");
    assert.equal(await cell("GAJI", "variance"), "Rp 200.000");
    assert.match(await cell("GAJI", "utilisation"), /100%/);
    await row("GAJI").getByLabel("Over budget").waitFor();
    const budgets = await sqlSelect(page, "SELECT id, fiscal_month, limit_amount, notes FROM budgets ORDER BY id");
    assert.deepEqual(budgets, [
      { id: "BGT-2026-05-GAJI", fiscal_month: "2026-05", limit_amount: 4_000_000, notes: "honor relawan" },
      { id: "BGT-2026-05-UTILITAS", fiscal_month: "2026-05", limit_amount: 900_000, notes: null },
    ]);

    assert.equal(await subtitle(), "2 kategori dianggarkan · Rp 4.900.000 limit · 1 kategori over-budget");
    // Actual 5 220 000 against 4 900 000; forecast 5 220 000 / 8 × 31 = 20 227 500.
    const pills = await page.getByTestId("budget-pills").innerText();
    assert.match(pills, /Limit Rp 4\.900\.000/);
    assert.match(pills, /Actual Rp 5\.220\.000/);
    assert.match(pills, /Over Rp 320\.000/);
    assert.match(pills, /Forecast Rp 20\.227\.500/);
    assert.match(await page.locator(".bgt-table-card").innerText(), /107% terpakai/);
    await screenshotSet(page, "budget");

    // Months: back to April (the 30 April 23:59 expense), on to June (nothing), across the year.
    await page.getByRole("button", { name: "Bulan sebelumnya" }).click();
    await page.waitForFunction(
      () => document.querySelector(".shell-topbar__title")?.textContent === "Anggaran April 2026",
    );
    assert.equal(await cell("KEMASAN", "actual"), "Rp 400.000");
    assert.doesNotMatch(await page.getByTestId("budget-pills").innerText(), /Forecast/);
    await page.getByRole("button", { name: "Bulan berikutnya" }).click();
    await page.getByRole("button", { name: "Bulan berikutnya" }).click();
    await page.waitForFunction(
      () => document.querySelector(".shell-topbar__title")?.textContent === "Anggaran Juni 2026",
    );
    for (const c of ["GAJI", "UTILITAS", "LAINNYA"]) assert.equal(await cell(c, "actual"), "Rp 0");
    const month = page.getByLabel("Pilih bulan fiskal");
    await month.fill("2026-12");
    await page.waitForFunction(
      () => document.querySelector(".shell-topbar__title")?.textContent === "Anggaran Desember 2026",
    );
    await page.getByRole("button", { name: "Bulan berikutnya" }).click();
    await page.waitForFunction(
      () => document.querySelector(".shell-topbar__title")?.textContent === "Anggaran Januari 2027",
    );
    assert.equal(await month.inputValue(), "2027-01");
    await page.getByRole("button", { name: "Hari ini" }).click();
    await page.waitForFunction(
      () => document.querySelector(".shell-topbar__title")?.textContent === "Anggaran Mei 2026",
    );

    await row("UTILITAS").getByRole("button", { name: "Hapus budget" }).click();
    const confirm = dialog(page, "Hapus budget Utilitas (Listrik, Gas, Air)?");
    assert.match(
      await confirm.innerText(),
      /Limit budget akan dihapus\. Actual spending tetap tercatat di transactions\./,
    );
    await confirm.getByRole("button", { name: "Konfirmasi" }).click();
    await waitForToast(page, "Budget Utilitas (Listrik, Gas, Air) dihapus.");
    await row("UTILITAS").getByRole("button", { name: "Set Limit" }).waitFor();
    assert.deepEqual(await sqlSelect(page, "SELECT id FROM budgets"), [{ id: "BGT-2026-05-GAJI" }]);
    assert.equal(await cell("UTILITAS", "actual"), "Rp 720.000");
  });
});

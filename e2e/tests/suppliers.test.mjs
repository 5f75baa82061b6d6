// The suppliers screen on the product interface with demo data and the pinned clock: the
// mandate figures, tabs and rows, a new supplier, a taken id, an edit that keeps what the form
// does not show, a rating given with a right click, a delete refused by a stock lot, and the
// import dialog.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, dialog, openApp } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const NOW_S = Date.parse("2026-05-08T12:00:00+07:00") / 1000;

describe("suppliers screen", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp());
  });

  after(() => closeApp({ server, browser }));

  async function openList() {
    await page.goto(`${server.origin}/partners/suppliers`);
    await page.waitForSelector("tr[data-supplier-id]");
  }

  const rowIds = () => page.$$eval("tr[data-supplier-id]", (rows) => rows.map((r) => r.dataset.supplierId));
  const tabs = () => page.getByRole("group", { name: "Filter tipe supplier" }).getByRole("button").allInnerTexts();
  const row = (id) => page.locator(`tr[data-supplier-id='${id}']`);

  test("the mandate, tabs and rows follow the demo suppliers", async () => {
    await openList();
    await page.locator("header").getByText("7 supplier · 4 UMKM lokal · proporsi UMKM 53%").waitFor();
    assert.equal((await page.getByTestId("mandate-ratio").innerText()).replace(/\s+/g, ""), "53%");
    await page.getByText("Di bawah target ≥75%").waitFor();
    assert.equal(await page.getByTestId("mandate-total").innerText(), "Total pembelian: Rp 98.640.000 (98.6 jt)");
    assert.equal(await page.getByTestId("mandate-local").innerText(), "UMKM: Rp 52.340.000 (52.3 jt)");
    assert.match(await page.getByTestId("mandate-bar").innerText(), /UMKM 53%\s*Lain 47%/);
    assert.deepEqual(await tabs(), ["Semua · 7", "UMKM Lokal · 4", "Distributor · 2", "Pasar · 1"]);

    // QC pass bands and the row's pills.
    const qc = async (id) => (await row(id).getByTestId("qc-pass").innerText()).trim();
    assert.equal(await qc("SUP-001"), "100%");
    assert.match(await row("SUP-001").locator(".qc-pass__value").getAttribute("class"), /qc-pass--brand/);
    assert.equal(await qc("SUP-002"), "94%");
    assert.match(await row("SUP-002").locator(".qc-pass__value").getAttribute("class"), /qc-pass--warning/);
    assert.equal(await qc("SUP-007"), "88%");
    assert.match(await row("SUP-007").locator(".qc-pass__value").getAttribute("class"), /qc-pass--danger/);
    assert.match(
      await row("SUP-002").locator("td").first().innerText(),
      /Peternakan Ayam Berkah\s*UMKM\s*Investigasi\s*Peternak · 5\.7 km/,
    );
    assert.match(await row("SUP-005").locator("td").nth(1).innerText(), /beras\s*pisang\s*gula\s*\+1/);
    assert.equal(await row("SUP-005").locator("td").nth(3).innerText(), "Rp 28.700.000");

    // A distributor flagged as local counts as local, not as distributor, yet its tab lists it.
    await sqlExecute(page, "UPDATE suppliers SET is_local_umkm = 1 WHERE id = 'SUP-005'");
    await page.reload();
    await page.waitForSelector("tr[data-supplier-id]");
    assert.deepEqual(await tabs(), ["Semua · 7", "UMKM Lokal · 5", "Distributor · 1", "Pasar · 1"]);
    await page.getByRole("button", { name: "Distributor · 1" }).click();
    await page.waitForFunction(() => document.querySelectorAll("tr[data-supplier-id]").length === 2);
    assert.deepEqual(await rowIds(), ["SUP-005", "SUP-006"]);
    await page.getByPlaceholder("Cari supplier, kontak…").fill("ridwan");
    await page.waitForFunction(() => document.querySelectorAll("tr[data-supplier-id]").length === 1);
    await page.getByPlaceholder("Cari supplier, kontak…").fill("zzz");
    await page.getByText("Tidak ada supplier cocok dengan filter aktif. Coba ubah pencarian atau tipe.").waitFor();
    await page.getByPlaceholder("Cari supplier, kontak…").fill("");
    await page.getByRole("button", { name: "Semua · 7" }).click();
    await sqlExecute(page, "UPDATE suppliers SET is_local_umkm = 0 WHERE id = 'SUP-005'");
    await page.reload();
    await page.waitForSelector("tr[data-supplier-id]");
    await page.locator("header").getByText("proporsi UMKM 53%").waitFor();
    await screenshotSet(page, "suppliers");
  });

  test("a new supplier, a taken id and an edit that keeps the hidden fields", async () => {
    await openList();
    await page.evaluate(() => localStorage.removeItem("sorvel-draft-supplier-form"));
    await page.getByRole("button", { name: "Tambah Supplier", exact: true }).click();
    let form = dialog(page, "Tambah Supplier");
    await form.waitFor();
    await form.getByLabel("ID Supplier").fill("SUP-001");
    await form.getByLabel("Nama Supplier").fill("UD Sayur Segar");
    await form.getByLabel("Nama Kontak").fill("Pak Budi");
    await form.getByLabel("No. Telepon").fill("0852-6110-0099");
    await form.getByLabel("Alamat").fill("Jl. Pasar Baru No. 3");
    await form.getByLabel("Produk yang Disediakan").fill(" Bayam ,, Kangkung , ");
    await form.getByRole("button", { name: "Simpan" }).click();
    assert.equal(
      await waitForToast(page, "sudah dipakai"),
      'ID "SUP-001" sudah dipakai oleh supplier "Kelompok Tani Hijau Lestari". Pakai ID berbeda.',
    );
    assert.ok(await form.isVisible(), "the form stays open");
    await form.getByLabel("ID Supplier").fill("SUP-E2E");
    await screenshotSet(page, "supplier-form");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Supplier ditambahkan");
    await form.waitFor({ state: "detached" });
    const [created] = await sqlSelect(
      page,
      "SELECT product_categories, distance_from_sppg, rating, total_orders, total_spend, qc_fail_count, province, city, " +
        "latitude, bank_name, tax_number, average_lead_time_days, payment_terms, preferred_payment_method, is_local_umkm, type, " +
        "whatsapp_number, created_at FROM suppliers WHERE id = 'SUP-E2E'",
    );
    assert.deepEqual(created, {
      product_categories: '["Bayam","Kangkung"]',
      distance_from_sppg: null,
      rating: 5,
      total_orders: 0,
      total_spend: 0,
      qc_fail_count: 0,
      province: "Aceh",
      city: "Kabupaten Aceh Selatan",
      latitude: null,
      bank_name: null,
      tax_number: null,
      average_lead_time_days: null,
      payment_terms: "COD",
      preferred_payment_method: "TRANSFER",
      is_local_umkm: 1,
      type: "UMKM",
      whatsapp_number: null,
      created_at: NOW_S,
    });
    assert.equal(await row("SUP-E2E").locator(".partner-table__sub").innerText(), "UMKM Lokal");
    assert.equal((await row("SUP-E2E").getByTestId("qc-pass").innerText()).trim(), "—");

    await sqlExecute(
      page,
      "UPDATE suppliers SET latitude = 3.2, longitude = 97.1, bank_account_number = '7001', bank_name = 'BSI', " +
        "tax_number = '01.234', province = 'Sumut', created_at = 1700000000 WHERE id = 'SUP-006'",
    );
    const [before] = await sqlSelect(page, "SELECT * FROM suppliers WHERE id = 'SUP-006'");
    await page.reload();
    await page.waitForSelector("tr[data-supplier-id]");
    await row("SUP-006").hover();
    await row("SUP-006").getByRole("button", { name: "Edit PT Minyak Nusa Distribusi" }).click();
    form = dialog(page, "Edit Supplier");
    await form.waitFor();
    assert.equal(await form.getByLabel("ID Supplier").getAttribute("readonly"), "");
    assert.equal(await form.getByLabel("Produk yang Disediakan").inputValue(), "minyak goreng");
    await form.getByLabel("Produk yang Disediakan").fill("minyak goreng, margarin");
    await form.getByLabel("UMKM Lokal?").selectOption("true");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Supplier diperbarui");
    await form.waitFor({ state: "detached" });
    const [afterRow] = await sqlSelect(page, "SELECT * FROM suppliers WHERE id = 'SUP-006'");
    assert.deepEqual(afterRow, {
      ...before,
      product_categories: '["minyak goreng","margarin"]',
      is_local_umkm: 1,
      updated_at: NOW_S,
    });
  });

  test("a rating with a right click, the QC counter and a dated note", async () => {
    await openList();
    const [before] = await sqlSelect(page, "SELECT notes FROM suppliers WHERE id = 'SUP-002'");
    await row("SUP-002").getByRole("button", { name: "Beri rating untuk Peternakan Ayam Berkah" }).click();
    const rate = dialog(page, "Rating: Peternakan Ayam Berkah");
    await rate.waitFor();
    await rate.getByText("Update rating + QC fail count. Sebelumnya: 4.6 ⭐ · 1 kegagalan.").waitFor();
    const star4 = rate.getByRole("button", { name: "Beri 4 bintang" });
    assert.equal(await star4.getAttribute("title"), "Klik = 4, klik kanan = 3.5");
    // The context menu is suppressed on a star.
    const prevented = await star4.evaluate((el) => {
      const e = new MouseEvent("contextmenu", { bubbles: true, cancelable: true, button: 2 });
      el.dispatchEvent(e);
      return e.defaultPrevented;
    });
    assert.equal(prevented, true);
    await star4.click({ button: "right" });
    assert.equal((await rate.getByTestId("rating-value").innerText()).replace(/\s+/g, " "), "3.5 Baik");
    const lit = await rate.locator(".rating-dialog__star").evaluateAll((els) => els.map((e) => e.dataset.lit));
    assert.deepEqual(lit, ["true", "true", "true", "true", "false"]);

    await rate.getByRole("button", { name: "Kurangi 1" }).click();
    const minus = rate.getByRole("button", { name: "Tidak bisa kurang lagi (sudah 0)" });
    assert.equal(await minus.isDisabled(), true);
    assert.equal(await rate.getByTestId("qc-change").innerText(), "-1 dari sebelumnya");
    for (let i = 0; i < 3; i++) await rate.getByRole("button", { name: "Tambah 1" }).click();
    assert.equal(await rate.getByTestId("qc-change").innerText(), "+2 dari sebelumnya");
    assert.match(await rate.getByTestId("qc-change").getAttribute("class"), /--danger/);
    await rate.getByPlaceholder(/Sayur layu/).fill("  Sayur layu 2x  ");
    await screenshotSet(page, "supplier-rating");
    await rate.getByRole("button", { name: "Simpan Rating" }).click();
    await waitForToast(page, "Rating Peternakan Ayam Berkah updated ke 3.5 ⭐");
    await rate.waitFor({ state: "detached" });
    const [afterRow] = await sqlSelect(
      page,
      "SELECT rating, qc_fail_count, notes, updated_at FROM suppliers WHERE id = 'SUP-002'",
    );
    assert.deepEqual(afterRow, {
      rating: 3.5,
      qc_fail_count: 3,
      // The reason goes in as typed; only the whole notes lose their outer blanks.
      notes: `${before.notes}\n[08 Mei 2026] Rating 3.5:   Sayur layu 2x`,
      updated_at: NOW_S,
    });
    assert.equal((await row("SUP-002").locator(".supplier-score").innerText()).trim(), "3.5");

    // Without a reason the notes stay as they are; each opening starts from the stored values.
    await row("SUP-002").getByRole("button", { name: "Beri rating untuk Peternakan Ayam Berkah" }).click();
    await rate.waitFor();
    assert.equal((await rate.getByTestId("qc-fail-count").innerText()).trim(), "3 kali gagal QC");
    await rate.getByRole("button", { name: "Beri 5 bintang" }).click();
    await rate.getByRole("button", { name: "Simpan Rating" }).click();
    await waitForToast(page, "updated ke 5.0 ⭐");
    const [again] = await sqlSelect(page, "SELECT rating, notes FROM suppliers WHERE id = 'SUP-002'");
    assert.deepEqual(again, { rating: 5, notes: afterRow.notes });
  });

  test("a supplier with stock lots is not deleted; a free one is", async () => {
    await openList();
    const del = async (id, name, orders) => {
      await row(id).hover();
      await row(id)
        .getByRole("button", { name: `Hapus ${name}` })
        .click();
      const confirm = dialog(page, "Hapus Supplier");
      await confirm.waitFor();
      await confirm.getByText(`Yakin hapus ${name}? Total order ${orders} akan tetap di history transaksi.`).waitFor();
      await confirm.getByRole("button", { name: "Ya, Hapus" }).click();
      await confirm.waitFor({ state: "detached" });
    };
    await del("SUP-001", "Kelompok Tani Hijau Lestari", 24);
    assert.match(await waitForToast(page, "Gagal hapus: "), /^Gagal hapus: .*FOREIGN KEY/i);
    const [kept] = await sqlSelect(page, "SELECT count(*) AS n FROM suppliers WHERE id = 'SUP-001'");
    assert.equal(kept.n, 1);
    await del("SUP-E2E", "UD Sayur Segar", 0);
    await waitForToast(page, "UD Sayur Segar dihapus");
    await row("SUP-E2E").waitFor({ state: "detached" });
  });

  test("the import dialog opens from the screen", async () => {
    await openList();
    const button = page.getByRole("button", { name: "Impor supplier dari CSV" });
    assert.equal(await button.getAttribute("title"), "Impor banyak supplier dari CSV");
    await button.click();
    const importer = dialog(page, "Impor Supplier dari CSV");
    await importer.waitFor();
    await importer.getByRole("button", { name: "Tutup" }).first().click();
    await importer.waitFor({ state: "detached" });
  });
});

// The suppliers screen on the product interface with demo data and the pinned clock: the
// mandate figures, tabs and rows, a new supplier, a taken id, an edit that keeps what the form
// does not show, a rating given with a right click, a delete refused by a stock lot, and the
// import dialog.
import { screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const NOW_S = Date.parse("2026-05-08T12:00:00+07:00") / 1000;

test.describe.configure({ mode: "serial" });

test.describe("suppliers screen", () => {
  const rows = (page) => page.locator("tr[data-supplier-id]");
  const row = (page, id) => page.locator(`tr[data-supplier-id='${id}']`);
  const tabs = (page) => page.getByRole("group", { name: "Filter tipe supplier" }).getByRole("button");

  async function openList(page, server) {
    await page.goto(`${server.origin}/partners/suppliers`);
    await expect(rows(page).first()).toBeVisible();
  }

  async function reload(page) {
    await page.reload();
    await expect(rows(page).first()).toBeVisible();
  }

  test("the mandate, tabs and rows follow the demo suppliers", async ({ page, server }) => {
    await openList(page, server);
    await expect(page.locator("header").getByText("7 supplier · 4 UMKM lokal · proporsi UMKM 53%")).toBeVisible();
    await expect(page.getByTestId("mandate-ratio")).toHaveText(/^\s*53\s*%\s*$/);
    await expect(page.getByText("Di bawah target ≥75%")).toBeVisible();
    await expect(page.getByTestId("mandate-total")).toHaveText("Total pembelian: Rp 98.640.000 (98.6 jt)");
    await expect(page.getByTestId("mandate-local")).toHaveText("UMKM: Rp 52.340.000 (52.3 jt)");
    await expect(page.getByTestId("mandate-bar")).toHaveText(/UMKM 53%\s*Lain 47%/);
    await expect(tabs(page)).toHaveText(["Semua · 7", "UMKM Lokal · 4", "Distributor · 2", "Pasar · 1"]);

    // QC pass bands and the row's pills.
    for (const [id, pass, band] of [
      ["SUP-001", "100%", /qc-pass--brand/],
      ["SUP-002", "94%", /qc-pass--warning/],
      ["SUP-007", "88%", /qc-pass--danger/],
    ]) {
      await expect(row(page, id).getByTestId("qc-pass")).toHaveText(pass);
      await expect(row(page, id).locator(".qc-pass__value")).toHaveClass(band);
    }
    await expect(row(page, "SUP-002").locator("td").first()).toHaveText(
      /Peternakan Ayam Berkah\s*UMKM\s*Investigasi\s*Peternak · 5\.7 km/,
    );
    await expect(row(page, "SUP-005").locator("td").nth(1)).toHaveText(/beras\s*pisang\s*gula\s*\+1/);
    await expect(row(page, "SUP-005").locator("td").nth(3)).toHaveText("Rp 28.700.000");

    // A distributor flagged as local counts as local, not as distributor, yet its tab lists it.
    await sqlExecute(page, "UPDATE suppliers SET is_local_umkm = 1 WHERE id = 'SUP-005'");
    await reload(page);
    await expect(tabs(page)).toHaveText(["Semua · 7", "UMKM Lokal · 5", "Distributor · 1", "Pasar · 1"]);
    await page.getByRole("button", { name: "Distributor · 1" }).click();
    await expect(rows(page)).toHaveCount(2);
    await expect(rows(page).nth(0)).toHaveAttribute("data-supplier-id", "SUP-005");
    await expect(rows(page).nth(1)).toHaveAttribute("data-supplier-id", "SUP-006");
    await page.getByPlaceholder("Cari supplier, kontak…").fill("ridwan");
    await expect(rows(page)).toHaveCount(1);
    await page.getByPlaceholder("Cari supplier, kontak…").fill("zzz");
    await expect(
      page.getByText("Tidak ada supplier cocok dengan filter aktif. Coba ubah pencarian atau tipe."),
    ).toBeVisible();
    await page.getByPlaceholder("Cari supplier, kontak…").fill("");
    await page.getByRole("button", { name: "Semua · 7" }).click();
    await sqlExecute(page, "UPDATE suppliers SET is_local_umkm = 0 WHERE id = 'SUP-005'");
    await reload(page);
    await expect(page.locator("header").getByText("proporsi UMKM 53%")).toBeVisible();
    await screenshotSet(page, "suppliers");
  });

  test("a new supplier, a taken id and an edit that keeps the hidden fields", async ({ page, server, dialog }) => {
    await openList(page, server);
    await page.evaluate(() => localStorage.removeItem("sorvel-draft-supplier-form"));
    await page.getByRole("button", { name: "Tambah Supplier", exact: true }).click();
    let form = dialog("Tambah Supplier");
    await expect(form).toBeVisible();
    await form.getByLabel("ID Supplier").fill("SUP-001");
    await form.getByLabel("Nama Supplier").fill("UD Sayur Segar");
    await form.getByLabel("Nama Kontak").fill("Pak Budi");
    await form.getByLabel("No. Telepon").fill("0852-6110-0099");
    await form.getByLabel("Alamat").fill("Jl. Pasar Baru No. 3");
    await form.getByLabel("Produk yang Disediakan").fill(" Bayam ,, Kangkung , ");
    await form.getByRole("button", { name: "Simpan" }).click();
    expect(await waitForToast(page, "sudah dipakai")).toBe(
      'ID "SUP-001" sudah dipakai oleh supplier "Kelompok Tani Hijau Lestari". Pakai ID berbeda.',
    );
    await expect(form, "the form stays open").toBeVisible();
    await form.getByLabel("ID Supplier").fill("SUP-E2E");
    await screenshotSet(page, "supplier-form");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Supplier ditambahkan");
    await expect(form).toBeHidden();
    await expect
      .poll(() =>
        sqlSelect(
          page,
          "SELECT product_categories, distance_from_sppg, rating, total_orders, total_spend, qc_fail_count, province, city, " +
            "latitude, bank_name, tax_number, average_lead_time_days, payment_terms, preferred_payment_method, is_local_umkm, type, " +
            "whatsapp_number, created_at FROM suppliers WHERE id = 'SUP-E2E'",
        ),
      )
      .toEqual([
        {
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
        },
      ]);
    await expect(row(page, "SUP-E2E").locator(".partner-table__sub")).toHaveText("UMKM Lokal");
    await expect(row(page, "SUP-E2E").getByTestId("qc-pass")).toHaveText("—");

    await sqlExecute(
      page,
      "UPDATE suppliers SET latitude = 3.2, longitude = 97.1, bank_account_number = '7001', bank_name = 'BSI', " +
        "tax_number = '01.234', province = 'Sumut', created_at = 1700000000 WHERE id = 'SUP-006'",
    );
    const [before] = await sqlSelect(page, "SELECT * FROM suppliers WHERE id = 'SUP-006'");
    await reload(page);
    await row(page, "SUP-006").hover();
    await row(page, "SUP-006").getByRole("button", { name: "Edit PT Minyak Nusa Distribusi" }).click();
    form = dialog("Edit Supplier");
    await expect(form).toBeVisible();
    await expect(form.getByLabel("ID Supplier")).toHaveAttribute("readonly", "");
    await expect(form.getByLabel("Produk yang Disediakan")).toHaveValue("minyak goreng");
    await form.getByLabel("Produk yang Disediakan").fill("minyak goreng, margarin");
    await form.getByLabel("UMKM Lokal?").selectOption("true");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Supplier diperbarui");
    await expect(form).toBeHidden();
    await expect
      .poll(() => sqlSelect(page, "SELECT * FROM suppliers WHERE id = 'SUP-006'"))
      .toEqual([
        { ...before, product_categories: '["minyak goreng","margarin"]', is_local_umkm: 1, updated_at: NOW_S },
      ]);
  });

  test("a rating with a right click, the QC counter and a dated note", async ({ page, server, dialog }) => {
    await openList(page, server);
    const [before] = await sqlSelect(page, "SELECT notes FROM suppliers WHERE id = 'SUP-002'");
    await row(page, "SUP-002").getByRole("button", { name: "Beri rating untuk Peternakan Ayam Berkah" }).click();
    const rate = dialog("Rating: Peternakan Ayam Berkah");
    await expect(rate).toBeVisible();
    await expect(rate.getByText("Update rating + QC fail count. Sebelumnya: 4.6 ⭐ · 1 kegagalan.")).toBeVisible();
    const star4 = rate.getByRole("button", { name: "Beri 4 bintang" });
    await expect(star4).toHaveAttribute("title", "Klik = 4, klik kanan = 3.5");
    // The context menu is suppressed on a star.
    await expect
      .poll(() =>
        star4.evaluate((el) => {
          const e = new MouseEvent("contextmenu", { bubbles: true, cancelable: true, button: 2 });
          el.dispatchEvent(e);
          return e.defaultPrevented;
        }),
      )
      .toBe(true);
    await star4.click({ button: "right" });
    await expect(rate.getByTestId("rating-value")).toHaveText("3.5 Baik", { useInnerText: true });
    const stars = rate.locator(".rating-dialog__star");
    await expect(stars).toHaveCount(5);
    for (const [i, lit] of ["true", "true", "true", "true", "false"].entries()) {
      await expect(stars.nth(i)).toHaveAttribute("data-lit", lit);
    }

    await rate.getByRole("button", { name: "Kurangi 1" }).click();
    await expect(rate.getByRole("button", { name: "Tidak bisa kurang lagi (sudah 0)" })).toBeDisabled();
    await expect(rate.getByTestId("qc-change")).toHaveText("-1 dari sebelumnya");
    for (let i = 0; i < 3; i++) await rate.getByRole("button", { name: "Tambah 1" }).click();
    await expect(rate.getByTestId("qc-change")).toHaveText("+2 dari sebelumnya");
    await expect(rate.getByTestId("qc-change")).toHaveClass(/--danger/);
    await rate.getByPlaceholder(/Sayur layu/).fill("  Sayur layu 2x  ");
    await screenshotSet(page, "supplier-rating");
    await rate.getByRole("button", { name: "Simpan Rating" }).click();
    await waitForToast(page, "Rating Peternakan Ayam Berkah updated ke 3.5 ⭐");
    await expect(rate).toBeHidden();
    // The reason goes in as typed; only the whole notes lose their outer blanks.
    const notes = `${before.notes}\n[08 Mei 2026] Rating 3.5:   Sayur layu 2x`;
    await expect
      .poll(() =>
        sqlSelect(page, "SELECT rating, qc_fail_count, notes, updated_at FROM suppliers WHERE id = 'SUP-002'"),
      )
      .toEqual([{ rating: 3.5, qc_fail_count: 3, notes, updated_at: NOW_S }]);
    await expect(row(page, "SUP-002").locator(".supplier-score")).toHaveText("3.5");

    // Without a reason the notes stay as they are; each opening starts from the stored values.
    await row(page, "SUP-002").getByRole("button", { name: "Beri rating untuk Peternakan Ayam Berkah" }).click();
    await expect(rate).toBeVisible();
    await expect(rate.getByTestId("qc-fail-count")).toHaveText("3 kali gagal QC");
    await rate.getByRole("button", { name: "Beri 5 bintang" }).click();
    await rate.getByRole("button", { name: "Simpan Rating" }).click();
    await waitForToast(page, "updated ke 5.0 ⭐");
    await expect
      .poll(() => sqlSelect(page, "SELECT rating, notes FROM suppliers WHERE id = 'SUP-002'"))
      .toEqual([{ rating: 5, notes }]);
  });

  test("a supplier with stock lots is not deleted; a free one is", async ({ page, server, dialog }) => {
    await openList(page, server);
    const del = async (id, name, orders) => {
      await row(page, id).hover();
      await row(page, id)
        .getByRole("button", { name: `Hapus ${name}` })
        .click();
      const confirm = dialog("Hapus Supplier");
      await expect(confirm).toBeVisible();
      await expect(
        confirm.getByText(`Yakin hapus ${name}? Total order ${orders} akan tetap di history transaksi.`),
      ).toBeVisible();
      await confirm.getByRole("button", { name: "Ya, Hapus" }).click();
      await expect(confirm).toBeHidden();
    };
    await del("SUP-001", "Kelompok Tani Hijau Lestari", 24);
    expect(await waitForToast(page, "Gagal hapus: ")).toMatch(/^Gagal hapus: .*FOREIGN KEY/i);
    await expect
      .poll(() => sqlSelect(page, "SELECT count(*) AS n FROM suppliers WHERE id = 'SUP-001'"))
      .toEqual([{ n: 1 }]);
    await del("SUP-E2E", "UD Sayur Segar", 0);
    await waitForToast(page, "UD Sayur Segar dihapus");
    await expect(row(page, "SUP-E2E")).toHaveCount(0);
  });

  test("the import dialog opens from the screen", async ({ page, server, dialog }) => {
    await openList(page, server);
    const button = page.getByRole("button", { name: "Impor supplier dari CSV" });
    await expect(button).toHaveAttribute("title", "Impor banyak supplier dari CSV");
    await button.click();
    const importer = dialog("Impor Supplier dari CSV");
    await expect(importer).toBeVisible();
    await importer.getByRole("button", { name: "Tutup" }).first().click();
    await expect(importer).toBeHidden();
  });
});

// The partner schools screen on the product interface with demo data and the pinned clock:
// figures and rows, a new school (twice without NPSN), a taken id, an edit that keeps the
// columns the form does not show, a delete refused by a delivery, and the import dialog.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, dialog, kpi, kpiValue, openApp } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const NOW_S = Date.parse("2026-05-08T12:00:00+07:00") / 1000;

describe("schools screen", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp());
  });

  after(() => closeApp({ server, browser }));

  async function openList() {
    await page.goto(`${server.origin}/partners/schools`);
    await page.waitForSelector("tr[data-school-id]");
  }

  const rowIds = () => page.$$eval("tr[data-school-id]", (rows) => rows.map((r) => r.dataset.schoolId));
  const subtitle = () =>
    page
      .locator("header")
      .getByText(/sekolah · .* siswa/)
      .innerText();

  async function openCreate() {
    await page.evaluate(() => localStorage.removeItem("sorvel-draft-sekolah-form"));
    await page.getByRole("button", { name: "Daftarkan Sekolah", exact: true }).click();
    const form = dialog(page, "Daftarkan Sekolah Baru");
    await form.waitFor();
    return form;
  }

  async function fillNew(form, { id, name, students = "150", npsn = "" }) {
    await form.getByLabel("ID Sekolah").fill(id);
    await form.getByLabel("NPSN").fill(npsn);
    await form.getByLabel("Nama Sekolah").fill(name);
    if (students !== null) await form.getByLabel("Jumlah Siswa").fill(students);
    await form.getByLabel("Alamat").fill("Jl. Uji Coba No. 1");
    await form.getByLabel("Nama Kontak").fill("Ibu Kepala");
    await form.getByLabel("No. Telepon").fill("0852-7701-9999");
  }

  test("figures, rows and search follow the demo schools", async () => {
    await openList();
    const schools = await sqlSelect(page, "SELECT distance_from_sppg AS d, student_count AS n FROM schools");
    const mean = schools.reduce((s, r) => s + r.d, 0) / schools.length;
    const students = schools.reduce((s, r) => s + r.n, 0);
    assert.equal(
      await subtitle(),
      `8 sekolah · ${students.toLocaleString("id-ID")} siswa · radius rata-rata ${(Math.round(mean * 10) / 10).toFixed(1)} km dari SPPG`,
    );
    assert.equal(await kpiValue(page, "Sekolah Mitra"), "8aktif");
    assert.equal(await kpi(page, "Sekolah Mitra").locator(".ui-kpi__sub").innerText(), "7 SD · 1 SMP · 0 SMA/SMK");
    assert.equal(await kpiValue(page, "Total Siswa"), `${students.toLocaleString("id-ID")}anak`);
    assert.equal(await kpiValue(page, "Konfirmasi 7-hari"), "98.4%");
    assert.equal(await kpi(page, "Konfirmasi 7-hari").locator(".ui-kpi__trend").innerText(), "1.2%");
    assert.equal(await kpiValue(page, "Investigasi Aktif"), "1sekolah");
    assert.equal(await kpi(page, "Investigasi Aktif").locator(".ui-kpi__sub").innerText(), "SD Negeri 11 Tapak Tuan");
    const pills = await page.locator(".partner-list__pills .ui-pill").allInnerTexts();
    assert.deepEqual(pills, ["Semua · 8", "SD · 7", "SMP · 1"]);

    // In name order; the cells of one school.
    const ids = await rowIds();
    assert.equal(ids[0], "MTS-1101-003");
    const row = page.locator("tr[data-school-id='SDN-1101-003']");
    const cells = await row.locator("td").allInnerTexts();
    assert.deepEqual(cells.slice(0, 6), [
      "SD Negeri 3 Tapak Tuan\nSDN-1101-003 · SD · NPSN 10105231",
      "Nurhayati\n0852-7701-1003",
      "290",
      "3.1 km",
      "09:00–10:00",
      "Aktif",
    ]);
    assert.equal(await page.locator("tr[data-school-id='SDN-1101-011'] td").nth(5).innerText(), "Investigasi");

    // Search by contact, id and name; the figures stay over every school.
    const search = page.getByPlaceholder("Cari sekolah, kepsek, kode…");
    await search.fill("NURHA");
    await page.waitForFunction(() => document.querySelectorAll("tr[data-school-id]").length === 1);
    await search.fill("mts-1101");
    await page.waitForFunction(() => document.querySelectorAll("tr[data-school-id]").length === 1);
    assert.deepEqual(await rowIds(), ["MTS-1101-003"]);
    assert.equal(await kpiValue(page, "Sekolah Mitra"), "8aktif");
    await search.fill("zzz");
    await page.getByText("Belum ada hasil pencarian").waitFor();
    await page.getByText("Tidak ada sekolah cocok dengan filter aktif. Coba ubah pencarian atau status.").waitFor();
    await search.fill("");
    await page.waitForSelector("tr[data-school-id]");
    await screenshotSet(page, "schools");
  });

  test("a new school needs a student count; two schools save without NPSN", async () => {
    await openList();
    let form = await openCreate();
    assert.equal(await form.getByLabel("Jumlah Siswa").inputValue(), "0");
    assert.equal(await form.getByLabel("Kota").inputValue(), "Kabupaten Aceh Selatan");
    assert.equal(await form.getByLabel("Provinsi").inputValue(), "Aceh");
    await fillNew(form, { id: "SDN-E2E-001", name: "SD Uji Satu", students: null });
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, 'Periksa input "studentCount": Jumlah siswa minimal 1');
    await form.getByText("Jumlah siswa minimal 1").waitFor();
    assert.equal(await page.evaluate(() => document.activeElement?.getAttribute("name")), "studentCount");
    await form.getByLabel("Jumlah Siswa").fill("150");
    await form.getByLabel("Jenjang").selectOption("PESANTREN");
    await form.getByLabel("Jadwal Terima Mulai").fill("11:00");
    await form.getByLabel("Jadwal Terima Selesai").fill("10:00");
    await screenshotSet(page, "school-form");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Sekolah ditambahkan");
    await form.waitFor({ state: "detached" });

    form = await openCreate();
    await fillNew(form, { id: "SDN-E2E-002", name: "SD Uji Dua" });
    await form.getByLabel("Jarak dari SPPG (km)").fill("2.5");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Sekolah ditambahkan");
    await form.waitFor({ state: "detached" });

    const rows = await sqlSelect(
      page,
      "SELECT id, npsn, level, student_count, is_pesantren, is_inklusi, city, province, distance_from_sppg, " +
        "contact_person_role, contact_email, receiving_schedule_start, receiving_schedule_end, special_notes, village, " +
        "created_at, updated_at FROM schools WHERE id LIKE 'SDN-E2E-%' ORDER BY id",
    );
    assert.deepEqual(rows, [
      {
        id: "SDN-E2E-001",
        npsn: null,
        level: "PESANTREN",
        student_count: 150,
        is_pesantren: 1,
        is_inklusi: 0,
        city: "Kabupaten Aceh Selatan",
        province: "Aceh",
        distance_from_sppg: null,
        contact_person_role: "Kepala Sekolah",
        contact_email: null,
        receiving_schedule_start: "11:00",
        receiving_schedule_end: "10:00",
        special_notes: null,
        village: null,
        created_at: NOW_S,
        updated_at: NOW_S,
      },
      {
        id: "SDN-E2E-002",
        npsn: null,
        level: "SD",
        student_count: 150,
        is_pesantren: 0,
        is_inklusi: 0,
        city: "Kabupaten Aceh Selatan",
        province: "Aceh",
        distance_from_sppg: 2.5,
        contact_person_role: "Kepala Sekolah",
        contact_email: null,
        receiving_schedule_start: "09:00",
        receiving_schedule_end: "10:00",
        special_notes: null,
        village: null,
        created_at: NOW_S,
        updated_at: NOW_S,
      },
    ]);
    const row = page.locator("tr[data-school-id='SDN-E2E-001']");
    assert.equal(await row.locator("td").nth(3).innerText(), "—");
    assert.equal(await row.locator("td").nth(4).innerText(), "11:00–10:00");
  });

  test("a taken id is refused and nothing is written", async () => {
    await openList();
    const [before] = await sqlSelect(page, "SELECT * FROM schools WHERE id = 'SDN-1101-003'");
    const form = await openCreate();
    await fillNew(form, { id: "SDN-1101-003", name: "SD Tiruan" });
    await form.getByRole("button", { name: "Simpan" }).click();
    const text = await waitForToast(page, "sudah dipakai");
    assert.equal(text, 'ID "SDN-1101-003" sudah dipakai oleh sekolah "SD Negeri 3 Tapak Tuan". Pakai ID berbeda.');
    assert.ok(await form.isVisible(), "the form stays open");
    const [afterRow] = await sqlSelect(page, "SELECT * FROM schools WHERE id = 'SDN-1101-003'");
    assert.deepEqual(afterRow, before);
    await form.getByRole("button", { name: "Batal" }).click();
    await form.waitFor({ state: "detached" });
  });

  test("an edit keeps the columns the form does not show", async () => {
    await sqlExecute(
      page,
      "UPDATE schools SET postal_code = '23711', latitude = 3.26, longitude = 97.18, partnership_start_date = 1735664400, " +
        "partnership_end_date = 1830272400, created_at = 1700000000 WHERE id = 'SDN-1101-007'",
    );
    const [before] = await sqlSelect(page, "SELECT * FROM schools WHERE id = 'SDN-1101-007'");
    await openList();
    const row = page.locator("tr[data-school-id='SDN-1101-007']");
    await row.hover();
    await row.getByRole("button", { name: "Edit SD Negeri 7 Tapak Tuan" }).click();
    const form = dialog(page, "Edit Sekolah");
    await form.waitFor();
    assert.equal(await form.getByLabel("ID Sekolah").getAttribute("readonly"), "");
    assert.equal(await form.getByLabel("Jumlah Siswa").inputValue(), "330");
    await form.getByLabel("Jumlah Siswa").fill("345");
    await form.getByLabel("Jenjang").selectOption("INKLUSI");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Sekolah diperbarui");
    await form.waitFor({ state: "detached" });
    const [afterRow] = await sqlSelect(page, "SELECT * FROM schools WHERE id = 'SDN-1101-007'");
    assert.deepEqual(afterRow, {
      ...before,
      student_count: 345,
      level: "INKLUSI",
      is_inklusi: 1,
      updated_at: NOW_S,
    });
  });

  test("a school with deliveries is not deleted; a free one is", async () => {
    await openList();
    const del = async (id, name) => {
      const row = page.locator(`tr[data-school-id='${id}']`);
      await row.hover();
      await row.getByRole("button", { name: `Hapus ${name}` }).click();
      const confirm = dialog(page, "Hapus Sekolah");
      await confirm.waitFor();
      await confirm
        .getByText(`Apakah Anda yakin ingin menghapus ${name}? Tindakan ini tidak dapat dibatalkan.`)
        .waitFor();
      await confirm.getByRole("button", { name: "Ya, Hapus" }).click();
      await confirm.waitFor({ state: "detached" });
    };
    await del("SDN-1101-003", "SD Negeri 3 Tapak Tuan");
    const text = await waitForToast(page, "Gagal hapus: ");
    assert.match(text, /^Gagal hapus: .*FOREIGN KEY/i);
    const [kept] = await sqlSelect(page, "SELECT count(*) AS n FROM schools WHERE id = 'SDN-1101-003'");
    assert.equal(kept.n, 1);

    await del("SDN-E2E-002", "SD Uji Dua");
    await waitForToast(page, "SD Uji Dua dihapus");
    await page.locator("tr[data-school-id='SDN-E2E-002']").waitFor({ state: "detached" });
  });

  test("the import dialog opens from the screen", async () => {
    await openList();
    const button = page.getByRole("button", { name: "Impor sekolah dari CSV" });
    assert.equal(await button.getAttribute("title"), "Impor banyak sekolah dari CSV");
    await button.click();
    const importer = dialog(page, "Impor Sekolah dari CSV");
    await importer.waitFor();
    await importer.getByRole("button", { name: "Tutup" }).first().click();
    await importer.waitFor({ state: "detached" });
  });
});

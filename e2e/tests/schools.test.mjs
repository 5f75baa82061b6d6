// The partner schools screen on the product interface with demo data and the pinned clock:
// figures and rows, a new school (twice without NPSN), a taken id, an edit that keeps the
// columns the form does not show, a delete refused by a delivery, and the import dialog.
import { screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const NOW_S = Date.parse("2026-05-08T12:00:00+07:00") / 1000;

/** Matches `text` whole and as it is, line breaks included (toHaveText would fold them). */
const exactly = (text) => new RegExp(`^${text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}$`);

test.describe.configure({ mode: "serial" });

test.describe("schools screen", () => {
  async function openList(page, server) {
    await page.goto(`${server.origin}/partners/schools`);
    await expect(page.locator("tr[data-school-id]").first()).toBeVisible();
  }

  const subtitle = (page) => page.locator("header").getByText(/sekolah · .* siswa/);

  async function openCreate(page) {
    await page.evaluate(() => localStorage.removeItem("sorvel-draft-sekolah-form"));
    await page.getByRole("button", { name: "Daftarkan Sekolah", exact: true }).click();
    const form = page.getByRole("dialog", { name: "Daftarkan Sekolah Baru", exact: true });
    await expect(form).toBeVisible();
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

  test("figures, rows and search follow the demo schools", async ({ page, server, kpi }) => {
    await openList(page, server);
    const schools = await sqlSelect(page, "SELECT distance_from_sppg AS d, student_count AS n FROM schools");
    const mean = schools.reduce((s, r) => s + r.d, 0) / schools.length;
    const students = schools.reduce((s, r) => s + r.n, 0);
    await expect(subtitle(page)).toHaveText(
      `8 sekolah · ${students.toLocaleString("id-ID")} siswa · radius rata-rata ${(Math.round(mean * 10) / 10).toFixed(1)} km dari SPPG`,
    );
    await expect(kpi("Sekolah Mitra")).toHaveKpiValue("8aktif");
    await expect(kpi("Sekolah Mitra").locator(".ui-kpi__sub")).toHaveText("7 SD · 1 SMP · 0 SMA/SMK");
    await expect(kpi("Total Siswa")).toHaveKpiValue(`${students.toLocaleString("id-ID")}anak`);
    await expect(kpi("Konfirmasi 7-hari")).toHaveKpiValue("98.4%");
    await expect(kpi("Konfirmasi 7-hari").locator(".ui-kpi__trend")).toHaveText("1.2%");
    await expect(kpi("Investigasi Aktif")).toHaveKpiValue("1sekolah");
    await expect(kpi("Investigasi Aktif").locator(".ui-kpi__sub")).toHaveText("SD Negeri 11 Tapak Tuan");
    await expect(page.locator(".partner-list__pills .ui-pill")).toHaveText(["Semua · 8", "SD · 7", "SMP · 1"]);

    // In name order; the cells of one school.
    const rows = page.locator("tr[data-school-id]");
    await expect(rows.first()).toHaveAttribute("data-school-id", "MTS-1101-003");
    const cells = page.locator("tr[data-school-id='SDN-1101-003'] td");
    const expected = [
      "SD Negeri 3 Tapak Tuan\nSDN-1101-003 · SD · NPSN 10105231",
      "Nurhayati\n0852-7701-1003",
      "290",
      "3.1 km",
      "09:00–10:00",
      "Aktif",
    ];
    for (const [i, text] of expected.entries()) {
      await expect(cells.nth(i)).toHaveText(exactly(text), { useInnerText: true });
    }
    await expect(page.locator("tr[data-school-id='SDN-1101-011'] td").nth(5)).toHaveText("Investigasi");

    // Search by contact, id and name; the figures stay over every school.
    const search = page.getByPlaceholder("Cari sekolah, kepsek, kode…");
    await search.fill("NURHA");
    await expect(rows).toHaveCount(1);
    await search.fill("mts-1101");
    // The one row left is this search's (the first school by name is not Nurhayati's).
    await expect(rows.first()).toHaveAttribute("data-school-id", "MTS-1101-003");
    await expect(rows).toHaveCount(1);
    await expect(kpi("Sekolah Mitra")).toHaveKpiValue("8aktif");
    await search.fill("zzz");
    await expect(page.getByText("Belum ada hasil pencarian")).toBeVisible();
    await expect(
      page.getByText("Tidak ada sekolah cocok dengan filter aktif. Coba ubah pencarian atau status."),
    ).toBeVisible();
    await search.fill("");
    await expect(rows.first()).toBeVisible();
    await screenshotSet(page, "schools");
  });

  test("a new school needs a student count; two schools save without NPSN", async ({ page, server }) => {
    await openList(page, server);
    let form = await openCreate(page);
    await expect(form.getByLabel("Jumlah Siswa")).toHaveValue("0");
    await expect(form.getByLabel("Kota")).toHaveValue("Kabupaten Aceh Selatan");
    await expect(form.getByLabel("Provinsi")).toHaveValue("Aceh");
    await fillNew(form, { id: "SDN-E2E-001", name: "SD Uji Satu", students: null });
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, 'Periksa input "studentCount": Jumlah siswa minimal 1');
    await expect(form.getByText("Jumlah siswa minimal 1")).toBeVisible();
    await expect(page.locator("[name='studentCount']")).toBeFocused();
    await form.getByLabel("Jumlah Siswa").fill("150");
    await form.getByLabel("Jenjang").selectOption("PESANTREN");
    await form.getByLabel("Jadwal Terima Mulai").fill("11:00");
    await form.getByLabel("Jadwal Terima Selesai").fill("10:00");
    await screenshotSet(page, "school-form");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Sekolah ditambahkan");
    await expect(form).toBeHidden();

    form = await openCreate(page);
    await fillNew(form, { id: "SDN-E2E-002", name: "SD Uji Dua" });
    await form.getByLabel("Jarak dari SPPG (km)").fill("2.5");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Sekolah ditambahkan");
    await expect(form).toBeHidden();

    await expect
      .poll(() =>
        sqlSelect(
          page,
          "SELECT id, npsn, level, student_count, is_pesantren, is_inklusi, city, province, distance_from_sppg, " +
            "contact_person_role, contact_email, receiving_schedule_start, receiving_schedule_end, special_notes, village, " +
            "created_at, updated_at FROM schools WHERE id LIKE 'SDN-E2E-%' ORDER BY id",
        ),
      )
      .toEqual([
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
    await expect(row.locator("td").nth(3)).toHaveText("—");
    await expect(row.locator("td").nth(4)).toHaveText("11:00–10:00");
  });

  test("a taken id is refused and nothing is written", async ({ page, server }) => {
    await openList(page, server);
    const [before] = await sqlSelect(page, "SELECT * FROM schools WHERE id = 'SDN-1101-003'");
    const form = await openCreate(page);
    await fillNew(form, { id: "SDN-1101-003", name: "SD Tiruan" });
    await form.getByRole("button", { name: "Simpan" }).click();
    expect(await waitForToast(page, "sudah dipakai")).toBe(
      'ID "SDN-1101-003" sudah dipakai oleh sekolah "SD Negeri 3 Tapak Tuan". Pakai ID berbeda.',
    );
    await expect(form, "the form stays open").toBeVisible();
    await expect.poll(() => sqlSelect(page, "SELECT * FROM schools WHERE id = 'SDN-1101-003'")).toEqual([before]);
    await form.getByRole("button", { name: "Batal" }).click();
    await expect(form).toBeHidden();
  });

  test("an edit keeps the columns the form does not show", async ({ page, server, dialog }) => {
    await sqlExecute(
      page,
      "UPDATE schools SET postal_code = '23711', latitude = 3.26, longitude = 97.18, partnership_start_date = 1735664400, " +
        "partnership_end_date = 1830272400, created_at = 1700000000 WHERE id = 'SDN-1101-007'",
    );
    const [before] = await sqlSelect(page, "SELECT * FROM schools WHERE id = 'SDN-1101-007'");
    await openList(page, server);
    const row = page.locator("tr[data-school-id='SDN-1101-007']");
    await row.hover();
    await row.getByRole("button", { name: "Edit SD Negeri 7 Tapak Tuan" }).click();
    const form = dialog("Edit Sekolah");
    await expect(form).toBeVisible();
    await expect(form.getByLabel("ID Sekolah")).toHaveAttribute("readonly", "");
    await expect(form.getByLabel("Jumlah Siswa")).toHaveValue("330");
    await form.getByLabel("Jumlah Siswa").fill("345");
    await form.getByLabel("Jenjang").selectOption("INKLUSI");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Sekolah diperbarui");
    await expect(form).toBeHidden();
    await expect
      .poll(() => sqlSelect(page, "SELECT * FROM schools WHERE id = 'SDN-1101-007'"))
      .toEqual([{ ...before, student_count: 345, level: "INKLUSI", is_inklusi: 1, updated_at: NOW_S }]);
  });

  test("a school with deliveries is not deleted; a free one is", async ({ page, server, dialog }) => {
    await openList(page, server);
    const del = async (id, name) => {
      const row = page.locator(`tr[data-school-id='${id}']`);
      await row.hover();
      await row.getByRole("button", { name: `Hapus ${name}` }).click();
      const confirm = dialog("Hapus Sekolah");
      await expect(confirm).toBeVisible();
      await expect(
        confirm.getByText(`Apakah Anda yakin ingin menghapus ${name}? Tindakan ini tidak dapat dibatalkan.`),
      ).toBeVisible();
      await confirm.getByRole("button", { name: "Ya, Hapus" }).click();
      await expect(confirm).toBeHidden();
    };
    await del("SDN-1101-003", "SD Negeri 3 Tapak Tuan");
    expect(await waitForToast(page, "Gagal hapus: ")).toMatch(/^Gagal hapus: .*FOREIGN KEY/i);
    await expect
      .poll(() => sqlSelect(page, "SELECT count(*) AS n FROM schools WHERE id = 'SDN-1101-003'"))
      .toEqual([{ n: 1 }]);

    await del("SDN-E2E-002", "SD Uji Dua");
    await waitForToast(page, "SD Uji Dua dihapus");
    await expect(page.locator("tr[data-school-id='SDN-E2E-002']")).toHaveCount(0);
  });

  test("the import dialog opens from the screen", async ({ page, server, dialog }) => {
    await openList(page, server);
    const button = page.getByRole("button", { name: "Impor sekolah dari CSV" });
    await expect(button).toHaveAttribute("title", "Impor banyak sekolah dari CSV");
    await button.click();
    const importer = dialog("Impor Sekolah dari CSV");
    await expect(importer).toBeVisible();
    await importer.getByRole("button", { name: "Tutup" }).first().click();
    await expect(importer).toBeHidden();
  });
});

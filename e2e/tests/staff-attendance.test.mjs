// The staff list and the daily attendance sheet on the product interface with demo data and
// the pinned clock (Friday 8 May 2026, 12:00 WIB): figures and search, adding and editing
// through the staff form, a refused and a done delete, a day saved, changed and saved again, and
// the sheet with nobody active.
import { screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect, waitForToast, waitForToastsGone } from "../lib/harness.mjs";

const MIDNIGHT_8_MAY = Date.parse("2026-05-08T00:00:00+07:00") / 1000;
const MIDNIGHT_7_MAY = Date.parse("2026-05-07T00:00:00+07:00") / 1000;

test.describe.configure({ mode: "serial" });

test.describe("staff and attendance screens", () => {
  test.use({ appOptions: { setup: seed } });

  async function seed({ page }) {
    // One member inactive from the start: still counted and paid, never on the sheet.
    await sqlExecute(page, "UPDATE staff SET status = 'INACTIVE' WHERE id = 'staff-rudi'");
  }

  const subtitle = (page) => page.locator(".shell-topbar__subtitle");
  const staffRows = (page) => page.locator("tr[data-staff-id]");
  const staffRow = (page, id) => page.locator(`tr[data-staff-id='${id}']`);

  async function openStaff(page, server) {
    await page.goto(`${server.origin}/partners/staff`);
    await expect(staffRows(page).first()).toBeVisible();
  }

  async function openSheet(page, server) {
    await page.goto(`${server.origin}/partners/attendance`);
    await expect(staffRows(page).first()).toBeVisible();
  }

  test("the list shows head counts, payroll of every status and searches roles", async ({ page, server, kpi }) => {
    await openStaff(page, server);
    await expect(subtitle(page)).toHaveText("12 staff · 11 aktif · payroll bulanan Rp 60.700.000");
    await expect(kpi("Total Staff")).toHaveKpiValue("12orang");
    await expect(kpi("Total Staff")).toContainText(/11 aktif/);
    await expect(kpi("Tim Dapur")).toHaveKpiValue("4orang");
    await expect(kpi("Compliance & Admin")).toHaveKpiValue("4orang");
    await expect(kpi("Driver & Support")).toHaveKpiValue("4orang");

    const rudi = staffRow(page, "staff-rudi");
    await expect(rudi).toContainText(/Nonaktif/);
    await expect(rudi).toContainText(/15 Jan 2025/);
    await expect(rudi.locator("[data-cell='salary']")).toHaveText("Rp 3.500.000");

    const search = page.getByPlaceholder("Cari nama atau peran…");
    await search.fill("  KOKI ");
    // Exactly these three, in whatever order.
    await expect(staffRows(page)).toHaveCount(3);
    for (const id of ["staff-ahmad", "staff-budi", "staff-sari"]) await expect(staffRow(page, id)).toHaveCount(1);
    await search.fill("bu maya");
    await expect(staffRows(page)).toHaveCount(1);
    await search.fill("zzz");
    await expect(page.getByText("Belum ada hasil pencarian")).toBeVisible();
    await search.fill("");
    await expect(staffRows(page)).toHaveCount(12);
    await screenshotSet(page, "staff-list");
  });

  test("a member is added and edited through the staff form", async ({ page, server, dialog }) => {
    await openStaff(page, server);
    await page.getByRole("button", { name: "Tambah Staff", exact: true }).click();
    const form = dialog("Tambah Staff");
    await expect(form).toBeVisible();
    await form.getByLabel("ID Staff").fill("staff-tono");
    await form.getByLabel("Nama Lengkap").fill("Tono Wijaya");
    await form.getByLabel("Panggilan").fill("Mas Tono");
    await form.getByLabel("No. Telepon").fill("0812-0000-0001");
    await screenshotSet(page, "staff-form");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Staff ditambahkan");
    const row = staffRow(page, "staff-tono");
    await expect(row).toBeVisible();
    await expect(row).toContainText(/Tono Wijaya \(Mas Tono\)/);
    await expect(row).toContainText(/8 Mei 2026/);
    await expect(row.locator("[data-cell='salary']")).toHaveText("—");
    await expect(subtitle(page)).toHaveText("13 staff · 12 aktif · payroll bulanan Rp 60.700.000");

    await row.hover();
    await row.getByRole("button", { name: "Edit Tono Wijaya" }).click();
    const edit = dialog("Edit Staff");
    await expect(edit).toBeVisible();
    await expect(edit.getByLabel("ID Staff")).toHaveAttribute("readonly", "");
    await edit.getByLabel("Gaji Pokok (Rp)").fill("3500000");
    await edit.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Staff diperbarui");
    await expect(row.locator("[data-cell='salary']")).toHaveText("Rp 3.500.000");
    await expect
      .poll(() => sqlSelect(page, "SELECT basic_salary, joined_at FROM staff WHERE id = 'staff-tono'"))
      .toEqual([{ basic_salary: 3_500_000, joined_at: MIDNIGHT_8_MAY }]);
    await expect(subtitle(page)).toHaveText("13 staff · 12 aktif · payroll bulanan Rp 64.200.000");
  });

  test("a member named by attendance is refused; a free one is deleted", async ({ page, server, dialog }) => {
    await sqlExecute(
      page,
      "INSERT INTO staff_attendance (id, staff_id, date, shift_type, status) VALUES ('ATT-20260501-staff-budi', 'staff-budi', $1, 'PAGI', 'PRESENT')",
      [MIDNIGHT_8_MAY - 7 * 86400],
    );
    await openStaff(page, server);
    const budi = staffRow(page, "staff-budi");
    await budi.hover();
    await budi.getByRole("button", { name: "Hapus Budi Santoso" }).click();
    const confirm = dialog("Hapus Staff");
    await expect(confirm).toContainText(/Yakin hapus Budi Santoso\?/);
    await confirm.getByRole("button", { name: "Ya, Hapus" }).click();
    // It names the key, and no retry.
    expect(await waitForToast(page, "Gagal hapus: ")).toMatch(/^(?![\s\S]*Coba lagi)[\s\S]*FOREIGN KEY/i);
    await expect(confirm).toBeHidden();
    await expect.poll(() => sqlSelect(page, "SELECT id FROM staff WHERE id = 'staff-budi'")).toHaveLength(1);

    const tono = staffRow(page, "staff-tono");
    await tono.hover();
    await tono.getByRole("button", { name: "Hapus Tono Wijaya" }).click();
    await dialog("Hapus Staff").getByRole("button", { name: "Ya, Hapus" }).click();
    await waitForToast(page, "Tono Wijaya dihapus");
    await expect(tono).toHaveCount(0);
    await expect.poll(() => sqlSelect(page, "SELECT id FROM staff WHERE id = 'staff-tono'")).toHaveLength(0);
  });

  test("a day is saved whole, changed and saved again under the same ids", async ({ page, server }) => {
    await openSheet(page, server);
    await expect(subtitle(page)).toHaveText("8 Mei 2026 · Hari ini · 11 staff aktif");
    await expect(staffRows(page)).toHaveCount(11);
    await expect(staffRow(page, "staff-rudi")).toHaveCount(0);
    // The staff list's order: by full name.
    await expect(staffRows(page).first()).toHaveAttribute("data-staff-id", "staff-agus");
    await expect(page.getByTestId("status-counts")).toContainText(/Hadir · 11/);
    await expect(page.getByRole("button", { name: "Hari ini" })).toHaveCount(0);

    await page.getByRole("button", { name: "Simpan Semua" }).click();
    await waitForToast(page, "11 absensi tersimpan untuk 8 Mei 2026");
    const dayRows = () =>
      sqlSelect(
        page,
        "SELECT id, staff_id, date, shift_type, status, notes, check_in_time FROM staff_attendance WHERE date = $1 ORDER BY id",
        [MIDNIGHT_8_MAY],
      );
    await expect.poll(dayRows).toHaveLength(11);
    // The first save's ids are what the second one must keep.
    const first = await dayRows();
    expect(first).toEqual(
      first.map((r) => ({
        ...r,
        id: `ATT-20260508-${r.staff_id}`,
        shift_type: null,
        status: "PRESENT",
        notes: null,
        check_in_time: null,
      })),
    );
    await expect(staffRow(page, "staff-sari").getByText("Tersimpan")).toBeVisible();

    const budi = staffRow(page, "staff-budi");
    await budi.getByLabel("Shift Budi Santoso").selectOption("PAGI");
    await budi.getByRole("button", { name: "Sakit" }).click();
    await budi.getByLabel("Catatan Budi Santoso").fill("demam");
    await expect(page.getByTestId("status-counts")).toContainText(/Hadir · 10.*Sakit · 1/s);
    await screenshotSet(page, "attendance");
    // The first save's toast says the same: wait for it to go, so the one awaited is the new one.
    await waitForToastsGone(page);
    await page.getByRole("button", { name: "Simpan Semua" }).click();
    await waitForToast(page, "11 absensi tersimpan untuk 8 Mei 2026");
    await expect.poll(async () => (await dayRows()).map((r) => r.id)).toEqual(first.map((r) => r.id));
    await expect
      .poll(async () => (await dayRows()).find((r) => r.staff_id === "staff-budi"))
      .toMatchObject({ shift_type: "PAGI", status: "SICK", notes: "demam" });
  });

  test("day navigation moves one local day; an inactive member's record stays untouched", async ({ page, server }) => {
    await sqlExecute(
      page,
      "INSERT INTO staff_attendance (id, staff_id, date, shift_type, status, notes) VALUES ('ATT-20260507-staff-rudi', 'staff-rudi', $1, 'MALAM', 'ABSENT', 'lama')",
      [MIDNIGHT_7_MAY],
    );
    await openSheet(page, server);
    await page.getByRole("button", { name: "Hari sebelumnya" }).click();
    await expect(subtitle(page)).toHaveText("7 Mei 2026 · 11 staff aktif");
    await expect(page.getByLabel("Tanggal absensi")).toHaveValue("2026-05-07");
    await expect(page.locator("tr[data-staff-id='staff-budi'] [aria-pressed='true']")).toHaveText("Hadir");
    await page.getByRole("button", { name: "Simpan Semua" }).click();
    await waitForToast(page, "11 absensi tersimpan untuk 7 Mei 2026");
    const seventh = () =>
      sqlSelect(page, "SELECT id, status, notes FROM staff_attendance WHERE date = $1 ORDER BY id", [MIDNIGHT_7_MAY]);
    await expect.poll(seventh).toHaveLength(12);
    await expect
      .poll(async () => (await seventh()).find((r) => r.id === "ATT-20260507-staff-rudi"))
      .toEqual({ id: "ATT-20260507-staff-rudi", status: "ABSENT", notes: "lama" });

    // Typing a date: an incomplete one is ignored, a whole one moves the sheet.
    const field = page.getByLabel("Tanggal absensi");
    await field.fill("2026-05-08");
    await expect(subtitle(page)).toContainText("Hari ini");
    await expect(
      page.locator("tr[data-staff-id='staff-budi'] [aria-pressed='true']", { hasText: "Sakit" }),
    ).toBeVisible();
    await page.getByRole("button", { name: "Hari berikutnya" }).click();
    await page.getByRole("button", { name: "Hari ini" }).click();
    await expect(subtitle(page)).toContainText("Hari ini");
    await expect(field).toHaveValue("2026-05-08");
  });
});

test.describe("attendance sheet with nobody active", () => {
  test.use({
    appOptions: {
      setup: async ({ page }) => {
        await sqlExecute(page, "UPDATE staff SET status = 'INACTIVE'");
      },
    },
  });

  test("the card says so in place of the table and nothing can be saved", async ({ page, server }) => {
    await page.goto(`${server.origin}/partners/attendance`);
    await expect(page.getByRole("heading", { name: "Daftar Absensi · 0 staff" })).toBeVisible();
    await expect(page.getByText("Belum ada staff aktif")).toBeVisible();
    await expect(page.locator("[aria-busy='true']")).toHaveCount(0);
    await expect(page.locator("table")).toHaveCount(0);
    await expect(page.getByRole("button", { name: "Simpan Semua" })).toBeDisabled();
  });
});

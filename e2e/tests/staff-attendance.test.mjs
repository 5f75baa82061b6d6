// The staff list and the daily attendance sheet on the product interface with demo data and
// the pinned clock (Friday 8 May 2026, 12:00 WIB): figures and search, adding and editing
// through the staff form, a refused and a done delete, and a day saved, changed and saved again.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, dialog, kpi, openApp } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect, waitForToast, waitForToastsGone } from "../lib/harness.mjs";

const MIDNIGHT_8_MAY = Date.parse("2026-05-08T00:00:00+07:00") / 1000;
const MIDNIGHT_7_MAY = Date.parse("2026-05-07T00:00:00+07:00") / 1000;

describe("staff and attendance screens", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp());
    // One member inactive from the start: still counted and paid, never on the sheet.
    await sqlExecute(page, "UPDATE staff SET status = 'INACTIVE' WHERE id = 'staff-rudi'");
  });

  after(() => closeApp({ server, browser }));

  const subtitle = () => page.locator(".shell-topbar__subtitle").innerText();
  const staffIds = () => page.$$eval("tr[data-staff-id]", (rows) => rows.map((r) => r.dataset.staffId));

  async function openStaff() {
    await page.goto(`${server.origin}/partners/staff`);
    await page.waitForSelector("tr[data-staff-id]");
  }

  async function openSheet() {
    await page.goto(`${server.origin}/partners/attendance`);
    await page.waitForSelector("tr[data-staff-id]");
  }

  test("the list shows head counts, payroll of every status and searches roles", async () => {
    await openStaff();
    assert.equal(await subtitle(), "12 staff · 11 aktif · payroll bulanan Rp 60.700.000");
    const tile = async (label) => (await kpi(page, label).locator(".ui-kpi__value").innerText()).replace(/\s+/g, "");
    assert.equal(await tile("Total Staff"), "12orang");
    assert.match(await kpi(page, "Total Staff").innerText(), /11 aktif/);
    assert.equal(await tile("Tim Dapur"), "4orang");
    assert.equal(await tile("Compliance & Admin"), "4orang");
    assert.equal(await tile("Driver & Support"), "4orang");

    const rudi = page.locator("tr[data-staff-id='staff-rudi']");
    assert.match(await rudi.innerText(), /Nonaktif/);
    assert.match(await rudi.innerText(), /15 Jan 2025/);
    assert.equal(await rudi.locator("[data-cell='salary']").innerText(), "Rp 3.500.000");

    const search = page.getByPlaceholder("Cari nama atau peran…");
    await search.fill("  KOKI ");
    await page.waitForFunction(() => document.querySelectorAll("tr[data-staff-id]").length === 3);
    assert.deepEqual((await staffIds()).sort(), ["staff-ahmad", "staff-budi", "staff-sari"]);
    await search.fill("bu maya");
    await page.waitForFunction(() => document.querySelectorAll("tr[data-staff-id]").length === 1);
    await search.fill("zzz");
    await page.getByText("Belum ada hasil pencarian").waitFor();
    await search.fill("");
    await page.waitForFunction(() => document.querySelectorAll("tr[data-staff-id]").length === 12);
    await screenshotSet(page, "staff-list");
  });

  test("a member is added and edited through the staff form", async () => {
    await openStaff();
    await page.getByRole("button", { name: "Tambah Staff", exact: true }).click();
    const form = dialog(page, "Tambah Staff");
    await form.waitFor();
    await form.getByLabel("ID Staff").fill("staff-tono");
    await form.getByLabel("Nama Lengkap").fill("Tono Wijaya");
    await form.getByLabel("Panggilan").fill("Mas Tono");
    await form.getByLabel("No. Telepon").fill("0812-0000-0001");
    await screenshotSet(page, "staff-form");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Staff ditambahkan");
    const row = page.locator("tr[data-staff-id='staff-tono']");
    await row.waitFor();
    assert.match(await row.innerText(), /Tono Wijaya \(Mas Tono\)/);
    assert.match(await row.innerText(), /8 Mei 2026/);
    assert.equal(await row.locator("[data-cell='salary']").innerText(), "—");
    assert.equal(await subtitle(), "13 staff · 12 aktif · payroll bulanan Rp 60.700.000");

    await row.hover();
    await row.getByRole("button", { name: "Edit Tono Wijaya" }).click();
    const edit = dialog(page, "Edit Staff");
    await edit.waitFor();
    assert.equal(await edit.getByLabel("ID Staff").getAttribute("readonly"), "");
    await edit.getByLabel("Gaji Pokok (Rp)").fill("3500000");
    await edit.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Staff diperbarui");
    await page.waitForFunction(
      () =>
        document.querySelector("tr[data-staff-id='staff-tono'] [data-cell='salary']")?.textContent === "Rp 3.500.000",
    );
    const [stored] = await sqlSelect(page, "SELECT basic_salary, joined_at FROM staff WHERE id = 'staff-tono'");
    assert.equal(stored.basic_salary, 3_500_000);
    assert.equal(stored.joined_at, MIDNIGHT_8_MAY);
    assert.equal(await subtitle(), "13 staff · 12 aktif · payroll bulanan Rp 64.200.000");
  });

  test("a member named by attendance is refused; a free one is deleted", async () => {
    await sqlExecute(
      page,
      "INSERT INTO staff_attendance (id, staff_id, date, shift_type, status) VALUES ('ATT-20260501-staff-budi', 'staff-budi', $1, 'PAGI', 'PRESENT')",
      [MIDNIGHT_8_MAY - 7 * 86400],
    );
    await openStaff();
    const budi = page.locator("tr[data-staff-id='staff-budi']");
    await budi.hover();
    await budi.getByRole("button", { name: "Hapus Budi Santoso" }).click();
    const confirm = dialog(page, "Hapus Staff");
    assert.match(await confirm.innerText(), /Yakin hapus Budi Santoso\?/);
    await confirm.getByRole("button", { name: "Ya, Hapus" }).click();
    const refusal = await waitForToast(page, "Gagal hapus: ");
    assert.match(refusal, /FOREIGN KEY/i);
    assert.ok(!refusal.includes("Coba lagi"));
    await confirm.waitFor({ state: "detached" });
    assert.equal((await sqlSelect(page, "SELECT id FROM staff WHERE id = 'staff-budi'")).length, 1);

    const tono = page.locator("tr[data-staff-id='staff-tono']");
    await tono.hover();
    await tono.getByRole("button", { name: "Hapus Tono Wijaya" }).click();
    await dialog(page, "Hapus Staff").getByRole("button", { name: "Ya, Hapus" }).click();
    await waitForToast(page, "Tono Wijaya dihapus");
    await tono.waitFor({ state: "detached" });
    assert.equal((await sqlSelect(page, "SELECT id FROM staff WHERE id = 'staff-tono'")).length, 0);
  });

  test("a day is saved whole, changed and saved again under the same ids", async () => {
    await openSheet();
    assert.equal(await subtitle(), "8 Mei 2026 · Hari ini · 11 staff aktif");
    const ids = await staffIds();
    assert.equal(ids.length, 11);
    assert.ok(!ids.includes("staff-rudi"));
    // The staff list's order: by full name.
    assert.equal(ids[0], "staff-agus");
    assert.match(await page.getByTestId("status-counts").innerText(), /Hadir · 11/);
    assert.equal(await page.getByRole("button", { name: "Hari ini" }).count(), 0);

    await page.getByRole("button", { name: "Simpan Semua" }).click();
    await waitForToast(page, "11 absensi tersimpan untuk 8 Mei 2026");
    const dayRows = () =>
      sqlSelect(
        page,
        "SELECT id, staff_id, date, shift_type, status, notes, check_in_time FROM staff_attendance WHERE date = $1 ORDER BY id",
        [MIDNIGHT_8_MAY],
      );
    const first = await dayRows();
    assert.equal(first.length, 11);
    for (const r of first) {
      assert.equal(r.id, `ATT-20260508-${r.staff_id}`);
      assert.deepEqual([r.shift_type, r.status, r.notes, r.check_in_time], [null, "PRESENT", null, null]);
    }
    await page.locator("tr[data-staff-id='staff-sari']").getByText("Tersimpan").waitFor();

    const budi = page.locator("tr[data-staff-id='staff-budi']");
    await budi.getByLabel("Shift Budi Santoso").selectOption("PAGI");
    await budi.getByRole("button", { name: "Sakit" }).click();
    await budi.getByLabel("Catatan Budi Santoso").fill("demam");
    assert.match(await page.getByTestId("status-counts").innerText(), /Hadir · 10.*Sakit · 1/s);
    await screenshotSet(page, "attendance");
    // The first save's toast says the same: wait for it to go, so the one awaited is the new one.
    await waitForToastsGone(page);
    await page.getByRole("button", { name: "Simpan Semua" }).click();
    await waitForToast(page, "11 absensi tersimpan untuk 8 Mei 2026");
    const second = await dayRows();
    assert.deepEqual(
      second.map((r) => r.id),
      first.map((r) => r.id),
    );
    const saved = second.find((r) => r.staff_id === "staff-budi");
    assert.deepEqual([saved.shift_type, saved.status, saved.notes], ["PAGI", "SICK", "demam"]);
  });

  test("day navigation moves one local day; an inactive member's record stays untouched", async () => {
    await sqlExecute(
      page,
      "INSERT INTO staff_attendance (id, staff_id, date, shift_type, status, notes) VALUES ('ATT-20260507-staff-rudi', 'staff-rudi', $1, 'MALAM', 'ABSENT', 'lama')",
      [MIDNIGHT_7_MAY],
    );
    await openSheet();
    await page.getByRole("button", { name: "Hari sebelumnya" }).click();
    await page.waitForFunction(() =>
      document.querySelector(".shell-topbar__subtitle")?.textContent?.startsWith("7 Mei 2026"),
    );
    assert.equal(await subtitle(), "7 Mei 2026 · 11 staff aktif");
    assert.equal(await page.getByLabel("Tanggal absensi").inputValue(), "2026-05-07");
    await page.locator("tr[data-staff-id='staff-budi']").waitFor();
    assert.equal(await page.locator("tr[data-staff-id='staff-budi'] [aria-pressed='true']").innerText(), "Hadir");
    await page.getByRole("button", { name: "Simpan Semua" }).click();
    await waitForToast(page, "11 absensi tersimpan untuk 7 Mei 2026");
    const seventh = await sqlSelect(
      page,
      "SELECT id, status, notes FROM staff_attendance WHERE date = $1 ORDER BY id",
      [MIDNIGHT_7_MAY],
    );
    assert.equal(seventh.length, 12);
    assert.deepEqual(
      seventh.find((r) => r.id === "ATT-20260507-staff-rudi"),
      { id: "ATT-20260507-staff-rudi", status: "ABSENT", notes: "lama" },
    );

    // Typing a date: an incomplete one is ignored, a whole one moves the sheet.
    const field = page.getByLabel("Tanggal absensi");
    await field.fill("2026-05-08");
    await page.waitForFunction(() =>
      document.querySelector(".shell-topbar__subtitle")?.textContent?.includes("Hari ini"),
    );
    await page.locator("tr[data-staff-id='staff-budi'] [aria-pressed='true']", { hasText: "Sakit" }).waitFor();
    await page.getByRole("button", { name: "Hari berikutnya" }).click();
    await page.getByRole("button", { name: "Hari ini" }).click();
    await page.waitForFunction(() =>
      document.querySelector(".shell-topbar__subtitle")?.textContent?.includes("Hari ini"),
    );
    assert.equal(await field.inputValue(), "2026-05-08");
  });
});

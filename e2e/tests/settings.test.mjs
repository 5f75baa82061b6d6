// The settings screen on the product interface with demo data and the pinned clock: the tab
// keys, the profile edited and set up from empty, staff added, refused and removed, the live
// CCP table, rule switches across a reload, the sync and backup panels, and the sample label.
import { screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const LOCAL_MIDNIGHT_8_MAY = Date.parse("2026-05-08T00:00:00+07:00") / 1000;
// Each tab, its screenshot's name and what shows once its panel is drawn.
const TABS = [
  { label: "Profil SPPG", name: "profile", ready: (page) => [page.getByText("Kode BGN")] },
  { label: "Pengguna & Akses", name: "users", ready: (page) => [page.locator("tr[data-staff-id]").first()] },
  { label: "Integrasi BGN", name: "integrations", ready: () => [] },
  { label: "HACCP & CCP", name: "haccp", ready: () => [] },
  { label: "Notifikasi", name: "notifications", ready: () => [] },
  { label: "Cetak & Label", name: "print", ready: () => [] },
  { label: "Backup & Data", name: "backup", ready: () => [] },
];
const TAB_LABELS = TABS.map((t) => t.label);
// Only the first tab is in the Tab order.
const TAB_INDEXES = TABS.map((_, i) => (i === 0 ? 0 : -1));

test.describe.configure({ mode: "serial" });

test.describe("settings screen", () => {
  const tab = (page, name) => page.getByRole("tab", { name, exact: true });
  const selectedTab = (page) => page.locator("[role='tab'][aria-selected='true']");

  async function openSettings(page, server, tabName) {
    await page.goto(`${server.origin}/settings`);
    await expect(page.getByRole("tablist", { name: "Pengaturan" })).toBeVisible();
    if (tabName) await tab(page, tabName).click();
  }

  test("tab bar: one tab in the Tab order, arrows wrap, Home and End, a new visit opens on the profile", async ({
    page,
    server,
  }) => {
    await openSettings(page, server);
    const tabs = page.locator("[role='tab']");
    await expect(tabs).toHaveText(TAB_LABELS);
    for (const [i, index] of TAB_INDEXES.entries()) await expect(tabs.nth(i)).toHaveJSProperty("tabIndex", index);
    await tab(page, "Profil SPPG").focus();
    await page.keyboard.press("ArrowLeft");
    await expect(selectedTab(page)).toHaveText("Backup & Data");
    await expect(tab(page, "Backup & Data")).toBeFocused();
    await page.keyboard.press("ArrowRight");
    await expect(selectedTab(page)).toHaveText("Profil SPPG");
    await page.keyboard.press("End");
    await expect(selectedTab(page)).toHaveText("Backup & Data");
    await page.keyboard.press("Home");
    await expect(selectedTab(page)).toHaveText("Profil SPPG");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    await expect(selectedTab(page)).toHaveText("Integrasi BGN");
    await expect(selectedTab(page)).toBeFocused();

    await page.goto(`${server.origin}/dashboard`);
    await openSettings(page, server);
    await expect(selectedTab(page)).toHaveText("Profil SPPG");
  });

  test("every tab as it looks", async ({ page, server }) => {
    for (const { label, name, ready } of TABS) {
      await openSettings(page, server, label);
      await expect(
        page.locator("[role='tabpanel'] .ui-card, [role='tabpanel'] .settings-banner").first(),
      ).toBeVisible();
      for (const shown of ready(page)) await expect(shown).toBeVisible();
      await screenshotSet(page, `settings-${name}`);
    }
  });

  test("profile: edit keeps the row and its hidden fields", async ({ page, server, dialog }) => {
    await sqlExecute(page, "UPDATE sppg SET latitude = 3.25615, longitude = 97.18405, logo_url = 'photos/logo.png'");
    await openSettings(page, server);
    await expect(page.getByText("3.2562, 97.1841")).toBeVisible();
    await page.getByRole("button", { name: "Ubah", exact: true }).click();
    const form = dialog("Ubah Profil SPPG");
    await expect(form).toBeVisible();
    await form.locator("[name='name']").fill("SPPG Tapak Tuan Barat II");
    await form.locator("[name='bankName']").fill("BSI");
    await form.locator("[name='capacity']").fill("12.5");
    await form.locator("[name='capacity']").blur();
    await expect(form.getByText("Invalid input")).toBeVisible();
    await screenshotSet(page, "settings-profile-form");
    await form.locator("[name='capacity']").fill("2600");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Profil SPPG diperbarui");
    await expect(form).toBeHidden();
    await expect
      .poll(() => sqlSelect(page, "SELECT id, name, capacity, latitude, logo_url, bank_name, is_active FROM sppg"))
      .toEqual([
        {
          id: "sppg-profile",
          name: "SPPG Tapak Tuan Barat II",
          capacity: 2600,
          latitude: 3.25615,
          logo_url: "photos/logo.png",
          bank_name: "BSI",
          is_active: 1,
        },
      ]);
    await expect(page.getByText("2.600 porsi")).toBeVisible();
    await expect(page.getByRole("heading", { name: "Rekening" })).toBeVisible();
  });

  test("profile: set up from empty under the fixed id", async ({ page, server, dialog }) => {
    // Start-up fills empty tables with demo data unless the unit chose to start empty.
    await sqlExecute(page, "DELETE FROM sppg");
    await page.evaluate(() => localStorage.setItem("sorvel.bootstrap.seedSkip", "true"));
    await openSettings(page, server);
    await expect(page.getByText("Profil SPPG belum di-setup")).toBeVisible();
    await expect(page.getByText("Setup profil dulu")).toBeVisible();
    await page.getByRole("button", { name: "Setup", exact: true }).click();
    const form = dialog("Setup Profil SPPG");
    await expect(form).toBeVisible();
    await expect(form.locator("[name='capacity']")).toHaveValue("1000");
    await form.locator("[name='capacity']").fill("");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, 'Periksa input "name": Minimal 3 karakter');
    await expect(form.getByText("Minimal 1 porsi")).toBeVisible();
    await expect(form.getByText("Kode BGN wajib")).toBeVisible();
    for (const [field, value] of Object.entries({
      name: "SPPG Uji",
      code: "SPPG-9999-001",
      address: "Jl. Uji No. 1",
      city: "Kota Uji",
      province: "Aceh",
      capacity: "800",
      kepalaName: "Ibu Uji",
    })) {
      await form.locator(`[name='${field}']`).fill(value);
    }
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Profil SPPG dibuat");
    await expect
      .poll(() => sqlSelect(page, "SELECT id, name, timezone, village, operating_hours_start, is_active FROM sppg"))
      .toEqual([
        {
          id: "sppg-profile",
          name: "SPPG Uji",
          timezone: "Asia/Jakarta",
          village: null,
          operating_hours_start: "05:30",
          is_active: 1,
        },
      ]);
    await expect(page.getByText("Koordinat")).toBeVisible();
    await expect(page.locator(".settings-info", { hasText: "Koordinat" }).locator("dd")).toHaveText("—");
    await page.evaluate(() => localStorage.removeItem("sorvel.bootstrap.seedSkip"));
  });

  test("staff: add, a taken id, edit, a refused and a done delete", async ({ page, server, dialog }) => {
    await openSettings(page, server, "Pengguna & Akses");
    const members = page.locator("tr[data-staff-id]");
    await expect(members.first()).toBeVisible();
    // The heading counts the rows drawn: both read once they agree.
    let before;
    await expect(async () => {
      before = await members.count();
      await expect(page.getByRole("heading", { name: `${before} staff terdaftar` })).toBeVisible({ timeout: 1000 });
    }).toPass();

    await page.getByRole("button", { name: "Tambah Staff" }).click();
    const add = dialog("Tambah Staff");
    await expect(add).toBeVisible();
    await expect(add.locator("[name='joinedAt']")).toHaveValue("2026-05-08");
    await add.locator("[name='id']").fill("staff-budi");
    await add.locator("[name='fullName']").fill("Budi Kedua");
    await add.locator("[name='phone']").fill("0812345");
    await add.locator("[name='phone']").blur();
    await expect(add.getByText("Invalid input")).toBeVisible();
    await add.locator("[name='phone']").fill("08123456");
    await add.locator("[name='phone']").blur();
    await add.locator("[name='paymentType']").selectOption("");
    await screenshotSet(page, "settings-staff-form");
    await add.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, 'ID "staff-budi" sudah dipakai oleh staff "Budi Santoso". Pakai ID berbeda.');
    await expect
      .poll(() => sqlSelect(page, "SELECT full_name FROM staff WHERE id = 'staff-budi'"))
      .toEqual([{ full_name: "Budi Santoso" }]);

    await add.locator("[name='id']").fill("staff-uji");
    await add.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Staff ditambahkan");
    await expect(add).toBeHidden();
    await expect
      .poll(() =>
        sqlSelect(
          page,
          "SELECT full_name, phone, joined_at, basic_salary, payment_type, status, certifications FROM staff WHERE id = 'staff-uji'",
        ),
      )
      .toEqual([
        {
          full_name: "Budi Kedua",
          phone: "08123456",
          joined_at: LOCAL_MIDNIGHT_8_MAY,
          basic_salary: null,
          payment_type: null,
          status: "ACTIVE",
          certifications: null,
        },
      ]);
    await expect(page.locator("tr[data-staff-id='staff-uji']")).toBeVisible();
    await expect(page.getByRole("heading", { name: `${before + 1} staff terdaftar` })).toBeVisible();

    // Editing a demo member with certifications keeps them; the id is read-only.
    const [maya] = await sqlSelect(page, "SELECT certifications, joined_at FROM staff WHERE id = 'staff-maya'");
    await page.getByRole("button", { name: "Edit Maya Anggraini" }).click();
    const edit = dialog("Edit Staff");
    await expect(edit).toBeVisible();
    await expect(edit.locator("[name='id']")).toHaveAttribute("readonly", "");
    await edit.locator("[name='status']").selectOption("ON_LEAVE");
    await edit.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Staff diperbarui");
    await expect
      .poll(() => sqlSelect(page, "SELECT status, certifications, joined_at FROM staff WHERE id = 'staff-maya'"))
      .toEqual([{ status: "ON_LEAVE", certifications: maya.certifications, joined_at: maya.joined_at }]);
    await expect(page.locator("tr[data-staff-id='staff-maya'] .ui-pill").last()).toHaveText("ON_LEAVE");

    // An attendance row refers to the new member: the delete is refused and the member stays.
    await sqlExecute(
      page,
      "INSERT INTO staff_attendance (id, staff_id, date, status) VALUES ('ATT-20260508-staff-uji', 'staff-uji', $1, 'PRESENT')",
      [LOCAL_MIDNIGHT_8_MAY],
    );
    await page.getByRole("button", { name: "Hapus Budi Kedua" }).click();
    const confirm = dialog("Hapus staff?");
    await expect(
      confirm.getByText("Hapus Budi Kedua dari daftar staff? Aksi ini tidak bisa dibatalkan."),
    ).toBeVisible();
    await confirm.getByRole("button", { name: "Hapus", exact: true }).click();
    // The toast's text, read as it was found.
    const refusal = await waitForToast(page, "Gagal. Coba lagi. (");
    expect(refusal).toMatch(/FOREIGN KEY/i);
    await expect
      .poll(async () => (await sqlSelect(page, "SELECT count(*) AS n FROM staff WHERE id = 'staff-uji'"))[0].n)
      .toBe(1);
    await page.keyboard.press("Escape");
    await expect(confirm).toBeHidden();

    await sqlExecute(page, "DELETE FROM staff_attendance WHERE staff_id = 'staff-uji'");
    await page.getByRole("button", { name: "Hapus Budi Kedua" }).click();
    await dialog("Hapus staff?").getByRole("button", { name: "Hapus", exact: true }).click();
    await waitForToast(page, "Staff Budi Kedua dihapus");
    await expect(page.locator("tr[data-staff-id='staff-uji']")).toHaveCount(0);
    await expect
      .poll(async () => (await sqlSelect(page, "SELECT count(*) AS n FROM staff WHERE id = 'staff-uji'"))[0].n)
      .toBe(0);
  });

  test("the CCP table reads the live records", async ({ page, server }) => {
    // Two arrivals today at 58 and 65 °C, nothing else scheduled today.
    await sqlExecute(page, "UPDATE distributions SET scheduled_arrival = $1", [LOCAL_MIDNIGHT_8_MAY - 3 * 86400]);
    const ids = (await sqlSelect(page, "SELECT id FROM distributions ORDER BY id LIMIT 2")).map((r) => r.id);
    await sqlExecute(
      page,
      "UPDATE distributions SET scheduled_arrival = $1, status = 'DELIVERED', temperature_at_arrival = CASE id WHEN $2 THEN 58 ELSE 65 END WHERE id IN ($2, $3)",
      [LOCAL_MIDNIGHT_8_MAY + 10 * 3600, ids[0], ids[1]],
    );
    await openSettings(page, server, "HACCP & CCP");
    const reading = (code) => page.locator(`tr[data-ccp='${code}'] td`).nth(4);
    await expect(page.locator("tr[data-ccp='CCP-5']")).toBeVisible();
    await expect(reading("CCP-5")).toHaveText("1/2 sekolah ≥60°C");
    await expect(page.locator("tr[data-ccp='CCP-5']")).toHaveAttribute("data-ok", "false");
    // The summary counts the rows marked compliant: both read once they agree.
    await expect(async () => {
      const okCount = await page.locator("tr[data-ccp][data-ok='true']").count();
      await expect(page.getByText(`${okCount}/6 compliant`)).toBeVisible({ timeout: 1000 });
    }).toPass();
    await expect(reading("CCP-4")).toHaveText(/batch aktif · monitor deadline|Tidak ada batch aktif di holding/);
    await expect(page.locator("tr[data-ccp='CCP-5'] .ui-pill").last()).toHaveText("Cek");
  });

  test("rule switches are stored and kept across a reload; the sync panel sends", async ({ page, server }) => {
    await page.evaluate(() => localStorage.removeItem("sorvel.settings.notifications"));
    await openSettings(page, server, "Notifikasi");
    await expect(page.getByText("Tersimpan di browser · 7 aturan")).toBeVisible();
    const stored = () =>
      page.evaluate(() => JSON.parse(localStorage.getItem("sorvel.settings.notifications") ?? "null"));
    await expect.poll(stored).toHaveLength(7);
    const sms = page.locator("[data-rule='temp_drop']").getByRole("switch", { name: "SMS" });
    await expect(sms).toHaveAttribute("aria-checked", "true");
    await sms.click();
    await page.locator("[data-rule='akg_low']").getByRole("switch", { name: "Push" }).click();
    await expect
      .poll(async () =>
        (await stored())
          .filter((r) => ["temp_drop", "akg_low"].includes(r.key))
          .map((r) => [r.key, r.email, r.push, r.sms]),
      )
      .toEqual([
        ["temp_drop", true, true, false],
        ["akg_low", true, true, false],
      ]);
    await page.reload();
    await tab(page, "Notifikasi").click();
    await expect(page.locator("[data-rule='temp_drop']")).toBeVisible();
    await expect(page.locator("[data-rule='temp_drop']").getByRole("switch", { name: "SMS" })).toHaveAttribute(
      "aria-checked",
      "false",
    );
    await expect(page.locator("[data-rule='akg_low']").getByRole("switch", { name: "Push" })).toHaveAttribute(
      "aria-checked",
      "true",
    );

    // The sync panel on its tab runs a flush against the simulated server.
    await page.getByRole("button", { name: "Sinkronkan Sekarang" }).click();
    await expect(page.getByRole("button", { name: "Sinkronkan Sekarang" })).toBeVisible();
    await expect(page.locator("[data-counter='pending'] .sync-panel__value")).toBeVisible();
  });

  test("the backup tab downloads a backup", async ({ page, server, download }) => {
    await openSettings(page, server, "Backup & Data");
    const backup = await download(page, () => page.getByRole("button", { name: "Unduh Backup JSON" }).click());
    expect(backup.name).toMatch(/^backup-SORVEL-.+\.json$/);
    await waitForToast(page, "berhasil diunduh.");
  });

  test("'Cetak Contoh' prints the unit's sample label", async ({ page, server }) => {
    await openSettings(page, server, "Cetak & Label");
    const [{ name }] = await sqlSelect(page, "SELECT name FROM sppg");
    await expect(page.locator(".settings-label-preview").getByText(name)).toBeVisible();
    await page.evaluate(() => {
      const real = window.open.bind(window);
      window.open = (...args) => {
        const w = real(...args);
        if (w) w.print = () => {};
        return w;
      };
    });
    const [popup] = await Promise.all([
      page.waitForEvent("popup"),
      page.getByRole("button", { name: "Cetak Contoh" }).click(),
    ]);
    await expect(popup.locator(".label-rows")).toBeAttached();
    await expect(popup).toHaveTitle(`Contoh Label — ${name}`);
    await expect(popup.locator(".label-title")).toHaveText(name);
    await expect(popup.locator(".label-primary")).toHaveText("CONTOH BAHAN");
    const rows = popup.locator(".label-rows tr");
    await expect(rows.locator(":scope > :nth-child(1)")).toHaveText(["Lot ID", "Diterima", "Exp", "Supplier", "QC"]);
    await expect(rows.locator(":scope > :nth-child(2)")).toHaveText([
      "ID-XXX-001",
      "08/05/2026",
      "(auto-fill saat scan)",
      "(auto-fill)",
      "(auto-fill)",
    ]);
    await popup.close();
  });
});

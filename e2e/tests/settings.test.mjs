// The settings screen on the product interface with demo data and the pinned clock: the tab
// keys, the profile edited and set up from empty, staff added, refused and removed, the live
// CCP table, rule switches across a reload, the sync and backup panels, and the sample label.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, dialog, openApp } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const LOCAL_MIDNIGHT_8_MAY = Date.parse("2026-05-08T00:00:00+07:00") / 1000;
const TAB_LABELS = [
  "Profil SPPG",
  "Pengguna & Akses",
  "Integrasi BGN",
  "HACCP & CCP",
  "Notifikasi",
  "Cetak & Label",
  "Backup & Data",
];

describe("settings screen", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp());
  });

  after(() => closeApp({ server, browser }));

  const tab = (name) => page.getByRole("tab", { name, exact: true });
  const selectedTab = () => page.locator("[role='tab'][aria-selected='true']").innerText();

  async function openSettings(tabName) {
    await page.goto(`${server.origin}/settings`);
    await page.getByRole("tablist", { name: "Pengaturan" }).waitFor();
    if (tabName) await tab(tabName).click();
  }

  test("tab bar: one tab in the Tab order, arrows wrap, Home and End, a new visit opens on the profile", async () => {
    await openSettings();
    assert.deepEqual(
      await page.locator("[role='tab']").evaluateAll((tabs) => tabs.map((t) => [t.textContent, t.tabIndex])),
      TAB_LABELS.map((label, i) => [label, i === 0 ? 0 : -1]),
    );
    await tab("Profil SPPG").focus();
    await page.keyboard.press("ArrowLeft");
    assert.equal(await selectedTab(), "Backup & Data");
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), "Backup & Data");
    await page.keyboard.press("ArrowRight");
    assert.equal(await selectedTab(), "Profil SPPG");
    await page.keyboard.press("End");
    assert.equal(await selectedTab(), "Backup & Data");
    await page.keyboard.press("Home");
    assert.equal(await selectedTab(), "Profil SPPG");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    assert.equal(await selectedTab(), "Integrasi BGN");
    assert.equal(await page.evaluate(() => document.activeElement?.getAttribute("aria-selected")), "true");

    await page.goto(`${server.origin}/dashboard`);
    await openSettings();
    assert.equal(await selectedTab(), "Profil SPPG");
  });

  test("every tab as it looks", async () => {
    const names = ["profile", "users", "integrations", "haccp", "notifications", "print", "backup"];
    for (const [i, label] of TAB_LABELS.entries()) {
      await openSettings(label);
      await page.locator("[role='tabpanel'] .ui-card, [role='tabpanel'] .settings-banner").first().waitFor();
      if (label === "Pengguna & Akses") await page.locator("tr[data-staff-id]").first().waitFor();
      if (label === "Profil SPPG") await page.getByText("Kode BGN").waitFor();
      await screenshotSet(page, `settings-${names[i]}`);
    }
  });

  test("profile: edit keeps the row and its hidden fields", async () => {
    await sqlExecute(page, "UPDATE sppg SET latitude = 3.25615, longitude = 97.18405, logo_url = 'photos/logo.png'");
    await openSettings();
    await page.getByText("3.2562, 97.1841").waitFor();
    await page.getByRole("button", { name: "Ubah", exact: true }).click();
    const form = dialog(page, "Ubah Profil SPPG");
    await form.waitFor();
    await form.locator("[name='name']").fill("SPPG Tapak Tuan Barat II");
    await form.locator("[name='bankName']").fill("BSI");
    await form.locator("[name='capacity']").fill("12.5");
    await form.locator("[name='capacity']").blur();
    await form.getByText("Invalid input").waitFor();
    await screenshotSet(page, "settings-profile-form");
    await form.locator("[name='capacity']").fill("2600");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Profil SPPG diperbarui");
    await form.waitFor({ state: "detached" });
    const rows = await sqlSelect(page, "SELECT id, name, capacity, latitude, logo_url, bank_name, is_active FROM sppg");
    assert.deepEqual(rows, [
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
    await page.getByText("2.600 porsi").waitFor();
    await page.getByRole("heading", { name: "Rekening" }).waitFor();
  });

  test("profile: set up from empty under the fixed id", async () => {
    // Start-up fills empty tables with demo data unless the unit chose to start empty.
    await sqlExecute(page, "DELETE FROM sppg");
    await page.evaluate(() => localStorage.setItem("sorvel.bootstrap.seedSkip", "true"));
    await openSettings();
    await page.getByText("Profil SPPG belum di-setup").waitFor();
    await page.getByText("Setup profil dulu").waitFor();
    await page.getByRole("button", { name: "Setup", exact: true }).click();
    const form = dialog(page, "Setup Profil SPPG");
    await form.waitFor();
    assert.equal(await form.locator("[name='capacity']").inputValue(), "1000");
    await form.locator("[name='capacity']").fill("");
    await form.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, 'Periksa input "name": Minimal 3 karakter');
    await form.getByText("Minimal 1 porsi").waitFor();
    await form.getByText("Kode BGN wajib").waitFor();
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
    const rows = await sqlSelect(
      page,
      "SELECT id, name, timezone, village, operating_hours_start, is_active FROM sppg",
    );
    assert.deepEqual(rows, [
      {
        id: "sppg-profile",
        name: "SPPG Uji",
        timezone: "Asia/Jakarta",
        village: null,
        operating_hours_start: "05:30",
        is_active: 1,
      },
    ]);
    await page.getByText("Koordinat").waitFor();
    assert.equal(await page.locator(".settings-info", { hasText: "Koordinat" }).locator("dd").innerText(), "—");
    await page.evaluate(() => localStorage.removeItem("sorvel.bootstrap.seedSkip"));
  });

  test("staff: add, a taken id, edit, a refused and a done delete", async () => {
    await openSettings("Pengguna & Akses");
    await page.locator("tr[data-staff-id]").first().waitFor();
    const before = await page.locator("tr[data-staff-id]").count();
    await page.getByRole("heading", { name: `${before} staff terdaftar` }).waitFor();

    await page.getByRole("button", { name: "Tambah Staff" }).click();
    const add = dialog(page, "Tambah Staff");
    await add.waitFor();
    assert.equal(await add.locator("[name='joinedAt']").inputValue(), "2026-05-08");
    await add.locator("[name='id']").fill("staff-budi");
    await add.locator("[name='fullName']").fill("Budi Kedua");
    await add.locator("[name='phone']").fill("0812345");
    await add.locator("[name='phone']").blur();
    await add.getByText("Invalid input").waitFor();
    await add.locator("[name='phone']").fill("08123456");
    await add.locator("[name='phone']").blur();
    await add.locator("[name='paymentType']").selectOption("");
    await screenshotSet(page, "settings-staff-form");
    await add.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, 'ID "staff-budi" sudah dipakai oleh staff "Budi Santoso". Pakai ID berbeda.');
    assert.equal(
      (await sqlSelect(page, "SELECT full_name FROM staff WHERE id = 'staff-budi'"))[0].full_name,
      "Budi Santoso",
    );

    await add.locator("[name='id']").fill("staff-uji");
    await add.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Staff ditambahkan");
    await add.waitFor({ state: "detached" });
    const [added] = await sqlSelect(page, "SELECT * FROM staff WHERE id = 'staff-uji'");
    assert.deepEqual(
      [
        added.full_name,
        added.phone,
        added.joined_at,
        added.basic_salary,
        added.payment_type,
        added.status,
        added.certifications,
      ],
      ["Budi Kedua", "08123456", LOCAL_MIDNIGHT_8_MAY, null, null, "ACTIVE", null],
    );
    await page.locator("tr[data-staff-id='staff-uji']").waitFor();
    await page.getByRole("heading", { name: `${before + 1} staff terdaftar` }).waitFor();

    // Editing a demo member with certifications keeps them; the id is read-only.
    const [maya] = await sqlSelect(page, "SELECT certifications, joined_at FROM staff WHERE id = 'staff-maya'");
    await page.getByRole("button", { name: "Edit Maya Anggraini" }).click();
    const edit = dialog(page, "Edit Staff");
    await edit.waitFor();
    assert.equal(await edit.locator("[name='id']").getAttribute("readonly"), "");
    await edit.locator("[name='status']").selectOption("ON_LEAVE");
    await edit.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Staff diperbarui");
    const [edited] = await sqlSelect(
      page,
      "SELECT status, certifications, joined_at FROM staff WHERE id = 'staff-maya'",
    );
    assert.deepEqual(edited, { status: "ON_LEAVE", certifications: maya.certifications, joined_at: maya.joined_at });
    assert.equal(await page.locator("tr[data-staff-id='staff-maya'] .ui-pill").last().innerText(), "ON_LEAVE");

    // An attendance row refers to the new member: the delete is refused and the member stays.
    await sqlExecute(
      page,
      "INSERT INTO staff_attendance (id, staff_id, date, status) VALUES ('ATT-20260508-staff-uji', 'staff-uji', $1, 'PRESENT')",
      [LOCAL_MIDNIGHT_8_MAY],
    );
    await page.getByRole("button", { name: "Hapus Budi Kedua" }).click();
    const confirm = dialog(page, "Hapus staff?");
    await confirm.getByText("Hapus Budi Kedua dari daftar staff? Aksi ini tidak bisa dibatalkan.").waitFor();
    await confirm.getByRole("button", { name: "Hapus", exact: true }).click();
    const refusal = await waitForToast(page, "Gagal. Coba lagi. (");
    assert.match(refusal, /FOREIGN KEY/i);
    assert.equal((await sqlSelect(page, "SELECT count(*) AS n FROM staff WHERE id = 'staff-uji'"))[0].n, 1);
    await page.keyboard.press("Escape");
    await confirm.waitFor({ state: "detached" });

    await sqlExecute(page, "DELETE FROM staff_attendance WHERE staff_id = 'staff-uji'");
    await page.getByRole("button", { name: "Hapus Budi Kedua" }).click();
    await dialog(page, "Hapus staff?").getByRole("button", { name: "Hapus", exact: true }).click();
    await waitForToast(page, "Staff Budi Kedua dihapus");
    await page.locator("tr[data-staff-id='staff-uji']").waitFor({ state: "detached" });
    assert.equal((await sqlSelect(page, "SELECT count(*) AS n FROM staff WHERE id = 'staff-uji'"))[0].n, 0);
  });

  test("the CCP table reads the live records", async () => {
    // Two arrivals today at 58 and 65 °C, nothing else scheduled today.
    await sqlExecute(page, "UPDATE distributions SET scheduled_arrival = $1", [LOCAL_MIDNIGHT_8_MAY - 3 * 86400]);
    const ids = (await sqlSelect(page, "SELECT id FROM distributions ORDER BY id LIMIT 2")).map((r) => r.id);
    await sqlExecute(
      page,
      "UPDATE distributions SET scheduled_arrival = $1, status = 'DELIVERED', temperature_at_arrival = CASE id WHEN $2 THEN 58 ELSE 65 END WHERE id IN ($2, $3)",
      [LOCAL_MIDNIGHT_8_MAY + 10 * 3600, ids[0], ids[1]],
    );
    await openSettings("HACCP & CCP");
    const reading = (code) => page.locator(`tr[data-ccp='${code}'] td`).nth(4).innerText();
    await page.locator("tr[data-ccp='CCP-5']").waitFor();
    await page.waitForFunction(
      () => document.querySelector("tr[data-ccp='CCP-5'] td:nth-child(5)")?.textContent === "1/2 sekolah ≥60°C",
    );
    assert.equal(await page.locator("tr[data-ccp='CCP-5']").getAttribute("data-ok"), "false");
    const okCount = await page.locator("tr[data-ccp][data-ok='true']").count();
    await page.getByText(`${okCount}/6 compliant`).waitFor();
    assert.match(await reading("CCP-4"), /batch aktif · monitor deadline|Tidak ada batch aktif di holding/);
    assert.equal(await page.locator("tr[data-ccp='CCP-5'] .ui-pill").last().innerText(), "Cek");
  });

  test("rule switches are stored and kept across a reload; the sync panel sends", async () => {
    await page.evaluate(() => localStorage.removeItem("sorvel.settings.notifications"));
    await openSettings("Notifikasi");
    await page.getByText("Tersimpan di browser · 7 aturan").waitFor();
    const stored = () =>
      page.evaluate(() => JSON.parse(localStorage.getItem("sorvel.settings.notifications") ?? "null"));
    await page.waitForFunction(() => localStorage.getItem("sorvel.settings.notifications") !== null);
    assert.equal((await stored()).length, 7);
    const sms = page.locator("[data-rule='temp_drop']").getByRole("switch", { name: "SMS" });
    assert.equal(await sms.getAttribute("aria-checked"), "true");
    await sms.click();
    await page.locator("[data-rule='akg_low']").getByRole("switch", { name: "Push" }).click();
    assert.deepEqual(
      (await stored())
        .filter((r) => ["temp_drop", "akg_low"].includes(r.key))
        .map((r) => [r.key, r.email, r.push, r.sms]),
      [
        ["temp_drop", true, true, false],
        ["akg_low", true, true, false],
      ],
    );
    await page.reload();
    await tab("Notifikasi").click();
    await page.locator("[data-rule='temp_drop']").waitFor();
    assert.equal(
      await page.locator("[data-rule='temp_drop']").getByRole("switch", { name: "SMS" }).getAttribute("aria-checked"),
      "false",
    );
    assert.equal(
      await page.locator("[data-rule='akg_low']").getByRole("switch", { name: "Push" }).getAttribute("aria-checked"),
      "true",
    );

    // The sync panel on its tab runs a flush against the simulated server.
    await page.getByRole("button", { name: "Sinkronkan Sekarang" }).click();
    await page.getByRole("button", { name: "Sinkronkan Sekarang" }).waitFor();
    await page.locator("[data-counter='pending'] .sync-panel__value").waitFor();
  });

  test("the backup tab downloads a backup", async () => {
    await openSettings("Backup & Data");
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Unduh Backup JSON" }).click(),
    ]);
    assert.match(download.suggestedFilename(), /^backup-SORVEL-.+\.json$/);
    await waitForToast(page, "berhasil diunduh.");
  });

  test("'Cetak Contoh' prints the unit's sample label", async () => {
    await openSettings("Cetak & Label");
    const [{ name }] = await sqlSelect(page, "SELECT name FROM sppg");
    await page.locator(".settings-label-preview").getByText(name).waitFor();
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
    await popup.waitForFunction(() => document.querySelector(".label-rows") !== null);
    assert.equal(await popup.title(), `Contoh Label — ${name}`);
    assert.equal(await popup.locator(".label-title").innerText(), name);
    assert.equal(await popup.locator(".label-primary").innerText(), "CONTOH BAHAN");
    const rows = await popup
      .locator(".label-rows tr")
      .evaluateAll((trs) => trs.map((tr) => [tr.children[0].textContent, tr.children[1].textContent]));
    assert.deepEqual(rows, [
      ["Lot ID", "ID-XXX-001"],
      ["Diterima", "08/05/2026"],
      ["Exp", "(auto-fill saat scan)"],
      ["Supplier", "(auto-fill)"],
      ["QC", "(auto-fill)"],
    ]);
    await popup.close();
  });
});

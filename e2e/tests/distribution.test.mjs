// Distribution tracking on the product interface with demo data and the pinned clock (Friday
// 8 May 2026, 12:00 WIB): figures and rows, a receipt confirmed at the current minute, an arrival
// kept to the minute with its temperature cleared, an issue refused without a description, a
// delete refused by an incident, and the box labels of one delivery and of the whole day.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { closeApp, dialog, kpi, kpiValue, openApp } from "../lib/app.mjs";
import { clickClosing, outDir, screenshot, screenshotSet } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const NOW_S = Date.parse("2026-05-08T12:00:00+07:00") / 1000;
const num = (n) => `DIST-20260508-${String(n).padStart(3, "0")}`;
const id = (n) => `DST-20260508-${String(n).padStart(3, "0")}`;

/** Pages of a PDF written by Chromium (its page objects are plain text). */
function pdfPages(file) {
  const text = readFileSync(file).toString("latin1");
  return (text.match(/\/Type\s*\/Page(?![a-z])/g) ?? []).length;
}

describe("distribution screen", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp());
  });

  after(() => closeApp({ server, browser }));

  async function openList() {
    await page.goto(`${server.origin}/operations/distribution`);
    await page.waitForSelector("tr[data-distribution-id]");
  }

  const row = (n) => page.locator(`tr[data-distribution-id='${id(n)}']`);

  // Count the pop-up's print calls instead of opening a dialog in the headless browser.
  const stubPrint = () =>
    page.evaluate(() => {
      const real = window.open.bind(window);
      window.open = (...args) => {
        const w = real(...args);
        if (w) w.print = () => (w.__printed = (w.__printed ?? 0) + 1);
        return w;
      };
    });

  async function openConfirm(n) {
    await row(n).getByRole("button", { name: "Konfirmasi" }).click();
    const form = dialog(page, "Konfirmasi Pengiriman");
    await form.waitFor();
    return form;
  }

  test("figures and rows follow the demo deliveries", async () => {
    await openList();
    await page.locator("header").getByText("3/8 sampai · 0 dalam perjalanan · 1 insiden").waitFor();
    assert.equal(await kpiValue(page, "Total Pengiriman"), "8rute");
    assert.equal(await kpiValue(page, "Sudah Sampai"), "3sekolah");
    assert.equal(await kpi(page, "Sudah Sampai").locator(".ui-kpi__sub").innerText(), "38%");
    assert.equal(await kpiValue(page, "Total Porsi"), "2.400porsi");
    assert.equal(await kpiValue(page, "Insiden"), "1kasus");
    assert.equal(await kpi(page, "Insiden").locator(".ui-kpi__sub").innerText(), "Perlu investigasi");
    assert.match(await kpi(page, "Insiden").getAttribute("class"), /is-alert/);
    // The list card's count pill (the tile above now reads the same words).
    await page.locator(".ui-pill").getByText("8 rute", { exact: true }).waitFor();

    const cells = async (n) => (await row(n).locator("td").allInnerTexts()).slice(0, 7);
    assert.deepEqual(await cells(1), [
      num(1),
      "SD Negeri 3 Tapak Tuan\n3.1 km",
      "290",
      "Dedi Kurniawan\nBL 8124 KC",
      "62.0°C",
      "11.30 · Nurhayati",
      "Dikonfirmasi",
    ]);
    assert.deepEqual(await cells(4), [
      num(4),
      "SD Negeri 11 Tapak Tuan\n2.8 km",
      "220",
      "Dedi Kurniawan\nBL 8124 KC",
      "58.0°C",
      "11.30 · Muhammad Yusuf",
      "Masalah",
    ]);
    assert.deepEqual(await cells(8), [
      num(8),
      "MTs Negeri 3 Aceh Selatan\n7.9 km",
      "410",
      "Joko Susilo\nBL 8127 KC",
      "—",
      "Belum tiba",
      "Direncanakan",
    ]);
    assert.match(await row(1).getByTestId("arrival-temp").getAttribute("class"), /is-warm/);
    assert.match(await row(4).getByTestId("arrival-temp").getAttribute("class"), /is-cold/);
    assert.equal(
      await page.getByRole("button", { name: "Cetak Semua Hari Ini" }).getAttribute("title"),
      "Cetak label untuk semua distribusi hari ini dalam 1 dokumen",
    );
    await screenshotSet(page, "distribution");
  });

  test("a receipt without an arrival takes the current minute", async () => {
    await openList();
    const form = await openConfirm(5);
    await form.getByText(`${num(5)} · SD Negeri 12 Tapak Tuan`).waitFor();
    assert.equal(await form.getByLabel("Tiba Aktual").inputValue(), "2026-05-08T12:00");
    assert.equal(await form.getByLabel("Berangkat Aktual").inputValue(), "");
    assert.equal(await form.getByLabel("Porsi Diterima").inputValue(), "280");
    assert.equal(await form.getByLabel("Jabatan").inputValue(), "Kepala Sekolah");
    assert.equal(await form.getByLabel("Kemasan Utuh?").inputValue(), "true");
    assert.equal(await form.getByText("Sent: 280").count(), 1);
    assert.equal(await form.getByLabel("Deskripsi Masalah").count(), 0);
    await form.getByLabel("Status").selectOption("DELIVERED");
    await form.getByLabel("Suhu Saat Tiba (°C)").fill("61.5");
    await form.getByLabel("Diterima Oleh").fill("Fitriani");
    await screenshotSet(page, "distribution-confirm");
    await form.getByRole("button", { name: "Simpan Konfirmasi" }).click();
    await waitForToast(page, "Pengiriman dikonfirmasi");
    await form.waitFor({ state: "detached" });
    const [r] = await sqlSelect(
      page,
      "SELECT status, actual_arrival, actual_departure, portions_received, portions_rejected, temperature_at_arrival, " +
        "packaging_intact, appearance_acceptable, received_by_name, received_by_role, received_by_signature, driver_id, " +
        "updated_at FROM distributions WHERE id = $1",
      [id(5)],
    );
    assert.deepEqual(r, {
      status: "DELIVERED",
      actual_arrival: NOW_S,
      actual_departure: null,
      portions_received: 280,
      portions_rejected: 0,
      temperature_at_arrival: 61.5,
      packaging_intact: 1,
      appearance_acceptable: 1,
      received_by_name: "Fitriani",
      received_by_role: "Kepala Sekolah",
      received_by_signature: null,
      driver_id: "staff-joko",
      updated_at: NOW_S,
    });
    assert.equal(await row(5).getByTestId("received").innerText(), "12.00 · Fitriani");
    await page.locator("header").getByText("4/8 sampai").waitFor();
  });

  test("an arrival keeps its minute and a cleared temperature is stored as none", async () => {
    await openList();
    const [before] = await sqlSelect(page, "SELECT * FROM distributions WHERE id = $1", [id(1)]);
    const form = await openConfirm(1);
    assert.equal(await form.getByLabel("Tiba Aktual").inputValue(), "2026-05-08T11:30");
    assert.equal(await form.getByLabel("Berangkat Aktual").inputValue(), "2026-05-08T11:00");
    await form.getByLabel("Suhu Saat Tiba (°C)").fill("");
    await form.getByRole("button", { name: "Simpan Konfirmasi" }).click();
    await waitForToast(page, "Pengiriman dikonfirmasi");
    await form.waitFor({ state: "detached" });
    const [afterRow] = await sqlSelect(page, "SELECT * FROM distributions WHERE id = $1", [id(1)]);
    assert.deepEqual(afterRow, { ...before, temperature_at_arrival: null, updated_at: NOW_S });
    await page.waitForFunction(
      (sel) => document.querySelector(sel)?.textContent === "—",
      `tr[data-distribution-id='${id(1)}'] [data-testid='arrival-temp']`,
    );
  });

  test("an issue needs its description; nothing is written without it", async () => {
    await openList();
    const [before] = await sqlSelect(page, "SELECT * FROM distributions WHERE id = $1", [id(6)]);
    const form = await openConfirm(6);
    await form.getByLabel("Status").selectOption("ISSUE");
    const description = form.getByLabel("Deskripsi Masalah");
    await description.waitFor();
    assert.equal(await description.getAttribute("placeholder"), "Suhu drop, kemasan rusak, telat, dll");
    await form.getByRole("button", { name: "Simpan Konfirmasi" }).click();
    await waitForToast(page, 'Periksa input "issueDescription": Deskripsi masalah wajib diisi');
    await form.getByText("Deskripsi masalah wajib diisi").waitFor();
    const [still] = await sqlSelect(page, "SELECT * FROM distributions WHERE id = $1", [id(6)]);
    assert.deepEqual(still, before);
    await description.fill("Kemasan penyok 3 kotak");
    await form.getByLabel("Porsi Ditolak").fill("3");
    await form.getByRole("button", { name: "Simpan Konfirmasi" }).click();
    await waitForToast(page, "Pengiriman dikonfirmasi");
    await form.waitFor({ state: "detached" });
    const [r] = await sqlSelect(
      page,
      "SELECT status, issue_description, portions_rejected FROM distributions WHERE id = $1",
      [id(6)],
    );
    assert.deepEqual(r, { status: "ISSUE", issue_description: "Kemasan penyok 3 kotak", portions_rejected: 3 });
    await page.locator("header").getByText("· 2 insiden").waitFor();
  });

  test("a delivery named by an incident is not deleted; another is", async () => {
    await sqlExecute(
      page,
      "INSERT INTO incidents (id, incident_number, reported_at, type, severity, related_distribution_id, description, created_at, updated_at) " +
        "VALUES ('INC-E2E', 'INC-E2E', $1, 'SUHU', 'HIGH', $2, 'Suhu drop', $1, $1)",
      [NOW_S, id(4)],
    );
    await openList();
    const del = async (n) => {
      await row(n)
        .getByRole("button", { name: `Hapus ${num(n)}` })
        .click();
      const confirm = dialog(page, "Hapus Distribusi");
      await confirm.waitFor();
      await confirm.getByText(`Yakin hapus ${num(n)}?`).waitFor();
      await confirm.getByRole("button", { name: "Ya, Hapus" }).click();
      await confirm.waitFor({ state: "detached" });
    };
    await del(4);
    assert.match(await waitForToast(page, "Gagal: "), /^Gagal: .*FOREIGN KEY/i);
    const [kept] = await sqlSelect(page, "SELECT count(*) AS n FROM distributions WHERE id = $1", [id(4)]);
    assert.equal(kept.n, 1);
    await del(7);
    await waitForToast(page, "Distribusi dihapus");
    await row(7).waitFor({ state: "detached" });
  });

  test("one box label, all of today's labels, and a blocked window", async () => {
    // One delivery arrives today but departed yesterday: it is not among today's labels.
    await sqlExecute(page, "UPDATE distributions SET scheduled_departure = $1 WHERE id = $2", [NOW_S - 86400, id(8)]);
    // A delivery without driver and vehicle prints four rows.
    await sqlExecute(page, "UPDATE distributions SET driver_id = NULL, vehicle_number = NULL WHERE id = $1", [id(2)]);
    await openList();
    await stubPrint();

    const [single] = await Promise.all([
      page.waitForEvent("popup"),
      row(2)
        .getByRole("button", { name: `Cetak label ${num(2)}` })
        .click(),
    ]);
    await single.waitForFunction(() => document.querySelector(".label-rows") !== null);
    assert.equal(await single.title(), `Label ${num(2)}`);
    assert.equal(await single.locator(".label-title").innerText(), "SPPG Tapak Tuan Barat");
    assert.equal(await single.locator(".label-subtitle").innerText(), "SPPG-1101-024");
    assert.equal(await single.locator(".label-tag").innerText(), "KIRIM");
    assert.equal(await single.locator(".label-primary").innerText(), "SD Negeri 7 Tapak Tuan");
    const rows = await single
      .locator(".label-rows tr")
      .evaluateAll((trs) => trs.map((tr) => [tr.children[0].textContent, tr.children[1].textContent]));
    assert.deepEqual(rows, [
      ["No. Kirim", num(2)],
      ["Tanggal", "08/05/2026"],
      ["Jam", "11:00"],
      ["Porsi", "330 kotak"],
    ]);
    assert.equal(await single.locator(".label-footer").innerText(), "SORVEL Dashboard · Hot box harus ≥60°C saat tiba");
    await single.waitForFunction(() => window.__printed === 1);
    await screenshot(single, "distribution-label-popup");
    await clickClosing(single, single.getByRole("button", { name: "Tutup" }));

    const [all] = await Promise.all([
      page.waitForEvent("popup"),
      page.getByRole("button", { name: "Cetak Semua Hari Ini" }).click(),
    ]);
    await all.waitForFunction(() => document.querySelectorAll(".label-page").length > 0);
    // Seven of the demo deliveries are left (one was deleted), six depart today.
    assert.equal(await all.title(), "Label Distribusi Hari Ini · 6 sekolah");
    const primaries = await all.locator(".label-primary").allInnerTexts();
    assert.equal(primaries.length, 6);
    assert.ok(!primaries.includes("MTs Negeri 3 Aceh Selatan"));
    await waitForToast(page, "6 label dicetak dalam 1 dokumen.");
    await all.waitForFunction(() => window.__printed === 1);
    const pdf = path.join(outDir, "distribution-labels.pdf");
    await all.pdf({ path: pdf, width: "80mm", height: "120mm", printBackground: true });
    assert.equal(pdfPages(pdf), 6);
    await clickClosing(all, all.getByRole("button", { name: "Tutup" }));

    await page.evaluate(() => {
      window.open = () => null;
    });
    await row(1)
      .getByRole("button", { name: `Cetak label ${num(1)}` })
      .click();
    await waitForToast(page, "Browser memblokir pop-up. Izinkan untuk window cetak.");

    // Nothing departing today: an info toast and no window.
    await sqlExecute(page, "UPDATE distributions SET scheduled_departure = $1", [NOW_S - 86400]);
    await page.reload();
    await page.waitForSelector("tr[data-distribution-id]");
    await page.getByRole("button", { name: "Cetak Semua Hari Ini" }).click();
    await waitForToast(page, "Tidak ada distribusi terjadwal hari ini.");
  });
});

// Distribution tracking on the product interface with demo data and the pinned clock (Friday
// 8 May 2026, 12:00 WIB): figures and rows, a receipt confirmed at the current minute, an arrival
// kept to the minute with its temperature cleared, an issue refused without a description, a
// delete refused by an incident, and the box labels of one delivery and of the whole day.
import { readFileSync } from "node:fs";
import path from "node:path";
import { clickClosing, outDir, screenshot, screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const NOW_S = Date.parse("2026-05-08T12:00:00+07:00") / 1000;
const num = (n) => `DIST-20260508-${String(n).padStart(3, "0")}`;
const id = (n) => `DST-20260508-${String(n).padStart(3, "0")}`;

test.describe.configure({ mode: "serial" });

/** Pages of a PDF written by Chromium (its page objects are plain text). */
function pdfPages(file) {
  const text = readFileSync(file).toString("latin1");
  return (text.match(/\/Type\s*\/Page(?![a-z])/g) ?? []).length;
}

const ROWS = "tr[data-distribution-id]";

async function openList(page, server) {
  await page.goto(`${server.origin}/operations/distribution`);
  await expect(page.locator(ROWS).first()).toBeVisible();
}

const row = (page, n) => page.locator(`tr[data-distribution-id='${id(n)}']`);
/** The row's first seven cells. */
const cells = (page, n) => row(page, n).locator("td:nth-child(-n+7)");
const distribution = async (page, n) =>
  (await sqlSelect(page, "SELECT * FROM distributions WHERE id = $1", [id(n)]))[0];

// Count the pop-up's print calls instead of opening a dialog in the headless browser.
const stubPrint = (page) =>
  page.evaluate(() => {
    const real = window.open.bind(window);
    window.open = (...args) => {
      const w = real(...args);
      if (w) w.print = () => (w.__printed = (w.__printed ?? 0) + 1);
      return w;
    };
  });
const printed = (popup) => popup.evaluate(() => window.__printed);

async function openConfirm(page, dialog, n) {
  await row(page, n).getByRole("button", { name: "Konfirmasi" }).click();
  const form = dialog("Konfirmasi Pengiriman");
  await expect(form).toBeVisible();
  return form;
}

test.describe("distribution screen", () => {
  test("figures and rows follow the demo deliveries", async ({ page, server, kpi }) => {
    await openList(page, server);
    await expect(page.locator("header").getByText("3/8 sampai · 0 dalam perjalanan · 1 insiden")).toBeVisible();
    await expect(kpi("Total Pengiriman")).toHaveKpiValue("8rute");
    await expect(kpi("Sudah Sampai")).toHaveKpiValue("3sekolah");
    await expect(kpi("Sudah Sampai").locator(".ui-kpi__sub")).toHaveText("38%", { useInnerText: true });
    await expect(kpi("Total Porsi")).toHaveKpiValue("2.400porsi");
    await expect(kpi("Insiden")).toHaveKpiValue("1kasus");
    await expect(kpi("Insiden").locator(".ui-kpi__sub")).toHaveText("Perlu investigasi", { useInnerText: true });
    await expect(kpi("Insiden")).toHaveClass(/is-alert/);
    // The list card's count pill (the tile above now reads the same words).
    await expect(page.locator(".ui-pill").getByText("8 rute", { exact: true })).toBeVisible();

    // A school and its distance, a driver and the vehicle: two lines in one cell.
    await expect(cells(page, 1)).toHaveText(
      [
        num(1),
        /^SD Negeri 3 Tapak Tuan\n3\.1 km$/,
        "290",
        /^Dedi Kurniawan\nBL 8124 KC$/,
        "62.0°C",
        "11.30 · Nurhayati",
        "Dikonfirmasi",
      ],
      { useInnerText: true },
    );
    await expect(cells(page, 4)).toHaveText(
      [
        num(4),
        /^SD Negeri 11 Tapak Tuan\n2\.8 km$/,
        "220",
        /^Dedi Kurniawan\nBL 8124 KC$/,
        "58.0°C",
        "11.30 · Muhammad Yusuf",
        "Masalah",
      ],
      { useInnerText: true },
    );
    await expect(cells(page, 8)).toHaveText(
      [
        num(8),
        /^MTs Negeri 3 Aceh Selatan\n7\.9 km$/,
        "410",
        /^Joko Susilo\nBL 8127 KC$/,
        "—",
        "Belum tiba",
        "Direncanakan",
      ],
      { useInnerText: true },
    );
    await expect(row(page, 1).getByTestId("arrival-temp")).toHaveClass(/is-warm/);
    await expect(row(page, 4).getByTestId("arrival-temp")).toHaveClass(/is-cold/);
    await expect(page.getByRole("button", { name: "Cetak Semua Hari Ini" })).toHaveAttribute(
      "title",
      "Cetak label untuk semua distribusi hari ini dalam 1 dokumen",
    );
    await screenshotSet(page, "distribution");
  });

  test("a receipt without an arrival takes the current minute", async ({ page, server, dialog }) => {
    await openList(page, server);
    const form = await openConfirm(page, dialog, 5);
    await expect(form.getByText(`${num(5)} · SD Negeri 12 Tapak Tuan`)).toBeVisible();
    await expect(form.getByLabel("Tiba Aktual")).toHaveValue("2026-05-08T12:00");
    await expect(form.getByLabel("Berangkat Aktual")).toHaveValue("");
    await expect(form.getByLabel("Porsi Diterima")).toHaveValue("280");
    await expect(form.getByLabel("Jabatan")).toHaveValue("Kepala Sekolah");
    await expect(form.getByLabel("Kemasan Utuh?")).toHaveValue("true");
    await expect(form.getByText("Sent: 280")).toHaveCount(1);
    await expect(form.getByLabel("Deskripsi Masalah")).toHaveCount(0);
    await form.getByLabel("Status").selectOption("DELIVERED");
    await form.getByLabel("Suhu Saat Tiba (°C)").fill("61.5");
    await form.getByLabel("Diterima Oleh").fill("Fitriani");
    await screenshotSet(page, "distribution-confirm");
    await form.getByRole("button", { name: "Simpan Konfirmasi" }).click();
    await waitForToast(page, "Pengiriman dikonfirmasi");
    await expect(form).toBeHidden();
    await expect
      .poll(
        async () =>
          (
            await sqlSelect(
              page,
              "SELECT status, actual_arrival, actual_departure, portions_received, portions_rejected, temperature_at_arrival, " +
                "packaging_intact, appearance_acceptable, received_by_name, received_by_role, received_by_signature, driver_id, " +
                "updated_at FROM distributions WHERE id = $1",
              [id(5)],
            )
          )[0],
      )
      .toEqual({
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
    await expect(row(page, 5).getByTestId("received")).toHaveText("12.00 · Fitriani", { useInnerText: true });
    await expect(page.locator("header").getByText("4/8 sampai")).toBeVisible();
  });

  test("an arrival keeps its minute and a cleared temperature is stored as none", async ({ page, server, dialog }) => {
    await openList(page, server);
    const before = await distribution(page, 1);
    const form = await openConfirm(page, dialog, 1);
    await expect(form.getByLabel("Tiba Aktual")).toHaveValue("2026-05-08T11:30");
    await expect(form.getByLabel("Berangkat Aktual")).toHaveValue("2026-05-08T11:00");
    await form.getByLabel("Suhu Saat Tiba (°C)").fill("");
    await form.getByRole("button", { name: "Simpan Konfirmasi" }).click();
    await waitForToast(page, "Pengiriman dikonfirmasi");
    await expect(form).toBeHidden();
    await expect
      .poll(() => distribution(page, 1))
      .toEqual({ ...before, temperature_at_arrival: null, updated_at: NOW_S });
    await expect(row(page, 1).getByTestId("arrival-temp")).toHaveText("—");
  });

  test("an issue needs its description; nothing is written without it", async ({ page, server, dialog }) => {
    await openList(page, server);
    const before = await distribution(page, 6);
    const form = await openConfirm(page, dialog, 6);
    await form.getByLabel("Status").selectOption("ISSUE");
    const description = form.getByLabel("Deskripsi Masalah");
    await expect(description).toBeVisible();
    await expect(description).toHaveAttribute("placeholder", "Suhu drop, kemasan rusak, telat, dll");
    await form.getByRole("button", { name: "Simpan Konfirmasi" }).click();
    await waitForToast(page, 'Periksa input "issueDescription": Deskripsi masalah wajib diisi');
    await expect(form.getByText("Deskripsi masalah wajib diisi")).toBeVisible();
    await expect.poll(() => distribution(page, 6)).toEqual(before);
    await description.fill("Kemasan penyok 3 kotak");
    await form.getByLabel("Porsi Ditolak").fill("3");
    await form.getByRole("button", { name: "Simpan Konfirmasi" }).click();
    await waitForToast(page, "Pengiriman dikonfirmasi");
    await expect(form).toBeHidden();
    await expect
      .poll(() => distribution(page, 6))
      .toMatchObject({ status: "ISSUE", issue_description: "Kemasan penyok 3 kotak", portions_rejected: 3 });
    await expect(page.locator("header").getByText("· 2 insiden")).toBeVisible();
  });

  test("a delivery named by an incident is not deleted; another is", async ({ page, server, dialog }) => {
    await sqlExecute(
      page,
      "INSERT INTO incidents (id, incident_number, reported_at, type, severity, related_distribution_id, description, created_at, updated_at) " +
        "VALUES ('INC-E2E', 'INC-E2E', $1, 'SUHU', 'HIGH', $2, 'Suhu drop', $1, $1)",
      [NOW_S, id(4)],
    );
    await openList(page, server);
    const del = async (n) => {
      await row(page, n)
        .getByRole("button", { name: `Hapus ${num(n)}` })
        .click();
      const confirm = dialog("Hapus Distribusi");
      await expect(confirm).toBeVisible();
      await expect(confirm.getByText(`Yakin hapus ${num(n)}?`)).toBeVisible();
      await confirm.getByRole("button", { name: "Ya, Hapus" }).click();
      await expect(confirm).toBeHidden();
    };
    await del(4);
    expect(await waitForToast(page, "Gagal: ")).toMatch(/^Gagal: .*FOREIGN KEY/i);
    await expect
      .poll(async () => (await sqlSelect(page, "SELECT count(*) AS n FROM distributions WHERE id = $1", [id(4)]))[0].n)
      .toBe(1);
    await del(7);
    await waitForToast(page, "Distribusi dihapus");
    await expect(row(page, 7)).toHaveCount(0);
  });

  test("one box label, all of today's labels, and a blocked window", async ({ page, server }) => {
    // One delivery arrives today but departed yesterday: it is not among today's labels.
    await sqlExecute(page, "UPDATE distributions SET scheduled_departure = $1 WHERE id = $2", [NOW_S - 86400, id(8)]);
    // A delivery without driver and vehicle prints four rows.
    await sqlExecute(page, "UPDATE distributions SET driver_id = NULL, vehicle_number = NULL WHERE id = $1", [id(2)]);
    await openList(page, server);
    await stubPrint(page);

    const [single] = await Promise.all([
      page.waitForEvent("popup"),
      row(page, 2)
        .getByRole("button", { name: `Cetak label ${num(2)}` })
        .click(),
    ]);
    await expect(single.locator(".label-rows")).toBeAttached();
    await expect(single).toHaveTitle(`Label ${num(2)}`);
    await expect(single.locator(".label-title")).toHaveText("SPPG Tapak Tuan Barat", { useInnerText: true });
    await expect(single.locator(".label-subtitle")).toHaveText("SPPG-1101-024", { useInnerText: true });
    await expect(single.locator(".label-tag")).toHaveText("KIRIM", { useInnerText: true });
    await expect(single.locator(".label-primary")).toHaveText("SD Negeri 7 Tapak Tuan", { useInnerText: true });
    const rows = single.locator(".label-rows tr");
    await expect(rows.locator(":scope > :nth-child(1)")).toHaveText(["No. Kirim", "Tanggal", "Jam", "Porsi"]);
    await expect(rows.locator(":scope > :nth-child(2)")).toHaveText([num(2), "08/05/2026", "11:00", "330 kotak"]);
    await expect(single.locator(".label-footer")).toHaveText("SORVEL Dashboard · Hot box harus ≥60°C saat tiba", {
      useInnerText: true,
    });
    await expect.poll(() => printed(single)).toBe(1);
    await screenshot(single, "distribution-label-popup");
    await clickClosing(single, single.getByRole("button", { name: "Tutup" }));

    // The toast lives four seconds: watched from the click on, while the window is checked.
    const [all, toast] = await Promise.all([
      page.waitForEvent("popup"),
      waitForToast(page, "6 label dicetak dalam 1 dokumen."),
      page.getByRole("button", { name: "Cetak Semua Hari Ini" }).click(),
    ]);
    await expect(all.locator(".label-page").first()).toBeAttached();
    // Seven of the demo deliveries are left (one was deleted), six depart today.
    await expect(all).toHaveTitle("Label Distribusi Hari Ini · 6 sekolah");
    const primaries = all.locator(".label-primary");
    await expect(primaries).toHaveCount(6);
    await expect(primaries.filter({ hasText: "MTs Negeri 3 Aceh Selatan" })).toHaveCount(0);
    expect(toast).toContain("6 label dicetak dalam 1 dokumen.");
    await expect.poll(() => printed(all)).toBe(1);
    const pdf = path.join(outDir, "distribution-labels.pdf");
    await all.pdf({ path: pdf, width: "80mm", height: "120mm", printBackground: true });
    expect(pdfPages(pdf)).toBe(6);
    await clickClosing(all, all.getByRole("button", { name: "Tutup" }));

    await page.evaluate(() => {
      window.open = () => null;
    });
    await row(page, 1)
      .getByRole("button", { name: `Cetak label ${num(1)}` })
      .click();
    await waitForToast(page, "Browser memblokir pop-up. Izinkan untuk window cetak.");

    // Nothing departing today: an info toast and no window.
    await sqlExecute(page, "UPDATE distributions SET scheduled_departure = $1", [NOW_S - 86400]);
    await page.reload();
    await expect(page.locator(ROWS).first()).toBeVisible();
    await page.getByRole("button", { name: "Cetak Semua Hari Ini" }).click();
    await waitForToast(page, "Tidak ada distribusi terjadwal hari ini.");
  });
});

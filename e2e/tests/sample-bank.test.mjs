// The sample bank with demo data and the pinned clock (8 May 2026, 12:00 WIB): a sample saved
// with its defaults, the create-mode fills, the 24-hour refusal, a taken id and a taken number,
// an edit that keeps test fields set in SQL, a delete, the label window, the figures of a small
// SQL fixture with the bulk discard, and the batch picked by QR from Chromium's fake camera.
import { FIXED_NOW, screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const NOW_S = Date.parse(FIXED_NOW) / 1000;
const at = (local) => Date.parse(`${local}:00+07:00`) / 1000;
const count = async (page) => (await sqlSelect(page, "SELECT count(*) AS n FROM sample_banks"))[0].n;
/** A figure card's whole text as words: a space stands for any run of whitespace, " ?" for none too. */
const words = (pattern) => new RegExp(`^\\s*${pattern.replaceAll(" ?", "\\s*").replaceAll(" ", "\\s+")}\\s*$`);

test.describe.configure({ mode: "serial" });

test.describe("sample bank", () => {
  async function openList(page, server) {
    await page.goto(`${server.origin}/qc/sample-bank`);
    await expect(page.locator("tr[data-sample-id]").first()).toBeVisible();
  }

  const form = (page) => page.locator("form#sample-form");
  const field = (page, name) => form(page).locator(`[name='${name}']`);
  const row = (page, id) => page.locator(`tr[data-sample-id='${id}']`);

  async function openCreate(page, dialog) {
    await page.getByRole("button", { name: "Simpan Sampel", exact: true }).click();
    await expect(dialog("Simpan Sampel")).toBeVisible();
  }

  const submit = (dialog) => dialog("Simpan Sampel").getByRole("button", { name: "Simpan", exact: true }).click();

  test("a sample saved with its defaults", async ({ page, server, dialog }) => {
    await openList(page, server);
    await openCreate(page, dialog);
    await expect(field(page, "id")).toHaveValue(/^SMP-20260508-120000-[0-9A-F]{4}$/);
    await expect(field(page, "sampleNumber")).toHaveValue(/^SAMPLE-20260508-120000-[0-9A-F]{4}$/);
    await expect(field(page, "storedAt")).toHaveValue("2026-05-08T12:00");
    await expect(field(page, "expiresAt")).toHaveValue("2026-05-09T12:00");
    await expect(field(page, "storageLocation")).toHaveValue("Chiller 2 · Rak A");
    await expect(field(page, "storageTemperature")).toHaveValue("4.0");
    await expect(field(page, "weightGrams")).toHaveValue("250");
    await expect(field(page, "containerType")).toHaveValue("Plastik tertutup vakum");
    await expect(field(page, "status")).toHaveValue("STORED");

    // Without a batch: the message under the field, nothing written.
    const before = await count(page);
    await submit(dialog);
    await waitForToast(page, 'Periksa input "batchId": Pilih batch produksi');
    await expect(form(page).getByText("Pilih batch produksi")).toBeVisible();
    await expect.poll(() => count(page)).toBe(before);

    // The batch brings its recipe.
    await field(page, "batchId").selectOption("BTC-20260508-002");
    await expect(field(page, "recipeId")).toHaveValue("R-005");
    // The id is the input of the checks below, read once it holds.
    const id = await field(page, "id").inputValue();
    await submit(dialog);
    await waitForToast(page, "Sampel disimpan");
    await expect(dialog("Simpan Sampel")).toBeHidden();
    await expect
      .poll(() =>
        sqlSelect(
          page,
          `SELECT batch_id AS batch, recipe_id AS recipe, stored_at AS stored, expires_at AS expires,
             storage_location AS location, storage_temperature AS temp, weight_grams AS grams,
             container_type AS container, stored_by AS "by", status, notes, created_at AS created,
             tested_at AS tested, test_result AS result, test_lab AS lab, disposed_at AS disposed,
             disposal_reason AS reason
           FROM sample_banks WHERE id = $1`,
          [id],
        ),
      )
      .toEqual([
        {
          batch: "BTC-20260508-002",
          recipe: "R-005",
          stored: NOW_S,
          expires: NOW_S + 86400,
          location: "Chiller 2 · Rak A",
          temp: 4,
          grams: 250,
          container: "Plastik tertutup vakum",
          by: null,
          status: "STORED",
          notes: null,
          created: NOW_S,
          tested: null,
          result: null,
          lab: null,
          disposed: null,
          reason: null,
        },
      ]);
    await expect(row(page, id)).toBeVisible();
    await expect(row(page, id).getByTestId("sample-temp")).toHaveText(/4\.0°C/);
    await expect(row(page, id).getByTestId("sample-holding")).toHaveText(/24j lagi/);
  });

  test("the fills, the 24-hour refusal, a taken id and a taken number", async ({ page, server, dialog }) => {
    await openList(page, server);
    await openCreate(page, dialog);
    await field(page, "batchId").selectOption("BTC-20260508-001");
    await expect(field(page, "recipeId")).toHaveValue("R-001");
    await field(page, "storedAt").fill("2026-05-08T08:30");
    await expect(field(page, "expiresAt")).toHaveValue("2026-05-09T08:30");

    const before = await count(page);
    await field(page, "expiresAt").fill("2026-05-09T08:29");
    await submit(dialog);
    await expect(form(page).getByText("Expired minimal 24 jam setelah waktu disimpan")).toBeVisible();
    await waitForToast(page, "Expired minimal 24 jam setelah waktu disimpan");
    await expect.poll(() => count(page)).toBe(before);
    await field(page, "expiresAt").fill("2026-05-09T08:30");
    await field(page, "storageTemperature").fill("");
    await field(page, "weightGrams").fill("");
    await field(page, "storedBy").fill("staff-rina");
    await screenshotSet(page, "sample-form");

    // An id that a demo sample has. The form's own id and number are put back later, read once they hold.
    await expect(field(page, "id")).toHaveValue(/^SMP-20260508-120000-[0-9A-F]{4}$/);
    const ownId = await field(page, "id").inputValue();
    await field(page, "id").fill("SMP-20260508-001");
    await submit(dialog);
    await waitForToast(
      page,
      'ID "SMP-20260508-001" sudah dipakai oleh sampel "SAMPLE-20260508-001". Pakai ID berbeda.',
    );
    await expect(dialog("Simpan Sampel")).toBeVisible();
    await expect.poll(() => count(page)).toBe(before);
    await expect
      .poll(() => sqlSelect(page, "SELECT batch_id, stored_at FROM sample_banks WHERE id = 'SMP-20260508-001'"))
      .toEqual([{ batch_id: "BTC-20260508-001", stored_at: NOW_S - 2 * 3600 }]);

    // A sample number that a demo sample has: the database refuses it.
    await field(page, "id").fill(ownId);
    await expect(field(page, "sampleNumber")).toHaveValue(/^SAMPLE-20260508-120000-[0-9A-F]{4}$/);
    const ownNumber = await field(page, "sampleNumber").inputValue();
    await field(page, "sampleNumber").fill("SAMPLE-20260508-002");
    await submit(dialog);
    await waitForToast(page, "Data sudah ada");
    await expect(dialog("Simpan Sampel")).toBeVisible();
    await expect.poll(() => count(page)).toBe(before);

    await field(page, "sampleNumber").fill(ownNumber);
    await submit(dialog);
    await waitForToast(page, "Sampel disimpan");
    await expect
      .poll(() =>
        sqlSelect(
          page,
          "SELECT stored_at, expires_at, storage_temperature, weight_grams, stored_by FROM sample_banks WHERE id = $1",
          [ownId],
        ),
      )
      .toEqual([
        {
          stored_at: at("2026-05-08T08:30"),
          expires_at: at("2026-05-09T08:30"),
          storage_temperature: null,
          weight_grams: null,
          stored_by: "staff-rina",
        },
      ]);
    await expect(row(page, ownId)).toBeVisible();
    await expect(row(page, ownId).getByTestId("sample-temp")).toHaveText("—");
    await expect(row(page, ownId).getByTestId("sample-weight")).toHaveCount(0);
  });

  test("an edit keeps the test fields set in SQL and fills nothing", async ({ page, server, dialog }) => {
    const id = "SMP-20260508-001";
    await sqlExecute(
      page,
      "UPDATE sample_banks SET status = 'TESTED', tested_at = $1, test_result = 'Negatif Salmonella', test_lab = 'Labkesda Kota', disposed_at = $2, disposal_reason = 'Selesai uji' WHERE id = $3",
      [NOW_S - 3600, NOW_S - 600, id],
    );
    const [beforeRow] = await sqlSelect(page, "SELECT * FROM sample_banks WHERE id = $1", [id]);
    await openList(page, server);
    await row(page, id).getByRole("button", { name: "Edit" }).click();
    const edit = dialog("Edit Sampel");
    await expect(edit).toBeVisible();
    await expect(field(page, "id")).toHaveAttribute("readonly", "");
    await expect(field(page, "sampleNumber")).toHaveAttribute("readonly", "");
    await expect(field(page, "status")).toHaveValue("TESTED");
    await field(page, "storedAt").fill("2026-05-08T09:00");
    await expect(field(page, "expiresAt")).toHaveValue("2026-05-09T10:00");
    await field(page, "batchId").selectOption("BTC-20260508-002");
    await expect(field(page, "recipeId")).toHaveValue("R-001");
    await field(page, "batchId").selectOption("BTC-20260508-001");
    await field(page, "storageLocation").fill("Chiller 3 · Rak B");
    await edit.getByRole("button", { name: "Simpan", exact: true }).click();
    await waitForToast(page, "Sampel diperbarui");
    await expect(edit).toBeHidden();
    await expect
      .poll(() => sqlSelect(page, "SELECT * FROM sample_banks WHERE id = $1", [id]))
      .toEqual([{ ...beforeRow, stored_at: at("2026-05-08T09:00"), storage_location: "Chiller 3 · Rak B" }]);
  });

  test("a delete, and the label window", async ({ page, server, dialog }) => {
    await openList(page, server);
    const id = "SMP-20260508-002";
    await row(page, id).getByRole("button", { name: "Hapus" }).click();
    const confirm = dialog("Hapus Sampel");
    await expect(
      confirm.getByText("Yakin hapus SAMPLE-20260508-002? Compliance Bank Sampel ≥24j akan terdampak."),
    ).toBeVisible();
    await confirm.getByRole("button", { name: "Ya, Hapus" }).click();
    await waitForToast(page, "Sampel dihapus");
    await expect(confirm).toBeHidden();
    await expect
      .poll(async () => (await sqlSelect(page, "SELECT count(*) AS n FROM sample_banks WHERE id = $1", [id]))[0].n)
      .toBe(0);
    await expect(row(page, id)).toHaveCount(0);

    const labelled = "SMP-20260507-001";
    const [popup] = await Promise.all([
      page.waitForEvent("popup"),
      row(page, labelled).getByRole("button", { name: "Cetak label sampel" }).click(),
    ]);
    await popup.waitForLoadState();
    await expect(popup).toHaveTitle("Label SAMPLE-20260507-001");
    const body = popup.locator("body");
    for (const shown of [
      /BANK SAMPEL/,
      /Nasi Ayam Bumbu Kuning \+ Tumis Bayam/,
      /SAMPLE/,
      /BTC-20260507-001/,
      /3\.8°C/,
      /7 Mei 2026 10:00/,
      /Juknis SORVEL §7\.1 · retention 24j · 8\/5\/2026/,
    ]) {
      await expect(body).toHaveText(shown, { useInnerText: true });
    }
    await popup.close();

    // A refused window.
    await page.evaluate(() => {
      window.open = () => null;
    });
    await row(page, labelled).getByRole("button", { name: "Cetak label sampel" }).click();
    await waitForToast(page, "Popup diblokir browser.");
  });

  test("the figures of a small fixture and the bulk discard", async ({ page, server, dialog, kpi }) => {
    await sqlExecute(page, "DELETE FROM sample_banks");
    const rows = [
      // id, status, expires (min from now), temperature, weight, container
      ["F-30MIN", "STORED", 30, 4, 250, null],
      ["F-PAST1", "STORED", -60, 5.1, null, null],
      ["F-PAST2", "STORED", -120, null, 0, "Wadah kaca"],
      ["F-NOW", "STORED", 0, 3, 100, "Wadah kaca"],
      ["F-3H59", "STORED", 239, 5.0, null, null],
      ["F-4H10", "STORED", 250, 2.5, null, null],
      ["F-TESTED", "TESTED", -300, 4, null, null],
      ["F-EXPIRED", "EXPIRED", -600, 4, null, null],
      ["F-DISCARDED", "DISCARDED", -900, 4, null, null],
    ];
    for (const [i, [id, status, mins, temp, grams, container]] of rows.entries()) {
      await sqlExecute(
        page,
        `INSERT INTO sample_banks (id, sample_number, batch_id, recipe_id, stored_at, expires_at, storage_location,
           storage_temperature, weight_grams, container_type, status, created_at)
         VALUES ($1, $2, 'BTC-20260508-001', 'R-001', $3, $4, 'Chiller Sampel', $5, $6, $7, $8, $9)`,
        [id, `N-${id}`, NOW_S - 86400 + mins * 60 - i, NOW_S + mins * 60, temp, grams, container, status, NOW_S],
      );
    }
    await openList(page, server);
    const card = { useInnerText: true };
    await expect(kpi("Total Sampel")).toHaveText(words("Total Sampel 9 ?vial"), card);
    await expect(kpi("Sedang Disimpan")).toHaveText(words("Sedang Disimpan 6 ?aktif"), card);
    await expect(kpi("Siap Dibuang")).toHaveText(words("Siap Dibuang 3 ?vial ≥24j sudah lewat"), card);
    await expect(kpi("Riwayat Expired")).toHaveText(words("Riwayat Expired 1 ?vial"), card);
    await expect(page.locator(".shell-topbar__subtitle")).toHaveText(
      "9 sampel · 6 aktif (≥24j retention) · Juknis 2026 §7.1",
    );

    for (const [id, text, tone] of [
      ["F-30MIN", "Boleh dibuang", "red"],
      ["F-NOW", "Boleh dibuang", "red"],
      ["F-3H59", "3j lagi", "amber"],
      ["F-4H10", "4j lagi", "green"],
    ]) {
      await expect(row(page, id).getByTestId("sample-holding"), id).toHaveText(text);
      await expect(row(page, id).locator("[data-testid='sample-holding'] .ui-pill"), id).toHaveClass(
        new RegExp(`ui-pill--${tone}`),
      );
    }
    await expect(row(page, "F-TESTED").getByTestId("sample-holding")).toHaveText("—");
    const temp = (id) => row(page, id).locator(".sb-temp");
    await expect(temp("F-3H59")).toHaveText("5.0°C");
    await expect(temp("F-3H59")).toHaveClass(/sb-temp--brand/);
    await expect(temp("F-PAST1")).toHaveText("5.1°C");
    await expect(temp("F-PAST1")).toHaveClass(/sb-temp--warning/);
    await expect(row(page, "F-PAST2").getByTestId("sample-temp")).toHaveText("—");
    await expect(row(page, "F-30MIN").getByTestId("sample-weight")).toHaveText("250g · plastik");
    await expect(row(page, "F-NOW").getByTestId("sample-weight")).toHaveText("100g · Wadah kaca");
    await expect(row(page, "F-PAST2").getByTestId("sample-weight")).toHaveCount(0);
    await screenshotSet(page, "sample-bank");

    const action = page.getByRole("button", { name: "Buang semua 3 sampel expired" });
    await expect(action).toHaveText("Buang Expired · 3");
    await expect(action).toHaveAttribute("title", "3 sampel sudah lewat 24-jam retention — bisa dibuang");
    await action.click();
    const confirm = dialog("Buang 3 sampel expired?");
    await expect(confirm.getByText(/^3 sampel sudah lewat 24-jam retention period \(Juknis §7\.1\)\./)).toBeVisible();
    await confirm.getByRole("button", { name: "Ya, Buang 3 sampel" }).click();
    await waitForToast(page, "3 sampel dibuang · status DISCARDED");
    await expect(confirm).toBeHidden();

    const expected = {};
    for (const id of ["F-PAST1", "F-PAST2", "F-NOW"]) {
      expected[id] = { id, status: "DISCARDED", disposed_at: NOW_S, disposal_reason: null };
    }
    for (const [id, status] of [
      ["F-30MIN", "STORED"],
      ["F-3H59", "STORED"],
      ["F-4H10", "STORED"],
      ["F-TESTED", "TESTED"],
      ["F-EXPIRED", "EXPIRED"],
      ["F-DISCARDED", "DISCARDED"],
    ]) {
      expected[id] = { id, status, disposed_at: null, disposal_reason: null };
    }
    await expect
      .poll(async () =>
        Object.fromEntries(
          (await sqlSelect(page, "SELECT id, status, disposed_at, disposal_reason FROM sample_banks ORDER BY id")).map(
            (r) => [r.id, r],
          ),
        ),
      )
      .toEqual(expected);
    await expect(page.getByText("Belum ada", { exact: true })).toBeVisible();
    await expect(page.getByRole("button", { name: /^Buang semua/ })).toHaveCount(0);
  });

  test("the empty list", async ({ page, server, dialog, kpi }) => {
    // Start-up fills an empty table with demo samples unless the user chose to start empty.
    await page.evaluate(() => localStorage.setItem("sorvel.bootstrap.seedSkip", "true"));
    await sqlExecute(page, "DELETE FROM sample_banks");
    await page.goto(`${server.origin}/qc/sample-bank`);
    await expect(page.getByText("Belum ada sampel tersimpan")).toBeVisible();
    await expect(kpi("Siap Dibuang")).toHaveText(words("Siap Dibuang 0 ?vial Belum ada"), { useInnerText: true });
    await screenshotSet(page, "sample-bank-empty");
    await page.getByRole("button", { name: "Simpan Sampel Pertama" }).click();
    await expect(dialog("Simpan Sampel")).toBeVisible();
  });
});

test.describe("sample bank: batch picked by QR", () => {
  test("a scanned batch number with spaces around it picks the batch and its recipe", async ({ newApp, qrVideo }) => {
    // A program of its own: Chromium takes the fake camera's video at its start.
    const video = qrVideo("  BATCH-20260508-002  ");
    const { page, server } = await newApp({
      browser: {
        args: [
          "--use-fake-device-for-media-stream",
          "--use-fake-ui-for-media-stream",
          `--use-file-for-fake-video-capture=${video}`,
        ],
      },
    });
    await page.goto(`${server.origin}/qc/sample-bank`);
    await expect(page.locator("tr[data-sample-id]").first()).toBeVisible();
    await page.getByRole("button", { name: "Simpan Sampel", exact: true }).click();
    const form = page.getByRole("dialog", { name: "Simpan Sampel", exact: true });
    await expect(form).toBeVisible();
    await form.getByRole("button", { name: "Scan QR batch produksi" }).click();
    const scanner = page.getByRole("dialog", { name: "Scan QR Batch Produksi" });
    await expect(scanner.getByTestId("qr-text")).toBeVisible();
    await scanner.getByRole("button", { name: "Gunakan hasil scan" }).click();
    await waitForToast(page, "Batch terpilih: BATCH-20260508-002");
    await expect(scanner).toHaveCount(0);
    await expect(form.locator("[name='batchId']")).toHaveValue("BTC-20260508-002");
    await expect(form.locator("[name='recipeId']")).toHaveValue("R-005");
  });
});

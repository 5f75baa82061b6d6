// The sample bank with demo data and the pinned clock (8 May 2026, 12:00 WIB): a sample saved
// with its defaults, the create-mode fills, the 24-hour refusal, a taken id and a taken number,
// an edit that keeps test fields set in SQL, a delete, the label window, the figures of a small
// SQL fixture with the bulk discard, and the batch picked by QR from Chromium's fake camera.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { closeApp, dialog, openApp, waitForMenu } from "../lib/app.mjs";
import { FIXED_NOW, fixClock, launchBrowser, screenshotSet } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";
import { startServer } from "../lib/server.mjs";
import { qrVideo } from "../lib/camera.mjs";

const NOW_S = Date.parse(FIXED_NOW) / 1000;
const at = (local) => Date.parse(`${local}:00+07:00`) / 1000;
const count = async (page) => (await sqlSelect(page, "SELECT count(*) AS n FROM sample_banks"))[0].n;

describe("sample bank", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp());
  });

  after(() => closeApp({ server, browser }));

  async function openList() {
    await page.goto(`${server.origin}/qc/sample-bank`);
    await page.waitForSelector("tr[data-sample-id]");
  }

  const form = () => page.locator("form#sample-form");
  const field = (name) => form().locator(`[name='${name}']`);
  const row = (id) => page.locator(`tr[data-sample-id='${id}']`);
  const kpiValue = async (label) =>
    (await page.locator(".ui-kpi", { has: page.locator(".ui-kpi__label", { hasText: label }) }).innerText())
      .replace(/\s+/g, " ")
      .trim();

  async function openCreate() {
    await page.getByRole("button", { name: "Simpan Sampel", exact: true }).click();
    await dialog(page, "Simpan Sampel").waitFor();
  }

  const submit = () => dialog(page, "Simpan Sampel").getByRole("button", { name: "Simpan", exact: true }).click();

  test("a sample saved with its defaults", async () => {
    await openList();
    await openCreate();
    assert.match(await field("id").inputValue(), /^SMP-20260508-120000-[0-9A-F]{4}$/);
    assert.match(await field("sampleNumber").inputValue(), /^SAMPLE-20260508-120000-[0-9A-F]{4}$/);
    assert.equal(await field("storedAt").inputValue(), "2026-05-08T12:00");
    assert.equal(await field("expiresAt").inputValue(), "2026-05-09T12:00");
    assert.equal(await field("storageLocation").inputValue(), "Chiller 2 · Rak A");
    assert.equal(await field("storageTemperature").inputValue(), "4.0");
    assert.equal(await field("weightGrams").inputValue(), "250");
    assert.equal(await field("containerType").inputValue(), "Plastik tertutup vakum");
    assert.equal(await field("status").inputValue(), "STORED");

    // Without a batch: the message under the field, nothing written.
    const before = await count(page);
    await submit();
    await waitForToast(page, 'Periksa input "batchId": Pilih batch produksi');
    await form().getByText("Pilih batch produksi").waitFor();
    assert.equal(await count(page), before);

    // The batch brings its recipe.
    await field("batchId").selectOption("BTC-20260508-002");
    assert.equal(await field("recipeId").inputValue(), "R-005");
    const id = await field("id").inputValue();
    await submit();
    await waitForToast(page, "Sampel disimpan");
    await dialog(page, "Simpan Sampel").waitFor({ state: "detached" });
    const [saved] = await sqlSelect(page, "SELECT * FROM sample_banks WHERE id = $1", [id]);
    assert.deepEqual(
      {
        batch: saved.batch_id,
        recipe: saved.recipe_id,
        stored: saved.stored_at,
        expires: saved.expires_at,
        location: saved.storage_location,
        temp: saved.storage_temperature,
        grams: saved.weight_grams,
        container: saved.container_type,
        by: saved.stored_by,
        status: saved.status,
        notes: saved.notes,
        created: saved.created_at,
        tested: saved.tested_at,
        result: saved.test_result,
        lab: saved.test_lab,
        disposed: saved.disposed_at,
        reason: saved.disposal_reason,
      },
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
    );
    await row(id).waitFor();
    assert.match(await row(id).getByTestId("sample-temp").innerText(), /4\.0°C/);
    assert.match(await row(id).getByTestId("sample-holding").innerText(), /24j lagi/);
  });

  test("the fills, the 24-hour refusal, a taken id and a taken number", async () => {
    await openList();
    await openCreate();
    await field("batchId").selectOption("BTC-20260508-001");
    assert.equal(await field("recipeId").inputValue(), "R-001");
    await field("storedAt").fill("2026-05-08T08:30");
    assert.equal(await field("expiresAt").inputValue(), "2026-05-09T08:30");

    const before = await count(page);
    await field("expiresAt").fill("2026-05-09T08:29");
    await submit();
    await form().getByText("Expired minimal 24 jam setelah waktu disimpan").waitFor();
    await waitForToast(page, "Expired minimal 24 jam setelah waktu disimpan");
    assert.equal(await count(page), before);
    await field("expiresAt").fill("2026-05-09T08:30");
    await field("storageTemperature").fill("");
    await field("weightGrams").fill("");
    await field("storedBy").fill("staff-rina");
    await screenshotSet(page, "sample-form");

    // An id that a demo sample has.
    const ownId = await field("id").inputValue();
    await field("id").fill("SMP-20260508-001");
    await submit();
    await waitForToast(
      page,
      'ID "SMP-20260508-001" sudah dipakai oleh sampel "SAMPLE-20260508-001". Pakai ID berbeda.',
    );
    await dialog(page, "Simpan Sampel").waitFor();
    assert.equal(await count(page), before);
    const [demo] = await sqlSelect(page, "SELECT batch_id, stored_at FROM sample_banks WHERE id = 'SMP-20260508-001'");
    assert.equal(demo.batch_id, "BTC-20260508-001");
    assert.equal(demo.stored_at, NOW_S - 2 * 3600);

    // A sample number that a demo sample has: the database refuses it.
    await field("id").fill(ownId);
    const ownNumber = await field("sampleNumber").inputValue();
    await field("sampleNumber").fill("SAMPLE-20260508-002");
    await submit();
    await waitForToast(page, "Data sudah ada");
    await dialog(page, "Simpan Sampel").waitFor();
    assert.equal(await count(page), before);

    await field("sampleNumber").fill(ownNumber);
    await submit();
    await waitForToast(page, "Sampel disimpan");
    const [saved] = await sqlSelect(page, "SELECT * FROM sample_banks WHERE id = $1", [ownId]);
    assert.equal(saved.stored_at, at("2026-05-08T08:30"));
    assert.equal(saved.expires_at, at("2026-05-09T08:30"));
    assert.equal(saved.storage_temperature, null);
    assert.equal(saved.weight_grams, null);
    assert.equal(saved.stored_by, "staff-rina");
    await row(ownId).waitFor();
    assert.equal(await row(ownId).getByTestId("sample-temp").innerText(), "—");
    assert.equal(await row(ownId).getByTestId("sample-weight").count(), 0);
  });

  test("an edit keeps the test fields set in SQL and fills nothing", async () => {
    const id = "SMP-20260508-001";
    await sqlExecute(
      page,
      "UPDATE sample_banks SET status = 'TESTED', tested_at = $1, test_result = 'Negatif Salmonella', test_lab = 'Labkesda Kota', disposed_at = $2, disposal_reason = 'Selesai uji' WHERE id = $3",
      [NOW_S - 3600, NOW_S - 600, id],
    );
    const [beforeRow] = await sqlSelect(page, "SELECT * FROM sample_banks WHERE id = $1", [id]);
    await openList();
    await row(id).getByRole("button", { name: "Edit" }).click();
    const edit = dialog(page, "Edit Sampel");
    await edit.waitFor();
    assert.equal(await field("id").getAttribute("readonly"), "");
    assert.equal(await field("sampleNumber").getAttribute("readonly"), "");
    assert.equal(await field("status").inputValue(), "TESTED");
    await field("storedAt").fill("2026-05-08T09:00");
    assert.equal(await field("expiresAt").inputValue(), "2026-05-09T10:00");
    await field("batchId").selectOption("BTC-20260508-002");
    assert.equal(await field("recipeId").inputValue(), "R-001");
    await field("batchId").selectOption("BTC-20260508-001");
    await field("storageLocation").fill("Chiller 3 · Rak B");
    await edit.getByRole("button", { name: "Simpan", exact: true }).click();
    await waitForToast(page, "Sampel diperbarui");
    await edit.waitFor({ state: "detached" });
    const [afterRow] = await sqlSelect(page, "SELECT * FROM sample_banks WHERE id = $1", [id]);
    assert.deepEqual(afterRow, {
      ...beforeRow,
      stored_at: at("2026-05-08T09:00"),
      storage_location: "Chiller 3 · Rak B",
    });
  });

  test("a delete, and the label window", async () => {
    await openList();
    const id = "SMP-20260508-002";
    await row(id).getByRole("button", { name: "Hapus" }).click();
    const confirm = dialog(page, "Hapus Sampel");
    await confirm.getByText("Yakin hapus SAMPLE-20260508-002? Compliance Bank Sampel ≥24j akan terdampak.").waitFor();
    await confirm.getByRole("button", { name: "Ya, Hapus" }).click();
    await waitForToast(page, "Sampel dihapus");
    await confirm.waitFor({ state: "detached" });
    assert.equal((await sqlSelect(page, "SELECT count(*) AS n FROM sample_banks WHERE id = $1", [id]))[0].n, 0);
    await row(id).waitFor({ state: "detached" });

    const labelled = "SMP-20260507-001";
    const [popup] = await Promise.all([
      page.waitForEvent("popup"),
      row(labelled).getByRole("button", { name: "Cetak label sampel" }).click(),
    ]);
    await popup.waitForLoadState();
    assert.equal(await popup.title(), "Label SAMPLE-20260507-001");
    const text = await popup.locator("body").innerText();
    assert.match(text, /BANK SAMPEL/);
    assert.match(text, /Nasi Ayam Bumbu Kuning \+ Tumis Bayam/);
    assert.match(text, /SAMPLE/);
    assert.match(text, /BTC-20260507-001/);
    assert.match(text, /3\.8°C/);
    assert.match(text, /7 Mei 2026 10:00/);
    assert.match(text, /Juknis SORVEL §7\.1 · retention 24j · 8\/5\/2026/);
    await popup.close();

    // A refused window.
    await page.evaluate(() => {
      window.open = () => null;
    });
    await row(labelled).getByRole("button", { name: "Cetak label sampel" }).click();
    await waitForToast(page, "Popup diblokir browser.");
  });

  test("the figures of a small fixture and the bulk discard", async () => {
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
    await openList();
    assert.match(await kpiValue("Total Sampel"), /^Total Sampel 9 ?vial$/);
    assert.match(await kpiValue("Sedang Disimpan"), /^Sedang Disimpan 6 ?aktif$/);
    assert.match(await kpiValue("Siap Dibuang"), /^Siap Dibuang 3 ?vial ≥24j sudah lewat$/);
    assert.match(await kpiValue("Riwayat Expired"), /^Riwayat Expired 1 ?vial$/);
    assert.equal(
      await page.locator(".shell-topbar__subtitle").innerText(),
      "9 sampel · 6 aktif (≥24j retention) · Juknis 2026 §7.1",
    );

    const cell = async (id) => ({
      holding: (await row(id).getByTestId("sample-holding").innerText()).trim(),
      pill: (await row(id).locator("[data-testid='sample-holding'] .ui-pill").getAttribute("class")) ?? "",
    });
    const expect = {
      "F-30MIN": ["Boleh dibuang", "red"],
      "F-NOW": ["Boleh dibuang", "red"],
      "F-3H59": ["3j lagi", "amber"],
      "F-4H10": ["4j lagi", "green"],
    };
    for (const [id, [text, tone]] of Object.entries(expect)) {
      const c = await cell(id);
      assert.equal(c.holding, text, id);
      assert.match(c.pill, new RegExp(`ui-pill--${tone}`), id);
    }
    assert.equal((await row("F-TESTED").getByTestId("sample-holding").innerText()).trim(), "—");
    const temp = (id) => row(id).locator(".sb-temp");
    assert.equal(await temp("F-3H59").innerText(), "5.0°C");
    assert.match(await temp("F-3H59").getAttribute("class"), /sb-temp--brand/);
    assert.equal(await temp("F-PAST1").innerText(), "5.1°C");
    assert.match(await temp("F-PAST1").getAttribute("class"), /sb-temp--warning/);
    assert.equal(await row("F-PAST2").getByTestId("sample-temp").innerText(), "—");
    assert.equal(await row("F-30MIN").getByTestId("sample-weight").innerText(), "250g · plastik");
    assert.equal(await row("F-NOW").getByTestId("sample-weight").innerText(), "100g · Wadah kaca");
    assert.equal(await row("F-PAST2").getByTestId("sample-weight").count(), 0);
    await screenshotSet(page, "sample-bank");

    const action = page.getByRole("button", { name: "Buang semua 3 sampel expired" });
    assert.equal((await action.innerText()).trim(), "Buang Expired · 3");
    assert.equal(await action.getAttribute("title"), "3 sampel sudah lewat 24-jam retention — bisa dibuang");
    await action.click();
    const confirm = dialog(page, "Buang 3 sampel expired?");
    await confirm.getByText(/^3 sampel sudah lewat 24-jam retention period \(Juknis §7\.1\)\./).waitFor();
    await confirm.getByRole("button", { name: "Ya, Buang 3 sampel" }).click();
    await waitForToast(page, "3 sampel dibuang · status DISCARDED");
    await confirm.waitFor({ state: "detached" });

    const after = await sqlSelect(
      page,
      "SELECT id, status, disposed_at, disposal_reason FROM sample_banks ORDER BY id",
    );
    const byId = Object.fromEntries(after.map((r) => [r.id, r]));
    for (const id of ["F-PAST1", "F-PAST2", "F-NOW"]) {
      assert.deepEqual(byId[id], { id, status: "DISCARDED", disposed_at: NOW_S, disposal_reason: null });
    }
    for (const [id, status] of [
      ["F-30MIN", "STORED"],
      ["F-3H59", "STORED"],
      ["F-4H10", "STORED"],
      ["F-TESTED", "TESTED"],
      ["F-EXPIRED", "EXPIRED"],
      ["F-DISCARDED", "DISCARDED"],
    ]) {
      assert.deepEqual(byId[id], { id, status, disposed_at: null, disposal_reason: null });
    }
    await page.getByText("Belum ada", { exact: true }).waitFor();
    assert.equal(await page.getByRole("button", { name: /^Buang semua/ }).count(), 0);
  });

  test("the empty list", async () => {
    // Start-up fills an empty table with demo samples unless the user chose to start empty.
    await page.evaluate(() => localStorage.setItem("sorvel.bootstrap.seedSkip", "true"));
    await sqlExecute(page, "DELETE FROM sample_banks");
    await page.goto(`${server.origin}/qc/sample-bank`);
    await page.getByText("Belum ada sampel tersimpan").waitFor();
    assert.match(await kpiValue("Siap Dibuang"), /^Siap Dibuang 0 ?vial Belum ada$/);
    await screenshotSet(page, "sample-bank-empty");
    await page.getByRole("button", { name: "Simpan Sampel Pertama" }).click();
    await dialog(page, "Simpan Sampel").waitFor();
  });
});

describe("sample bank: batch picked by QR", () => {
  let server;
  let work;

  before(async () => {
    work = mkdtempSync(path.join(tmpdir(), "sorvel-e2e-sample-qr-"));
    server = await startServer();
  });

  after(async () => {
    await server?.stop();
    if (work) rmSync(work, { recursive: true, force: true });
  });

  test("a scanned batch number with spaces around it picks the batch and its recipe", async () => {
    const video = qrVideo(work, "  BATCH-20260508-002  ");
    const browser = await launchBrowser({
      args: [
        "--use-fake-device-for-media-stream",
        "--use-fake-ui-for-media-stream",
        `--use-file-for-fake-video-capture=${video}`,
      ],
    });
    const context = browser.context;
    try {
      await fixClock(context);
      const page = await context.newPage();
      await page.goto(server.url);
      await waitForMenu(page);
      await page.goto(`${server.origin}/qc/sample-bank`);
      await page.waitForSelector("tr[data-sample-id]");
      await page.getByRole("button", { name: "Simpan Sampel", exact: true }).click();
      const form = page.getByRole("dialog", { name: "Simpan Sampel", exact: true });
      await form.waitFor();
      await form.getByRole("button", { name: "Scan QR batch produksi" }).click();
      const scanner = page.getByRole("dialog", { name: "Scan QR Batch Produksi" });
      await scanner.getByTestId("qr-text").waitFor();
      await scanner.getByRole("button", { name: "Gunakan hasil scan" }).click();
      await waitForToast(page, "Batch terpilih: BATCH-20260508-002");
      await scanner.waitFor({ state: "detached" });
      assert.equal(await form.locator("[name='batchId']").inputValue(), "BTC-20260508-002");
      assert.equal(await form.locator("[name='recipeId']").inputValue(), "R-005");
    } finally {
      await browser.close();
    }
  });
});

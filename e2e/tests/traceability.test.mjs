// Incident traceability on the product interface with demo data, the pinned clock and the real
// database: picker and trace view, the incident form (defaults, its rules, a taken number, an
// edit that keeps the stamps), the escalation, a recall of a lot number that two ingredients'
// lots share, and the incident PDF.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, dialog, openApp } from "../lib/app.mjs";
import { FIXED_NOW, screenshotSet } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const NOW = Date.parse(FIXED_NOW) / 1000;
const INC = "INC-E2E-1";
const LOT = "AY-20260508-001";
const SCHOOL = "SDN-1101-011";
const BATCH = "BTC-20260508-001";
const CODE = "SPPG-1101-024";

describe("incident traceability", () => {
  let server;
  let browser;
  let page;
  let delivery;

  before(async () => {
    ({ server, browser, page } = await openApp());
    [delivery] = await sqlSelect(
      page,
      "SELECT id, distribution_number FROM distributions WHERE batch_id = $1 AND temperature_at_arrival IS NOT NULL LIMIT 1",
      [BATCH],
    );
    // One serious incident naming school, delivery and batch; the batch used two lots; a lot of
    // another ingredient shares the chicken's lot number, and a disposed one too.
    await sqlExecute(
      page,
      `INSERT INTO incidents (id, incident_number, reported_at, reported_by, type, severity, affected_school_id,
        affected_student_count, related_distribution_id, related_batch_id, description, symptoms, status, closed_by,
        report_submitted_to_bgn, created_at, updated_at)
       VALUES ('I-E2E-1', $1, $2, 'staff-rina', 'KERACUNAN', 'HIGH', $3, 12, $4, $5,
        'Siswa mual setelah makan siang ayam goreng', 'Mual, pusing', 'OPEN', 'staff-hendra', 0, $2, $2)`,
      [INC, NOW - 2 * 3600, SCHOOL, delivery.id, BATCH],
    );
    await sqlExecute(
      page,
      `INSERT INTO batch_ingredient_usage (id, batch_id, stock_id, ingredient_id, quantity_used, unit, cost_at_usage, used_at)
       VALUES ('USE-E2E-1', $1, 'STK-001', 'ID-CER-001', 25, 'kg', 337500, $2),
              ('USE-E2E-2', $1, 'STK-002', 'ID-MEA-014', 18, 'kg', 630000, $2)`,
      [BATCH, NOW - 4 * 3600],
    );
    for (const [id, status] of [
      ["STK-E2E-X", "AVAILABLE"],
      ["STK-E2E-Y", "DISPOSED"],
    ]) {
      await sqlExecute(
        page,
        `INSERT INTO ingredient_stocks (id, ingredient_id, supplier_id, batch_number, received_at, expiry_at, initial_quantity,
          remaining_quantity, unit, price_per_unit, total_cost, quality_check_passed, status, created_at, updated_at)
         VALUES ($1, 'ID-VEG-022', 'SUP-001', $2, $3, $4, 5, 5, 'kg', 10000, 50000, 1, $5, $3, $3)`,
        [id, LOT, NOW - 86400, NOW + 3 * 86400, status],
      );
    }
    await sqlExecute(
      page,
      `INSERT INTO audit_logs (id, timestamp, user_id, action, entity_type, entity_id, notes)
       VALUES ('AUDIT-E2E-1', $1, 'staff-rina', 'CREATE', 'incident', 'I-E2E-1', 'Laporan awal')`,
      [NOW - 3600],
    );
  });

  after(() => closeApp({ server, browser }));

  const incidentRow = async (where, values) =>
    (await sqlSelect(page, `SELECT * FROM incidents WHERE ${where}`, values))[0];
  async function openPicker() {
    await page.goto(`${server.origin}/qc/traceability`);
    await page.waitForSelector(".trace-pick");
  }
  async function openTrace(id) {
    await page.goto(`${server.origin}/qc/traceability?incidentId=${encodeURIComponent(id)}`);
    await page.waitForSelector("[data-testid='trace-view']");
  }

  test("picker → trace of the whole chain → Daftar", async () => {
    await openPicker();
    await page.getByText("1 insiden terdata · 1 masih terbuka").waitFor();
    const pick = page.locator(".trace-pick[data-incident-id='I-E2E-1']");
    assert.match(
      await pick.innerText(),
      /Berat[\s\S]*Terbuka[\s\S]*Keracunan: Siswa mual[\s\S]*08\/05\/2026 · 10:00 · 12 siswa/,
    );
    await screenshotSet(page, "traceability-picker");

    await pick.click();
    await page.waitForSelector("[data-testid='trace-view']");
    assert.equal(new URL(page.url()).searchParams.get("incidentId"), "I-E2E-1");
    assert.equal(new URL(page.url()).searchParams.get("batchId"), null);
    await page.getByText(`Telusur ${INC}`).first().waitFor();

    const chain = page.getByTestId("trace-chain");
    await chain.getByTestId("trace-delivery").getByText(delivery.distribution_number).waitFor();
    await chain.getByTestId("trace-batch").getByText("BATCH-20260508-001").waitFor();
    const lots = chain.getByTestId("trace-lot");
    await page.waitForFunction(() => document.querySelectorAll("[data-testid='trace-lot']").length === 2);
    assert.deepEqual(await lots.evaluateAll((els) => els.map((e) => e.dataset.lotNumber)), ["BR-20260507-001", LOT]);
    assert.match(await page.getByTestId("trace-end").innerText(), /porsi · \d\d:\d\d/);
    // The demo batch is held until 15:00.
    assert.match(await chain.getByTestId("trace-batch").innerText(), /Holding sisa\s*3j 0m/);
    const timeline = page.getByTestId("trace-timeline");
    assert.match(await timeline.innerText(), /CREATE incident\s*staff-rina · Laporan awal/);
    // Each entry shows its clock time alone.
    assert.match(await timeline.locator("li .trace-muted").first().innerText(), /^\d\d:\d\d$/);
    await page.getByRole("button", { name: "Eskalasi insiden ke BGN" }).waitFor();
    await screenshotSet(page, "traceability-trace");

    await page.getByRole("button", { name: "Kembali ke daftar insiden" }).click();
    await page.waitForSelector(".trace-pick");
    assert.equal(new URL(page.url()).search, "");

    // An unknown incident id shows the picker; a batch alone is traced backward.
    await page.goto(`${server.origin}/qc/traceability?incidentId=NOPE`);
    await page.waitForSelector(".trace-pick");
    await page.goto(`${server.origin}/qc/traceability?batchId=${BATCH}`);
    await page.waitForSelector("[data-testid='trace-view']");
    await page.getByText("Telusur BATCH-20260508-001").first().waitFor();
    assert.equal(await page.getByTestId("trace-end").count(), 0);
  });

  test("a new incident from the form: defaults, its rules, nulls and a taken number", async () => {
    await openPicker();
    await page.getByRole("button", { name: "Lapor Insiden", exact: true }).click();
    const form = dialog(page, "Laporkan Insiden Baru");
    await form.waitFor();
    const number = await form.getByLabel("No. Insiden").inputValue();
    assert.match(number, /^INC-20260508-120000-[0-9A-F]{4}$/);
    assert.equal(await form.getByLabel("Waktu Lapor").inputValue(), "2026-05-08T12:00");
    assert.equal(await form.locator("select[name='status']").inputValue(), "OPEN");
    assert.equal(await form.locator("select[name='type']").inputValue(), "KELUHAN_RASA");
    assert.equal(await form.locator("select[name='severity']").inputValue(), "LOW");
    await form.locator("select[name='severity']").selectOption("CRITICAL");
    await form.getByText("⚠ WAJIB untuk severity HIGH/CRITICAL").waitFor();
    await form.locator("select[name='severity']").selectOption("LOW");
    await form.locator("select[name='affectedSchoolId']").selectOption(SCHOOL);
    await screenshotSet(page, "traceability-form");

    await form.getByLabel("Deskripsi Insiden").fill("Nasi keras");
    await form.getByLabel("Deskripsi Insiden").fill("pendek");
    await page.getByRole("button", { name: "Simpan" }).click();
    await form.getByText("Deskripsi minimal 10 karakter").waitFor();
    await waitForToast(page, 'Periksa input "description"');
    await form.getByLabel("Deskripsi Insiden").fill("Rasa sayur asam, siswa menolak makan");
    await page.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Insiden dilaporkan");
    await form.waitFor({ state: "detached" });

    const row = await incidentRow("incident_number = $1", [number]);
    assert.ok(row.id.startsWith("INC-20260508-120000-"));
    assert.notEqual(row.id, number);
    assert.equal(row.reported_at, NOW);
    assert.equal(row.affected_student_count, null);
    assert.equal(row.reported_by, null);
    assert.equal(row.symptoms, null);
    assert.equal(row.related_batch_id, null);
    assert.equal(row.related_distribution_id, null);
    assert.equal(row.affected_school_id, SCHOOL);
    assert.deepEqual(
      [row.status, row.type, row.severity, row.report_submitted_to_bgn],
      ["OPEN", "KELUHAN_RASA", "LOW", 0],
    );
    // Its picker line has no student count; its trace holds only the school.
    assert.equal(
      await page.locator(`.trace-pick[data-incident-id='${row.id}'] .trace-pick__when`).innerText(),
      "08/05/2026 · 12:00",
    );
    await openTrace(row.id);
    await page.getByText("Distribusi belum diset").waitFor();
    assert.equal(await page.getByTestId("trace-batch").count(), 0);
    await page.getByText("Belum ada audit log untuk entitas ini.").waitFor();

    // A number already used is refused by the database; the form stays open with the message.
    await page.getByRole("button", { name: "Lapor Insiden Baru" }).click();
    const again = dialog(page, "Laporkan Insiden Baru");
    await again.waitFor();
    await again.getByLabel("No. Insiden").fill(INC);
    await again.getByLabel("Deskripsi Insiden").fill("Kemasan sobek di dua kelas");
    await page.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Data sudah ada");
    assert.ok(await again.isVisible());
    assert.equal((await sqlSelect(page, "SELECT count(*) AS n FROM incidents"))[0].n, 2);
    await page.getByRole("button", { name: "Batal" }).click();
    await again.waitFor({ state: "detached" });
  });

  test("an edit keeps the stamps and every field it does not show", async () => {
    await sqlExecute(page, "UPDATE incidents SET closed_at = $1, report_submitted_at = $2 WHERE id = 'I-E2E-1'", [
      NOW - 600,
      NOW - 1200,
    ]);
    const before = await incidentRow("id = 'I-E2E-1'");
    await openTrace("I-E2E-1");
    await page.getByRole("button", { name: "Edit Insiden", exact: true }).click();
    const form = dialog(page, "Edit Insiden");
    await form.waitFor();
    assert.equal(await form.getByLabel("No. Insiden").getAttribute("readonly"), "");
    assert.equal(await form.getByLabel("Waktu Lapor").inputValue(), "2026-05-08T10:00");
    await form.locator("select[name='status']").selectOption("CLOSED");
    await form.getByLabel("Tindakan Korektif").fill("Menu ayam diganti");
    await page.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Insiden diperbarui");
    const after = await incidentRow("id = 'I-E2E-1'");
    assert.deepEqual(after, { ...before, status: "CLOSED", corrective_action: "Menu ayam diganti", updated_at: NOW });
  });

  test("the escalation changes only the status, the flag, its time and updated_at", async () => {
    await sqlExecute(
      page,
      "UPDATE incidents SET updated_at = $1, status = 'OPEN', closed_at = NULL, report_submitted_at = NULL WHERE id = 'I-E2E-1'",
      [NOW - 7200],
    );
    const before = await incidentRow("id = 'I-E2E-1'");
    await openTrace("I-E2E-1");
    await page.getByRole("button", { name: "Eskalasi insiden ke BGN" }).click();
    const confirm = dialog(page, `Eskalasi ${INC} ke BGN?`);
    await confirm.getByText("Insiden Berat wajib dilaporkan ke BGN per Juknis §12.2.12.", { exact: false }).waitFor();
    await confirm.getByRole("button", { name: "Ya, Eskalasi" }).click();
    await waitForToast(page, `Insiden ${INC} dieskalasi ke BGN.`);
    await confirm.waitFor({ state: "detached" });
    const after = await incidentRow("id = 'I-E2E-1'");
    assert.deepEqual(after, {
      ...before,
      status: "INVESTIGATING",
      report_submitted_to_bgn: 1,
      report_submitted_at: NOW,
      updated_at: NOW,
    });
    await page.getByRole("button", { name: "Eskalasi insiden ke BGN" }).waitFor({ state: "detached" });
    await page.locator(".trace-incident").getByText("Lapor BGN ✓").waitFor();
  });

  test("a recall from the chain reaches every lot with that number and writes one audit row", async () => {
    const lotsBefore = await sqlSelect(page, "SELECT * FROM ingredient_stocks ORDER BY id");
    const [{ n: auditBefore }] = await sqlSelect(page, "SELECT count(*) AS n FROM audit_logs");
    await openTrace("I-E2E-1");
    await page.getByRole("button", { name: `Recall semua stok Daging Ayam Paha batch ${LOT}` }).click();
    const confirm = dialog(page, "Recall Daging Ayam Paha?");
    await confirm
      .getByText(
        `Semua stok Daging Ayam Paha dengan batch number ${LOT} akan di-set RECALLED. Tidak bisa dipakai lagi untuk produksi. Aksi ini dicatat di audit log.`,
      )
      .waitFor();
    await confirm.getByRole("button", { name: "Ya, Recall" }).click();
    await waitForToast(page, "2 stok Daging Ayam Paha di-recall.");
    await confirm.waitFor({ state: "detached" });
    await page
      .locator(`[data-testid='trace-lot'][data-lot-number='${LOT}'] .trace-lot__badge`)
      .getByText("RECALLED")
      .waitFor();

    const lotsAfter = await sqlSelect(page, "SELECT * FROM ingredient_stocks ORDER BY id");
    const reason = `Recall karena insiden ${INC} (Keracunan)`;
    const expected = lotsBefore.map((lot) =>
      lot.batch_number === LOT && lot.status !== "DISPOSED"
        ? { ...lot, status: "RECALLED", disposed_at: NOW, disposal_reason: reason, updated_at: NOW }
        : lot,
    );
    assert.deepEqual(lotsAfter, expected);
    assert.deepEqual(
      lotsAfter.filter((l) => l.status === "RECALLED").map((l) => l.id),
      ["STK-002", "STK-E2E-X"],
    );
    const audit = await sqlSelect(
      page,
      "SELECT action, entity_type, entity_id, notes FROM audit_logs ORDER BY timestamp DESC, id DESC",
    );
    assert.equal(audit.length, auditBefore + 1);
    assert.deepEqual(audit[0], {
      action: "UPDATE",
      entity_type: "ingredient-stock",
      entity_id: LOT,
      notes: `${reason} · 2 lot`,
    });
    // The incident and the batch's usages are as they were.
    assert.equal(
      (await sqlSelect(page, "SELECT count(*) AS n FROM batch_ingredient_usage WHERE batch_id = $1", [BATCH]))[0].n,
      2,
    );
  });

  test("the incident PDF downloads under its name", async () => {
    await openTrace("I-E2E-1");
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Generate laporan BGN PDF" }).click(),
    ]);
    assert.equal(download.suggestedFilename(), `Laporan-Insiden-${CODE}-20260508.pdf`);
    await waitForToast(page, `Laporan ${INC} di-generate.`);
    await page.getByRole("button", { name: "Generate laporan BGN PDF" }).isEnabled();

    // A failing report names its cause and the button comes back.
    await page.route(/\/assets\/render-.*\.js$/, (route) => route.abort());
    await page.reload();
    await page.waitForSelector("[data-testid='trace-view']");
    await page.getByRole("button", { name: "Generate laporan BGN PDF" }).click();
    await waitForToast(page, "Gagal generate PDF. ");
    assert.ok(await page.getByRole("button", { name: "Generate laporan BGN PDF" }).isEnabled());
    await page.unroute(/\/assets\/render-.*\.js$/);
  });
});

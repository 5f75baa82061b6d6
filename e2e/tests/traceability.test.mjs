// Incident traceability on the product interface with demo data, the pinned clock and the real
// database: picker and trace view, the incident form (defaults, its rules, a taken number, an
// edit that keeps the stamps), the escalation, a recall of a lot number that two ingredients'
// lots share, and the incident PDF.
import { FIXED_NOW, screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const NOW = Date.parse(FIXED_NOW) / 1000;
const INC = "INC-E2E-1";
const LOT = "AY-20260508-001";
const SCHOOL = "SDN-1101-011";
const BATCH = "BTC-20260508-001";
const CODE = "SPPG-1101-024";

test.describe.configure({ mode: "serial" });

let delivery;

test.describe("incident traceability", () => {
  test.use({ appOptions: { setup: seed } });

  async function seed({ page }) {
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
  }

  const incidentRow = async (page, where, values) =>
    (await sqlSelect(page, `SELECT * FROM incidents WHERE ${where}`, values))[0];
  async function openPicker(page, server) {
    await page.goto(`${server.origin}/qc/traceability`);
    await expect(page.locator(".trace-pick").first()).toBeVisible();
  }
  async function openTrace(page, server, id) {
    await page.goto(`${server.origin}/qc/traceability?incidentId=${encodeURIComponent(id)}`);
    await expect(page.getByTestId("trace-view")).toBeVisible();
  }

  test("picker → trace of the whole chain → Daftar", async ({ page, server }) => {
    await openPicker(page, server);
    await expect(page.getByText("1 insiden terdata · 1 masih terbuka")).toBeVisible();
    const pick = page.locator(".trace-pick[data-incident-id='I-E2E-1']");
    await expect(pick).toHaveText(
      /Berat[\s\S]*Terbuka[\s\S]*Keracunan: Siswa mual[\s\S]*08\/05\/2026 · 10:00 · 12 siswa/,
    );
    await screenshotSet(page, "traceability-picker");

    await pick.click();
    await expect(page.getByTestId("trace-view")).toBeVisible();
    await expect(page).toHaveURL((url) => url.searchParams.get("incidentId") === "I-E2E-1");
    await expect(page).toHaveURL((url) => url.searchParams.get("batchId") === null);
    await expect(page.getByText(`Telusur ${INC}`).first()).toBeVisible();

    const chain = page.getByTestId("trace-chain");
    await expect(chain.getByTestId("trace-delivery").getByText(delivery.distribution_number)).toBeVisible();
    await expect(chain.getByTestId("trace-batch").getByText("BATCH-20260508-001")).toBeVisible();
    // The lot numbers come with a query of their own, after the cards.
    const lots = chain.getByTestId("trace-lot");
    await expect(lots).toHaveCount(2);
    await expect(lots.nth(0)).toHaveAttribute("data-lot-number", "BR-20260507-001");
    await expect(lots.nth(1)).toHaveAttribute("data-lot-number", LOT);
    await expect(page.getByTestId("trace-end")).toHaveText(/porsi · \d\d:\d\d/);
    // The demo batch is held until 15:00.
    await expect(chain.getByTestId("trace-batch")).toHaveText(/Holding sisa\s*3j 0m/);
    const timeline = page.getByTestId("trace-timeline");
    await expect(timeline).toHaveText(/CREATE incident\s*staff-rina · Laporan awal/);
    // Each entry shows its clock time alone.
    await expect(timeline.locator("li .trace-muted").first()).toHaveText(/^\d\d:\d\d$/);
    await expect(page.getByRole("button", { name: "Eskalasi insiden ke BGN" })).toBeVisible();
    await screenshotSet(page, "traceability-trace");

    await page.getByRole("button", { name: "Kembali ke daftar insiden" }).click();
    await expect(page.locator(".trace-pick").first()).toBeVisible();
    await expect(page).toHaveURL((url) => url.search === "");

    // An unknown incident id shows the picker; a batch alone is traced backward.
    await page.goto(`${server.origin}/qc/traceability?incidentId=NOPE`);
    await expect(page.locator(".trace-pick").first()).toBeVisible();
    await page.goto(`${server.origin}/qc/traceability?batchId=${BATCH}`);
    await expect(page.getByTestId("trace-view")).toBeVisible();
    await expect(page.getByText("Telusur BATCH-20260508-001").first()).toBeVisible();
    await expect(page.getByTestId("trace-end")).toHaveCount(0);
  });

  test("a new incident from the form: defaults, its rules, nulls and a taken number", async ({
    page,
    server,
    dialog,
  }) => {
    await openPicker(page, server);
    await page.getByRole("button", { name: "Lapor Insiden", exact: true }).click();
    const form = dialog("Laporkan Insiden Baru");
    await expect(form).toBeVisible();
    await expect(form.getByLabel("No. Insiden")).toHaveValue(/^INC-20260508-120000-[0-9A-F]{4}$/);
    // The number is the input of the checks below, read once it holds.
    const number = await form.getByLabel("No. Insiden").inputValue();
    await expect(form.getByLabel("Waktu Lapor")).toHaveValue("2026-05-08T12:00");
    await expect(form.locator("select[name='status']")).toHaveValue("OPEN");
    await expect(form.locator("select[name='type']")).toHaveValue("KELUHAN_RASA");
    await expect(form.locator("select[name='severity']")).toHaveValue("LOW");
    await form.locator("select[name='severity']").selectOption("CRITICAL");
    await expect(form.getByText("⚠ WAJIB untuk severity HIGH/CRITICAL")).toBeVisible();
    await form.locator("select[name='severity']").selectOption("LOW");
    await form.locator("select[name='affectedSchoolId']").selectOption(SCHOOL);
    await screenshotSet(page, "traceability-form");

    await form.getByLabel("Deskripsi Insiden").fill("Nasi keras");
    await form.getByLabel("Deskripsi Insiden").fill("pendek");
    await page.getByRole("button", { name: "Simpan" }).click();
    await expect(form.getByText("Deskripsi minimal 10 karakter")).toBeVisible();
    await waitForToast(page, 'Periksa input "description"');
    await form.getByLabel("Deskripsi Insiden").fill("Rasa sayur asam, siswa menolak makan");
    await page.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Insiden dilaporkan");
    await expect(form).toBeHidden();

    await expect.poll(() => incidentRow(page, "incident_number = $1", [number])).toBeTruthy();
    const row = await incidentRow(page, "incident_number = $1", [number]);
    expect(row.id.startsWith("INC-20260508-120000-")).toBe(true);
    expect(row.id).not.toBe(number);
    expect(row).toMatchObject({
      reported_at: NOW,
      affected_student_count: null,
      reported_by: null,
      symptoms: null,
      related_batch_id: null,
      related_distribution_id: null,
      affected_school_id: SCHOOL,
      status: "OPEN",
      type: "KELUHAN_RASA",
      severity: "LOW",
      report_submitted_to_bgn: 0,
    });
    // Its picker line has no student count; its trace holds only the school.
    await expect(page.locator(`.trace-pick[data-incident-id='${row.id}'] .trace-pick__when`)).toHaveText(
      "08/05/2026 · 12:00",
    );
    await openTrace(page, server, row.id);
    await expect(page.getByText("Distribusi belum diset")).toBeVisible();
    await expect(page.getByTestId("trace-batch")).toHaveCount(0);
    await expect(page.getByText("Belum ada audit log untuk entitas ini.")).toBeVisible();

    // A number already used is refused by the database; the form stays open with the message.
    await page.getByRole("button", { name: "Lapor Insiden Baru" }).click();
    const again = dialog("Laporkan Insiden Baru");
    await expect(again).toBeVisible();
    await again.getByLabel("No. Insiden").fill(INC);
    await again.getByLabel("Deskripsi Insiden").fill("Kemasan sobek di dua kelas");
    await page.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Data sudah ada");
    await expect(again).toBeVisible();
    await expect.poll(async () => (await sqlSelect(page, "SELECT count(*) AS n FROM incidents"))[0].n).toBe(2);
    await page.getByRole("button", { name: "Batal" }).click();
    await expect(again).toBeHidden();
  });

  test("an edit keeps the stamps and every field it does not show", async ({ page, server, dialog }) => {
    await sqlExecute(page, "UPDATE incidents SET closed_at = $1, report_submitted_at = $2 WHERE id = 'I-E2E-1'", [
      NOW - 600,
      NOW - 1200,
    ]);
    const before = await incidentRow(page, "id = 'I-E2E-1'");
    await openTrace(page, server, "I-E2E-1");
    await page.getByRole("button", { name: "Edit Insiden", exact: true }).click();
    const form = dialog("Edit Insiden");
    await expect(form).toBeVisible();
    await expect(form.getByLabel("No. Insiden")).toHaveAttribute("readonly", "");
    await expect(form.getByLabel("Waktu Lapor")).toHaveValue("2026-05-08T10:00");
    await form.locator("select[name='status']").selectOption("CLOSED");
    await form.getByLabel("Tindakan Korektif").fill("Menu ayam diganti");
    await page.getByRole("button", { name: "Simpan" }).click();
    await waitForToast(page, "Insiden diperbarui");
    await expect
      .poll(() => incidentRow(page, "id = 'I-E2E-1'"))
      .toEqual({ ...before, status: "CLOSED", corrective_action: "Menu ayam diganti", updated_at: NOW });
  });

  test("the escalation changes only the status, the flag, its time and updated_at", async ({
    page,
    server,
    dialog,
  }) => {
    await sqlExecute(
      page,
      "UPDATE incidents SET updated_at = $1, status = 'OPEN', closed_at = NULL, report_submitted_at = NULL WHERE id = 'I-E2E-1'",
      [NOW - 7200],
    );
    const before = await incidentRow(page, "id = 'I-E2E-1'");
    await openTrace(page, server, "I-E2E-1");
    await page.getByRole("button", { name: "Eskalasi insiden ke BGN" }).click();
    const confirm = dialog(`Eskalasi ${INC} ke BGN?`);
    await expect(
      confirm.getByText("Insiden Berat wajib dilaporkan ke BGN per Juknis §12.2.12.", { exact: false }),
    ).toBeVisible();
    await confirm.getByRole("button", { name: "Ya, Eskalasi" }).click();
    await waitForToast(page, `Insiden ${INC} dieskalasi ke BGN.`);
    await expect(confirm).toBeHidden();
    await expect
      .poll(() => incidentRow(page, "id = 'I-E2E-1'"))
      .toEqual({
        ...before,
        status: "INVESTIGATING",
        report_submitted_to_bgn: 1,
        report_submitted_at: NOW,
        updated_at: NOW,
      });
    await expect(page.getByRole("button", { name: "Eskalasi insiden ke BGN" })).toHaveCount(0);
    await expect(page.locator(".trace-incident").getByText("Lapor BGN ✓")).toBeVisible();
  });

  test("a recall from the chain reaches every lot with that number and writes one audit row", async ({
    page,
    server,
    dialog,
  }) => {
    const lotsBefore = await sqlSelect(page, "SELECT * FROM ingredient_stocks ORDER BY id");
    const [{ n: auditBefore }] = await sqlSelect(page, "SELECT count(*) AS n FROM audit_logs");
    await openTrace(page, server, "I-E2E-1");
    await page.getByRole("button", { name: `Recall semua stok Daging Ayam Paha batch ${LOT}` }).click();
    const confirm = dialog("Recall Daging Ayam Paha?");
    await expect(
      confirm.getByText(
        `Semua stok Daging Ayam Paha dengan batch number ${LOT} akan di-set RECALLED. Tidak bisa dipakai lagi untuk produksi. Aksi ini dicatat di audit log.`,
      ),
    ).toBeVisible();
    await confirm.getByRole("button", { name: "Ya, Recall" }).click();
    await waitForToast(page, "2 stok Daging Ayam Paha di-recall.");
    await expect(confirm).toBeHidden();
    await expect(
      page.locator(`[data-testid='trace-lot'][data-lot-number='${LOT}'] .trace-lot__badge`).getByText("RECALLED"),
    ).toBeVisible();

    const reason = `Recall karena insiden ${INC} (Keracunan)`;
    const expected = lotsBefore.map((lot) =>
      lot.batch_number === LOT && lot.status !== "DISPOSED"
        ? { ...lot, status: "RECALLED", disposed_at: NOW, disposal_reason: reason, updated_at: NOW }
        : lot,
    );
    await expect.poll(() => sqlSelect(page, "SELECT * FROM ingredient_stocks ORDER BY id")).toEqual(expected);
    expect(expected.filter((l) => l.status === "RECALLED").map((l) => l.id)).toEqual(["STK-002", "STK-E2E-X"]);
    const audit = () =>
      sqlSelect(page, "SELECT action, entity_type, entity_id, notes FROM audit_logs ORDER BY timestamp DESC, id DESC");
    await expect.poll(async () => (await audit()).length).toBe(auditBefore + 1);
    expect((await audit())[0]).toEqual({
      action: "UPDATE",
      entity_type: "ingredient-stock",
      entity_id: LOT,
      notes: `${reason} · 2 lot`,
    });
    // The incident and the batch's usages are as they were.
    await expect
      .poll(
        async () =>
          (await sqlSelect(page, "SELECT count(*) AS n FROM batch_ingredient_usage WHERE batch_id = $1", [BATCH]))[0].n,
      )
      .toBe(2);
  });

  test("the incident PDF downloads under its name", async ({ page, server, download }) => {
    await openTrace(page, server, "I-E2E-1");
    const pdf = await download(page, () => page.getByRole("button", { name: "Generate laporan BGN PDF" }).click());
    expect(pdf.name).toBe(`Laporan-Insiden-${CODE}-20260508.pdf`);
    await waitForToast(page, `Laporan ${INC} di-generate.`);
    await expect(page.getByRole("button", { name: "Generate laporan BGN PDF" })).toBeEnabled();

    // A failing report names its cause and the button comes back.
    await page.route(/\/assets\/render-.*\.js$/, (route) => route.abort());
    await page.reload();
    await expect(page.getByTestId("trace-view")).toBeVisible();
    await page.getByRole("button", { name: "Generate laporan BGN PDF" }).click();
    await waitForToast(page, "Gagal generate PDF. ");
    await expect(page.getByRole("button", { name: "Generate laporan BGN PDF" })).toBeEnabled();
    await page.unroute(/\/assets\/render-.*\.js$/);
  });
});

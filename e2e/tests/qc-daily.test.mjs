// The QC hygiene checklist screen with demo data and the pinned clock: the empty figures, both
// refusals, a change of kind, a checklist with a failed item read back from the database, and
// the form reopened after a save.
import { FIXED_NOW, screenshotSet, toastLog } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlSelect, waitForToast, waitForToastsGone } from "../lib/harness.mjs";

const NOW_S = Date.parse(FIXED_NOW) / 1000;
// The figure cards' texts are read as shown, a line per block, as a user sees them.
const shown = { useInnerText: true };

test.describe.configure({ mode: "serial" });

test.describe("QC daily checklists", () => {
  test.use({ appOptions: { setup: openScreen } });

  async function openScreen({ page, server }) {
    await page.goto(`${server.origin}/qc/daily`);
    await expect(page.getByText("Belum ada checklist", { exact: true })).toBeVisible();
  }

  const form = (page) => page.getByRole("dialog", { name: "Checklist QC & Higiene" });
  const subtitle = (page) => page.locator(".shell-topbar__subtitle");
  const itemGroup = (page, n) => form(page).locator(`[role='group'][aria-label^='Status item ${n}:']`);
  /** Every item of the form shows `text` as its one pressed choice. */
  async function expectAllPressed(page, count, text) {
    await expect(form(page).locator("[role='group'][aria-label^='Status item']")).toHaveCount(count);
    for (let i = 1; i <= count; i++) {
      await expect(itemGroup(page, i).locator("button[aria-pressed='true']")).toHaveText(text);
    }
  }
  const save = (page) => form(page).getByRole("button", { name: "Simpan Checklist" }).click();

  test("the empty screen: figures, subtitle and empty history", async ({ page, kpi }) => {
    await expect(subtitle(page)).toHaveText("Belum ada checklist hari ini · 6 jenis checklist tersedia");
    await expect(kpi("Lulus")).toHaveText(/0\s*record\s+0% pass rate/, shown);
    await expect(kpi("Gagal")).toHaveText(/0\s*record\s+Bersih/, shown);
    await expect(kpi("Foto Bukti")).toHaveText(/0\s*foto\s+Wajib di setiap step/, shown);
    await expect(kpi("Gagal")).toHaveClass(/qc-kpi--warning/);
    const cards = page.locator(".qc-kind");
    await expect(cards).toHaveCount(6);
    await expect(cards.nth(2)).toHaveAttribute("aria-label", "Mulai checklist Penerimaan Bahan");
  });

  test("refusals, a change of kind and a checklist with a failed item", async ({ page, kpi }) => {
    await page.getByRole("button", { name: "Mulai Checklist", exact: true }).click();
    await expect(form(page)).toBeVisible();
    await expect(form(page).locator("select[name='type']")).toHaveValue("HYGIENE_KITCHEN");
    await expectAllPressed(page, 5, "✓ Lulus");

    // Both empty: only the signer's message.
    await save(page);
    expect(await waitForToast(page, "Nama penandatangan")).toBe("Nama penandatangan wajib diisi");
    expect(
      toastLog(page).shown.filter((t) => t.includes("Petugas")),
      "one message for both",
    ).toEqual([]);
    await form(page).locator("input[name='signedByName']").fill("   ");
    await form(page).locator("input[name='performedBy']").fill("staff-rina");
    // A blank signer is still no signer: the same refusal again (the first toast may have
    // timed out on a slow machine, so wait for the new one rather than for two at once).
    await waitForToastsGone(page);
    await save(page);
    await waitForToast(page, "Nama penandatangan wajib diisi");
    await form(page).locator("input[name='signedByName']").fill("Rina Marlina ");
    await form(page).locator("input[name='performedBy']").fill("   ");
    await save(page);
    await waitForToast(page, "Petugas wajib diisi");
    await expect.poll(async () => (await sqlSelect(page, "SELECT count(*) AS n FROM qc_logs"))[0].n).toBe(0);

    // Two failures, then another kind: six fresh items, all passed.
    await itemGroup(page, 1).getByRole("button", { name: "✗ Gagal" }).click();
    await itemGroup(page, 2).getByRole("button", { name: "✗ Gagal" }).click();
    await expect(form(page).getByTestId("qc-count-failed")).toHaveText("✗ Gagal: 2");
    await form(page).locator("select[name='type']").selectOption({ label: "Penerimaan Bahan" });
    await expectAllPressed(page, 6, "✓ Lulus");
    await expect(form(page).getByTestId("qc-count-passed")).toHaveText("✓ Lulus: 6");
    await expect(form(page).getByTestId("qc-count-failed")).toHaveText("✗ Gagal: 0");
    await expect(form(page).getByPlaceholder("Catatan tindakan korektif untuk item ini")).toHaveCount(0);

    // Item 3 failed with a note; item 5 failed, noted, then passed again.
    await itemGroup(page, 3).getByRole("button", { name: "✗ Gagal" }).click();
    await form(page).getByLabel("Catatan item 3").fill("Sayur layu, diretur ke supplier");
    await itemGroup(page, 5).getByRole("button", { name: "✗ Gagal" }).click();
    await form(page).getByLabel("Catatan item 5").fill("Kurang 2 kg");
    await itemGroup(page, 5).getByRole("button", { name: "✓ Lulus" }).click();
    await form(page).locator("input[name='performedBy']").fill(" staff-rina");
    await form(page).locator("textarea[name='notes']").fill("");
    await expect(form(page).getByTestId("qc-count-failed")).toHaveText("✗ Gagal: 1");
    await screenshotSet(page, "qc-form");

    await save(page);
    await waitForToast(page, "Checklist tersimpan");
    await expect(form(page)).toBeHidden();

    const stored = async () =>
      (await sqlSelect(page, "SELECT * FROM qc_logs")).map((r) => ({ ...r, checklist: JSON.parse(r.checklist) }));
    await expect.poll(stored).toMatchObject([
      {
        id: expect.stringMatching(/^QC-20260508-120000-[0-9A-F]{4}$/),
        type: "INGREDIENT_RECEIVING",
        date: NOW_S,
        performed_at: NOW_S,
        created_at: NOW_S,
        performed_by: " staff-rina",
        signed_by_name: "Rina Marlina ",
        items_total: 6,
        items_passed: 5,
        items_failed: 1,
        overall_passed: 0,
        corrective_actions: "Perlu corrective action — lihat item gagal",
        signed_digital_signature: null,
        notes: null,
        checklist: [
          { question: "Suhu chiller saat receiving ≤4°C", passed: true, notes: "" },
          { question: "Tanggal kadaluarsa cek (FEFO)", passed: true, notes: "" },
          { question: "Kondisi visual bahan baik", passed: false, notes: "Sayur layu, diretur ke supplier" },
          { question: "Kemasan tidak rusak/bocor", passed: true, notes: "" },
          { question: "Quantity sesuai PO", passed: true, notes: "Kurang 2 kg" },
          { question: "Foto bukti diambil", passed: true, notes: "" },
        ],
      },
    ]);
    // The stored id names its history row below.
    const [row] = await sqlSelect(page, "SELECT id FROM qc_logs");

    // Its history row and the figures.
    const tr = page.locator(`tr[data-qc-id='${row.id}']`);
    await expect(tr.getByTestId("qc-items")).toHaveText("5/6");
    await expect(tr.getByTestId("qc-items")).toHaveClass(/--warning/);
    await expect(tr).toContainText(/6 item/);
    await expect(tr).toContainText(/Penerimaan Bahan/);
    await expect(tr).toContainText(/Gagal/);
    await expect(tr).toContainText(/08 Mei,? 12[.:]00/);
    await expect(kpi("Gagal")).toHaveText(/1\s*record\s+Perlu corrective action/, shown);
    await expect(kpi("Gagal")).toHaveClass(/qc-kpi--danger/);
    await expect(page.getByText("1 checklist · 0 lulus · 1 gagal · pass rate 0%").first()).toBeVisible();
    await expect(subtitle(page)).toHaveText("1 checklist · 0 lulus · 1 gagal · pass rate 0%");
  });

  test("reopening after a save keeps the names and kind, with fresh items", async ({ page }) => {
    await page.getByRole("button", { name: "Mulai checklist Higiene Dapur" }).click();
    await expect(form(page)).toBeVisible();
    // The card does not preselect its kind: the last one stays.
    await expect(form(page).locator("select[name='type']")).toHaveValue("INGREDIENT_RECEIVING");
    await expect(form(page).locator("input[name='performedBy']")).toHaveValue(" staff-rina");
    await expect(form(page).locator("input[name='signedByName']")).toHaveValue("Rina Marlina ");
    await expectAllPressed(page, 6, "✓ Lulus");
    await form(page).locator("textarea[name='notes']").fill("Semua aman");
    await save(page);
    await waitForToast(page, "Checklist tersimpan");
    await expect(form(page)).toBeHidden();
    await expect(page.getByText("2 checklist · 1 lulus · 1 gagal · pass rate 50%").first()).toBeVisible();
    await expect
      .poll(() => sqlSelect(page, "SELECT notes, corrective_actions FROM qc_logs WHERE overall_passed = 1"))
      .toEqual([{ notes: "Semua aman", corrective_actions: null }]);
    // The stored id names its history row.
    const [clean] = await sqlSelect(page, "SELECT id FROM qc_logs WHERE overall_passed = 1");
    await expect(page.locator(`tr[data-qc-id='${clean.id}'] [data-testid='qc-items']`)).toHaveText("6/6");

    // The notes too survive a reopening.
    await page.getByRole("button", { name: "Mulai Checklist", exact: true }).click();
    await expect(form(page).locator("textarea[name='notes']")).toHaveValue("Semua aman");
    await form(page).getByRole("button", { name: "Batal" }).click();
    await expect(form(page)).toBeHidden();
    await screenshotSet(page, "qc-daily");
  });
});

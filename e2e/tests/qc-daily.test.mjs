// The QC hygiene checklist screen with demo data and the pinned clock: the empty figures, both
// refusals, a change of kind, a checklist with a failed item read back from the database, and
// the form reopened after a save.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, kpi, openApp } from "../lib/app.mjs";
import { FIXED_NOW, screenshotSet } from "../lib/browser.mjs";
import { sqlSelect, toastTexts, waitForToast, waitForToastsGone } from "../lib/harness.mjs";

const NOW_S = Date.parse(FIXED_NOW) / 1000;

describe("QC daily checklists", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp());
    await page.goto(`${server.origin}/qc/daily`);
    await page.getByText("Belum ada checklist", { exact: true }).waitFor();
  });

  after(() => closeApp({ server, browser }));

  const form = () => page.getByRole("dialog", { name: "Checklist QC & Higiene" });
  const kpiText = async (label) => (await kpi(page, label).innerText()).replace(/\s+/g, " ").trim();
  const subtitle = () => page.locator(".shell-topbar__subtitle").innerText();
  const itemGroup = (n) => form().locator(`[role='group'][aria-label^='Status item ${n}:']`);
  const pressed = (n) => itemGroup(n).locator("button[aria-pressed='true']").innerText();
  const pressedAll = async () => {
    const groups = await form().locator("[role='group'][aria-label^='Status item']").count();
    const out = [];
    for (let i = 1; i <= groups; i++) out.push(await pressed(i));
    return out;
  };
  const save = () => form().getByRole("button", { name: "Simpan Checklist" }).click();

  test("the empty screen: figures, subtitle and empty history", async () => {
    assert.equal(await subtitle(), "Belum ada checklist hari ini · 6 jenis checklist tersedia");
    assert.match(await kpiText("Lulus"), /0 ?record 0% pass rate/);
    assert.match(await kpiText("Gagal"), /0 ?record Bersih/);
    assert.match(await kpiText("Foto Bukti"), /0 ?foto Wajib di setiap step/);
    assert.match(await kpi(page, "Gagal").getAttribute("class"), /qc-kpi--warning/);
    const cards = page.locator(".qc-kind");
    assert.equal(await cards.count(), 6);
    assert.equal(await cards.nth(2).getAttribute("aria-label"), "Mulai checklist Penerimaan Bahan");
  });

  test("refusals, a change of kind and a checklist with a failed item", async () => {
    await page.getByRole("button", { name: "Mulai Checklist", exact: true }).click();
    await form().waitFor();
    assert.equal(await form().locator("select[name='type']").inputValue(), "HYGIENE_KITCHEN");
    assert.deepEqual(await pressedAll(), Array(5).fill("✓ Lulus"));

    // Both empty: only the signer's message.
    await save();
    await waitForToast(page, "Nama penandatangan wajib diisi");
    assert.deepEqual(await toastTexts(page), ["Nama penandatangan wajib diisi"]);
    await form().locator("input[name='signedByName']").fill("   ");
    await form().locator("input[name='performedBy']").fill("staff-rina");
    // A blank signer is still no signer: the same refusal again (the first toast may have
    // timed out on a slow machine, so wait for the new one rather than for two at once).
    await waitForToastsGone(page);
    await save();
    await waitForToast(page, "Nama penandatangan wajib diisi");
    await form().locator("input[name='signedByName']").fill("Rina Marlina ");
    await form().locator("input[name='performedBy']").fill("   ");
    await save();
    await waitForToast(page, "Petugas wajib diisi");
    assert.equal((await sqlSelect(page, "SELECT count(*) AS n FROM qc_logs"))[0].n, 0);

    // Two failures, then another kind: six fresh items, all passed.
    await itemGroup(1).getByRole("button", { name: "✗ Gagal" }).click();
    await itemGroup(2).getByRole("button", { name: "✗ Gagal" }).click();
    assert.equal(await form().getByTestId("qc-count-failed").innerText(), "✗ Gagal: 2");
    await form().locator("select[name='type']").selectOption({ label: "Penerimaan Bahan" });
    assert.deepEqual(await pressedAll(), Array(6).fill("✓ Lulus"));
    assert.equal(await form().getByTestId("qc-count-passed").innerText(), "✓ Lulus: 6");
    assert.equal(await form().getByTestId("qc-count-failed").innerText(), "✗ Gagal: 0");
    assert.equal(await form().getByPlaceholder("Catatan tindakan korektif untuk item ini").count(), 0);

    // Item 3 failed with a note; item 5 failed, noted, then passed again.
    await itemGroup(3).getByRole("button", { name: "✗ Gagal" }).click();
    await form().getByLabel("Catatan item 3").fill("Sayur layu, diretur ke supplier");
    await itemGroup(5).getByRole("button", { name: "✗ Gagal" }).click();
    await form().getByLabel("Catatan item 5").fill("Kurang 2 kg");
    await itemGroup(5).getByRole("button", { name: "✓ Lulus" }).click();
    await form().locator("input[name='performedBy']").fill(" staff-rina");
    await form().locator("textarea[name='notes']").fill("");
    assert.equal(await form().getByTestId("qc-count-failed").innerText(), "✗ Gagal: 1");
    await screenshotSet(page, "qc-form");

    await save();
    await waitForToast(page, "Checklist tersimpan");
    await form().waitFor({ state: "detached" });

    const [row] = await sqlSelect(page, "SELECT * FROM qc_logs");
    assert.match(row.id, /^QC-20260508-120000-[0-9A-F]{4}$/);
    assert.equal(row.type, "INGREDIENT_RECEIVING");
    assert.equal(row.date, NOW_S);
    assert.equal(row.performed_at, NOW_S);
    assert.equal(row.created_at, NOW_S);
    assert.equal(row.performed_by, " staff-rina");
    assert.equal(row.signed_by_name, "Rina Marlina ");
    assert.deepEqual([row.items_total, row.items_passed, row.items_failed, row.overall_passed], [6, 5, 1, 0]);
    assert.equal(row.corrective_actions, "Perlu corrective action — lihat item gagal");
    assert.equal(row.signed_digital_signature, null);
    assert.equal(row.notes, null);
    assert.deepEqual(JSON.parse(row.checklist), [
      { question: "Suhu chiller saat receiving ≤4°C", passed: true, notes: "" },
      { question: "Tanggal kadaluarsa cek (FEFO)", passed: true, notes: "" },
      { question: "Kondisi visual bahan baik", passed: false, notes: "Sayur layu, diretur ke supplier" },
      { question: "Kemasan tidak rusak/bocor", passed: true, notes: "" },
      { question: "Quantity sesuai PO", passed: true, notes: "Kurang 2 kg" },
      { question: "Foto bukti diambil", passed: true, notes: "" },
    ]);

    // Its history row and the figures.
    const tr = page.locator(`tr[data-qc-id='${row.id}']`);
    await tr.waitFor();
    assert.equal(await tr.getByTestId("qc-items").innerText(), "5/6");
    assert.match(await tr.getByTestId("qc-items").getAttribute("class"), /--warning/);
    assert.match(await tr.innerText(), /6 item/);
    assert.match(await tr.innerText(), /Penerimaan Bahan/);
    assert.match(await tr.innerText(), /Gagal/);
    assert.match(await tr.innerText(), /08 Mei,? 12[.:]00/);
    assert.match(await kpiText("Gagal"), /1 ?record Perlu corrective action/);
    assert.match(await kpi(page, "Gagal").getAttribute("class"), /qc-kpi--danger/);
    await page.getByText("1 checklist · 0 lulus · 1 gagal · pass rate 0%").first().waitFor();
    assert.equal(await subtitle(), "1 checklist · 0 lulus · 1 gagal · pass rate 0%");
  });

  test("reopening after a save keeps the names and kind, with fresh items", async () => {
    await page.getByRole("button", { name: "Mulai checklist Higiene Dapur" }).click();
    await form().waitFor();
    // The card does not preselect its kind: the last one stays.
    assert.equal(await form().locator("select[name='type']").inputValue(), "INGREDIENT_RECEIVING");
    assert.equal(await form().locator("input[name='performedBy']").inputValue(), " staff-rina");
    assert.equal(await form().locator("input[name='signedByName']").inputValue(), "Rina Marlina ");
    assert.deepEqual(await pressedAll(), Array(6).fill("✓ Lulus"));
    await form().locator("textarea[name='notes']").fill("Semua aman");
    await save();
    await waitForToast(page, "Checklist tersimpan");
    await form().waitFor({ state: "detached" });
    await page.getByText("2 checklist · 1 lulus · 1 gagal · pass rate 50%").first().waitFor();
    const [clean] = await sqlSelect(page, "SELECT * FROM qc_logs WHERE overall_passed = 1");
    assert.equal(clean.notes, "Semua aman");
    assert.equal(clean.corrective_actions, null);
    assert.equal(await page.locator(`tr[data-qc-id='${clean.id}'] [data-testid='qc-items']`).innerText(), "6/6");

    // The notes too survive a reopening.
    await page.getByRole("button", { name: "Mulai Checklist", exact: true }).click();
    assert.equal(await form().locator("textarea[name='notes']").inputValue(), "Semua aman");
    await form().getByRole("button", { name: "Batal" }).click();
    await form().waitFor({ state: "detached" });
    await screenshotSet(page, "qc-daily");
  });
});

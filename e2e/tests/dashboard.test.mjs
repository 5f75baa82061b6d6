// The dashboard on the product interface: demo data at a fixed clock (Wednesday 13 May 2026,
// 10:00 WIB), figures checked against the stored rows, then a start with no records.
import { screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect } from "../lib/harness.mjs";

const AT = "2026-05-13T10:00:00+07:00";
const DAY_FROM = Date.parse("2026-05-13T00:00:00+07:00") / 1000;
const DAY_TO = Date.parse("2026-05-14T00:00:00+07:00") / 1000;
const id = (n) => new Intl.NumberFormat("id-ID").format(n);

test.describe.configure({ mode: "serial" });

const STRIP_LABELS = ".ui-strip__item .ui-strip__label";
const STRIP_VALUES = ".ui-strip__item .ui-strip__value";
const KPIS = ".dash-kpis .ui-kpi";
const TILES = ".dash-compliance__tile";

/** A figure card's second line: its sub-text, or else its progress label. */
const kpiLine = (page, i) => page.locator(KPIS).nth(i).locator(".ui-kpi__sub, .ui-kpi__plabel").first();

/** Waits until `locator` holds exactly `values.length` elements, the i-th with `values[i]` as `name`. */
async function expectAttributes(locator, name, values) {
  await expect(locator).toHaveCount(values.length);
  for (const [i, value] of values.entries()) await expect(locator.nth(i)).toHaveAttribute(name, value);
}

async function openDashboard(page, server) {
  await page.goto(`${server.origin}/`);
  await expect(page.locator(".dash .ui-strip")).toBeVisible();
}

/** Today's portions made and their target: the planned portions, or the kitchen's capacity without a plan. */
async function todaysProduction(page, capacity) {
  const [prod] = await sqlSelect(
    page,
    `SELECT COALESCE(SUM(CASE WHEN actual_portions IS NOT NULL THEN actual_portions WHEN status = 'COMPLETED' THEN planned_portions ELSE 0 END), 0) AS produced,
            COALESCE(SUM(planned_portions), 0) AS planned
       FROM production_batches WHERE scheduled_start_at >= $1 AND scheduled_start_at < $2`,
    [DAY_FROM, DAY_TO],
  );
  return { produced: prod.produced, target: prod.planned > 0 ? prod.planned : capacity };
}

/** The incident banner's text for these open serious incidents: one banner, or none without any. */
const incidentBanners = (critical, high) =>
  critical + high > 0
    ? [
        `${critical + high} insiden terbuka perlu tindak lanjut ${critical} kritis · ${high} tinggi · klik untuk Telusur Insiden + investigasi Buka`,
      ]
    : [];

/** What today's deliveries put on the page, as [locator, text]; nothing to compare without any. */
function distributionTexts(page, dist) {
  if (dist.n === 0) return [];
  const pending = Number(dist.pending ?? 0);
  return [
    [page.locator(KPIS).nth(2).locator(".ui-kpi__value"), `${dist.served} / ${dist.schools}`],
    [
      page.locator(".shell-topbar__subtitle"),
      pending > 0
        ? `Operasi rabu berjalan · ${pending} sekolah masih menunggu konfirmasi`
        : `Semua ${dist.schools} sekolah sudah dilayani — operasi selesai`,
    ],
  ];
}

/** The compliance card read at one instant: its tiles' verdicts, score, sentence and arc. */
const complianceCard = (page) =>
  page.locator(".dash-compliance").evaluate((card) => ({
    oks: [...card.querySelectorAll(".dash-compliance__tile")].map((t) => t.dataset.ok),
    score: card.querySelector(".dash-compliance__score strong")?.textContent.trim(),
    text: card.querySelector(".dash-compliance__text")?.textContent.replace(/\s+/g, " ").trim(),
    arc: Number(card.querySelector(".dash-compliance__arc")?.getAttribute("data-arc")),
  }));

test.describe("dashboard", () => {
  test.use({ appOptions: { at: AT } });

  test("demo data: greeting, banners, figures and links follow the stored records", async ({ page, server }) => {
    await openDashboard(page, server);
    const [profile] = await sqlSelect(page, "SELECT name, kepala_name, capacity FROM sppg");
    const head = profile.kepala_name.split(/\s+/).filter(Boolean).slice(0, 2).join(" ");
    await expect(page.locator(".shell-topbar__title")).toHaveText(`Selamat pagi, ${head}`);
    await expect(page.locator(".shell-crumbs span")).toHaveText(["Operasional", "Dasbor"]);

    // Demo banner with its two ways to the settings.
    await expect(page.locator("[data-banner=demo] .dash-banner__title")).toHaveText(
      `Anda masih pakai data demo (${profile.name})`,
    );
    const demoLinks = page.locator("[data-banner=demo] a");
    await expect(demoLinks).toHaveText(["Pengaturan → Backup & Data → Hapus Semua", "Pengaturan"]);
    await expectAttributes(demoLinks, "href", ["/settings", "/settings"]);
    await expect(page.locator("section.setup")).toHaveCount(0);

    // Serious incidents: HIGH or CRITICAL, neither CLOSED nor RESOLVED.
    const [inc] = await sqlSelect(
      page,
      "SELECT SUM(severity = 'CRITICAL') AS critical, SUM(severity = 'HIGH') AS high FROM incidents WHERE severity IN ('HIGH','CRITICAL') AND status NOT IN ('CLOSED','RESOLVED')",
    );
    const critical = Number(inc.critical ?? 0);
    const high = Number(inc.high ?? 0);
    const banners = incidentBanners(critical, high);
    await expect(page.locator("[data-banner=incident]")).toHaveText(banners);
    await expectAttributes(
      page.locator("[data-banner=incident]"),
      "href",
      banners.map(() => "/qc/traceability"),
    );

    // Today's production against the stored batches.
    const { produced, target } = await todaysProduction(page, profile.capacity);
    await expect(page.locator(STRIP_VALUES).first()).toHaveText(`${id(produced)}/${id(target)} porsi`);
    await expect(page.locator(STRIP_LABELS)).toHaveText([
      "Produksi",
      "Holding time",
      "Sample bank",
      "QC harian",
      "UMKM lokal",
    ]);
    await expect(page.locator(".ui-strip__date")).toHaveText("Rabu · 13 Mei 2026");

    const [dist] = await sqlSelect(
      page,
      `SELECT COUNT(*) AS n, COUNT(DISTINCT school_id) AS schools,
              COUNT(DISTINCT CASE WHEN status IN ('DELIVERED','CONFIRMED') THEN school_id END) AS served,
              SUM(status IN ('PLANNED','PREPARING','IN_TRANSIT')) AS pending
         FROM distributions WHERE scheduled_arrival >= $1 AND scheduled_arrival < $2`,
      [DAY_FROM, DAY_TO],
    );
    await expect(page.locator(`${KPIS} .ui-kpi__label`)).toHaveText([
      "Porsi Diproduksi",
      "Terdistribusi",
      "Sekolah Dilayani",
      "Biaya per Porsi",
    ]);
    await expect(page.locator(`${KPIS} .ui-kpi__value`).first()).toHaveText(`${id(produced)} / ${id(target)}`);
    for (const [locator, text] of distributionTexts(page, dist)) await expect(locator).toHaveText(text);

    // Compliance: six tiles, the score from the passing count.
    await expect(page.locator(`${TILES} .dash-compliance__label`)).toHaveText([
      "Bank sampel",
      "Holding time",
      "UMKM lokal",
      "Cashless",
      "QC harian",
      "Suhu hot box",
    ]);
    // The tiles' verdicts and the score they make are read together.
    await expect(async () => {
      const card = await complianceCard(page);
      const passing = card.oks.filter((ok) => ok === "true").length;
      const score = Math.round((passing / 6) * 100);
      expect(card.oks).toHaveLength(6);
      expect(card.score).toBe(String(score));
      expect(card.text).toMatch(new RegExp(`^Operasi memenuhi ${passing} dari 6 mandat Juknis\\. Lihat detail$`));
      expect(Math.abs(card.arc - (score / 100) * 213.6)).toBeLessThan(0.06);
    }).toPass();
    await expect(page.locator(".dash-compliance__link")).toHaveAttribute("href", "/reports");

    // Trend labels end today (Wednesday), shortcuts lead to their screens.
    await expect(page.locator(".dash-trend__labels span")).toHaveText([
      "Kam",
      "Jum",
      "Sab",
      "Min",
      "Sen",
      "Sel",
      "Rab",
    ]);
    await expect(page.locator(".dash-trend__today")).toHaveText("Rab");
    const actions = page.locator(".dash-actions__item");
    await expect(actions).toHaveText([
      "Stok Masuk",
      "Mulai Batch",
      "Distribusi",
      "Sample Bank",
      "QC Harian",
      "Laporan BGN",
    ]);
    await expectAttributes(actions, "href", [
      "/inventory",
      "/operations/production",
      "/operations/distribution",
      "/qc/sample-bank",
      "/qc/daily",
      "/reports",
    ]);
    await expect(page.locator(".dist-pipeline")).toBeVisible();
    await expect(page.locator(".feed")).toBeVisible();
    await screenshotSet(page, "dashboard");
    await page.locator(".dash-row--three").scrollIntoViewIfNeeded();
    await screenshotSet(page, "dashboard-lower");

    // A new serious incident shows in the banner once the list is read again.
    await sqlExecute(
      page,
      `INSERT INTO incidents (id, incident_number, reported_at, type, severity, description, status, report_submitted_to_bgn, created_at, updated_at)
       VALUES ('INC-E2E', 'INC-E2E', $1, 'KERACUNAN', 'CRITICAL', 'Uji dasbor', 'OPEN', 0, $1, $1)`,
      [Date.parse(AT) / 1000],
    );
    await page.reload();
    await expect(page.locator("[data-banner=incident] .dash-banner__title")).toHaveText(
      `${critical + high + 1} insiden terbuka perlu tindak lanjut`,
    );
  });

  test("no records: empty texts, dashes and the set-up checklist", async ({ page, server }) => {
    for (const table of [
      "batch_ingredient_usage",
      "distributions",
      "sample_banks",
      "incidents",
      "production_batches",
      "transactions",
      "qc_log_photos",
      "qc_logs",
      "ingredient_stocks",
      "daily_menus",
      "sppg",
    ]) {
      await sqlExecute(page, `DELETE FROM ${table}`);
    }
    // Without this the next start would seed the demo records again.
    await page.evaluate(() => localStorage.setItem("sorvel.bootstrap.seedSkip", "true"));
    await page.reload();
    await openDashboard(page, server);
    await expect(page.locator(STRIP_VALUES).first()).toHaveText("Belum ada batch");
    await expect(page.locator(".shell-topbar__title")).toHaveText("Selamat pagi");
    await expect(page.locator(".shell-topbar__subtitle")).toHaveText("Belum ada distribusi terjadwal hari ini");
    await expect(page.locator("[data-banner=demo]")).toHaveCount(0);
    await expect(page.locator("[data-banner=incident]")).toHaveCount(0);
    await expect(page.locator(STRIP_LABELS)).toHaveText([
      "Produksi",
      "Holding time",
      "Sample bank",
      "QC harian",
      "UMKM lokal",
    ]);
    await expect(page.locator(STRIP_VALUES)).toHaveText([
      "Belum ada batch",
      "Tidak ada batch aktif",
      "0 aktif",
      "Belum ada checklist",
      "Belum ada pembelian",
    ]);
    await expect(kpiLine(page, 0)).toHaveText("Belum ada batch hari ini");
    await expect(kpiLine(page, 1)).toHaveText("0 jadwal hari ini");
    await expect(kpiLine(page, 2)).toHaveText("Belum ada distribusi");
    await expect(page.locator(KPIS).nth(3).locator(".ui-kpi__value")).toHaveText("—");
    await expect(kpiLine(page, 3)).toHaveText("Belum ada batch selesai");
    await expect(page.locator(`${TILES} .dash-compliance__label`)).toHaveText([
      "Bank sampel",
      "Holding time",
      "UMKM lokal",
      "Cashless",
      "QC harian",
      "Suhu hot box",
    ]);
    await expect(page.locator(`${TILES} .dash-compliance__value`)).toHaveText(["—", "0", "—", "—", "0/7", "—"]);
    await expectAttributes(page.locator(TILES), "data-ok", ["true", "true", "true", "true", "false", "true"]);
    await expect(page.locator(".dash-compliance__score strong")).toHaveText("83");
    await expect(page.locator(".dash-compliance .ui-pill")).toHaveText("Perlu Perbaikan");
    await expect(page.locator(".dash-menu__empty-title")).toHaveText("Belum ada menu hari ini");
    await expect(page.locator(".dash-menu--empty a")).toHaveAttribute("href", "/operations/menu-planning");
    await expect(page.locator(".dash-trend__empty")).toHaveText("Belum ada data");
    await expect(page.locator(".dash-trend__change")).toHaveText("0.0%");
    await expect(page.locator("section.setup")).toBeVisible();
    await screenshotSet(page, "dashboard-empty");
    await page.locator(".dash-row--three").scrollIntoViewIfNeeded();
    await screenshotSet(page, "dashboard-empty-lower");
  });
});

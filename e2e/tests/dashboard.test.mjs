// The dashboard on the product interface: demo data at a fixed clock (Wednesday 13 May 2026,
// 10:00 WIB), figures checked against the stored rows, then a start with no records.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, openApp } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect } from "../lib/harness.mjs";

const AT = "2026-05-13T10:00:00+07:00";
const DAY_FROM = Date.parse("2026-05-13T00:00:00+07:00") / 1000;
const DAY_TO = Date.parse("2026-05-14T00:00:00+07:00") / 1000;
const id = (n) => new Intl.NumberFormat("id-ID").format(n);

const text = (page, selector) => page.$eval(selector, (el) => el.textContent.replace(/\s+/g, " ").trim());
const strip = (page) =>
  page.$$eval(".ui-strip__item", (items) =>
    items.map((i) => [
      i.querySelector(".ui-strip__label").textContent,
      i.querySelector(".ui-strip__value").textContent,
    ]),
  );
const kpis = (page) =>
  page.$$eval(".dash-kpis .ui-kpi", (cards) =>
    cards.map((c) => ({
      label: c.querySelector(".ui-kpi__label").textContent,
      value: c.querySelector(".ui-kpi__value").textContent,
      line: (c.querySelector(".ui-kpi__sub") ?? c.querySelector(".ui-kpi__plabel"))?.textContent ?? null,
    })),
  );
const tiles = (page) =>
  page.$$eval(".dash-compliance__tile", (ts) =>
    ts.map((t) => [
      t.querySelector(".dash-compliance__label").textContent,
      t.querySelector(".dash-compliance__value").textContent,
      t.dataset.ok,
    ]),
  );

async function openDashboard(page, server) {
  await page.goto(`${server.origin}/`);
  await page.waitForSelector(".dash .ui-strip");
}

describe("dashboard", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp({ at: AT }));
  });

  after(() => closeApp({ server, browser }));

  test("demo data: greeting, banners, figures and links follow the stored records", async () => {
    await openDashboard(page, server);
    const [profile] = await sqlSelect(page, "SELECT name, kepala_name, capacity FROM sppg");
    const head = profile.kepala_name.split(/\s+/).filter(Boolean).slice(0, 2).join(" ");
    await page.waitForFunction(
      (t) => document.querySelector(".shell-topbar__title")?.textContent === t,
      `Selamat pagi, ${head}`,
    );
    assert.deepEqual(await page.$$eval(".shell-crumbs span", (s) => s.map((x) => x.textContent)), [
      "Operasional",
      "Dasbor",
    ]);

    // Demo banner with its two ways to the settings.
    assert.equal(
      await text(page, "[data-banner=demo] .dash-banner__title"),
      `Anda masih pakai data demo (${profile.name})`,
    );
    assert.deepEqual(
      await page.$$eval("[data-banner=demo] a", (as) => as.map((a) => [a.textContent, a.getAttribute("href")])),
      [
        ["Pengaturan → Backup & Data → Hapus Semua", "/settings"],
        ["Pengaturan", "/settings"],
      ],
    );
    assert.equal(await page.$("section.setup"), null);

    // Serious incidents: HIGH or CRITICAL, neither CLOSED nor RESOLVED.
    const [inc] = await sqlSelect(
      page,
      "SELECT SUM(severity = 'CRITICAL') AS critical, SUM(severity = 'HIGH') AS high FROM incidents WHERE severity IN ('HIGH','CRITICAL') AND status NOT IN ('CLOSED','RESOLVED')",
    );
    const critical = Number(inc.critical ?? 0);
    const high = Number(inc.high ?? 0);
    if (critical + high > 0) {
      assert.equal(await page.getAttribute("[data-banner=incident]", "href"), "/qc/traceability");
      assert.equal(
        await text(page, "[data-banner=incident]"),
        `${critical + high} insiden terbuka perlu tindak lanjut ${critical} kritis · ${high} tinggi · klik untuk Telusur Insiden + investigasi Buka`,
      );
    } else {
      assert.equal(await page.$("[data-banner=incident]"), null);
    }

    // Today's production against the stored batches.
    const [prod] = await sqlSelect(
      page,
      `SELECT COALESCE(SUM(CASE WHEN actual_portions IS NOT NULL THEN actual_portions WHEN status = 'COMPLETED' THEN planned_portions ELSE 0 END), 0) AS produced,
              COALESCE(SUM(planned_portions), 0) AS planned
         FROM production_batches WHERE scheduled_start_at >= $1 AND scheduled_start_at < $2`,
      [DAY_FROM, DAY_TO],
    );
    const target = prod.planned > 0 ? prod.planned : profile.capacity;
    await page.waitForFunction(
      (v) => document.querySelector(".ui-strip__item .ui-strip__value")?.textContent === v,
      `${id(prod.produced)}/${id(target)} porsi`,
    );
    const items = await strip(page);
    assert.deepEqual(
      items.map((i) => i[0]),
      ["Produksi", "Holding time", "Sample bank", "QC harian", "UMKM lokal"],
    );
    assert.equal(await text(page, ".ui-strip__date"), "Rabu · 13 Mei 2026");

    const [dist] = await sqlSelect(
      page,
      `SELECT COUNT(*) AS n, COUNT(DISTINCT school_id) AS schools,
              COUNT(DISTINCT CASE WHEN status IN ('DELIVERED','CONFIRMED') THEN school_id END) AS served,
              SUM(status IN ('PLANNED','PREPARING','IN_TRANSIT')) AS pending
         FROM distributions WHERE scheduled_arrival >= $1 AND scheduled_arrival < $2`,
      [DAY_FROM, DAY_TO],
    );
    const figures = await kpis(page);
    assert.deepEqual(
      figures.map((f) => f.label),
      ["Porsi Diproduksi", "Terdistribusi", "Sekolah Dilayani", "Biaya per Porsi"],
    );
    assert.equal(figures[0].value, `${id(prod.produced)} / ${id(target)}`);
    if (dist.n > 0) {
      assert.equal(figures[2].value, `${dist.served} / ${dist.schools}`);
      const pending = Number(dist.pending ?? 0);
      assert.equal(
        await text(page, ".shell-topbar__subtitle"),
        pending > 0
          ? `Operasi rabu berjalan · ${pending} sekolah masih menunggu konfirmasi`
          : `Semua ${dist.schools} sekolah sudah dilayani — operasi selesai`,
      );
    }

    // Compliance: six tiles, the score from the passing count.
    const t = await tiles(page);
    assert.deepEqual(
      t.map((x) => x[0]),
      ["Bank sampel", "Holding time", "UMKM lokal", "Cashless", "QC harian", "Suhu hot box"],
    );
    const passing = t.filter((x) => x[2] === "true").length;
    const score = Math.round((passing / 6) * 100);
    assert.equal(await text(page, ".dash-compliance__score strong"), String(score));
    assert.match(
      await text(page, ".dash-compliance__text"),
      new RegExp(`^Operasi memenuhi ${passing} dari 6 mandat Juknis\\. Lihat detail$`),
    );
    assert.equal(await page.getAttribute(".dash-compliance__link", "href"), "/reports");
    const arc = Number(await page.getAttribute(".dash-compliance__arc", "data-arc"));
    assert.ok(Math.abs(arc - (score / 100) * 213.6) < 0.06, String(arc));

    // Trend labels end today (Wednesday), shortcuts lead to their screens.
    assert.deepEqual(await page.$$eval(".dash-trend__labels span", (s) => s.map((x) => x.textContent)), [
      "Kam",
      "Jum",
      "Sab",
      "Min",
      "Sen",
      "Sel",
      "Rab",
    ]);
    assert.equal(await text(page, ".dash-trend__today"), "Rab");
    assert.deepEqual(
      await page.$$eval(".dash-actions__item", (as) => as.map((a) => [a.textContent, a.getAttribute("href")])),
      [
        ["Stok Masuk", "/inventory"],
        ["Mulai Batch", "/operations/production"],
        ["Distribusi", "/operations/distribution"],
        ["Sample Bank", "/qc/sample-bank"],
        ["QC Harian", "/qc/daily"],
        ["Laporan BGN", "/reports"],
      ],
    );
    await page.waitForSelector(".dist-pipeline");
    await page.waitForSelector(".feed");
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
    await page.waitForFunction(
      (n) =>
        document.querySelector("[data-banner=incident] .dash-banner__title")?.textContent ===
        `${n} insiden terbuka perlu tindak lanjut`,
      critical + high + 1,
    );
  });

  test("no records: empty texts, dashes and the set-up checklist", async () => {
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
    await page.waitForFunction(
      () => document.querySelector(".ui-strip__item .ui-strip__value")?.textContent === "Belum ada batch",
    );
    assert.equal(await text(page, ".shell-topbar__title"), "Selamat pagi");
    assert.equal(await text(page, ".shell-topbar__subtitle"), "Belum ada distribusi terjadwal hari ini");
    assert.equal(await page.$("[data-banner=demo]"), null);
    assert.equal(await page.$("[data-banner=incident]"), null);
    assert.deepEqual(await strip(page), [
      ["Produksi", "Belum ada batch"],
      ["Holding time", "Tidak ada batch aktif"],
      ["Sample bank", "0 aktif"],
      ["QC harian", "Belum ada checklist"],
      ["UMKM lokal", "Belum ada pembelian"],
    ]);
    const figures = await kpis(page);
    assert.equal(figures[0].line, "Belum ada batch hari ini");
    assert.equal(figures[1].line, "0 jadwal hari ini");
    assert.equal(figures[2].line, "Belum ada distribusi");
    assert.deepEqual([figures[3].value, figures[3].line], ["—", "Belum ada batch selesai"]);
    assert.deepEqual(await tiles(page), [
      ["Bank sampel", "—", "true"],
      ["Holding time", "0", "true"],
      ["UMKM lokal", "—", "true"],
      ["Cashless", "—", "true"],
      ["QC harian", "0/7", "false"],
      ["Suhu hot box", "—", "true"],
    ]);
    assert.equal(await text(page, ".dash-compliance__score strong"), "83");
    assert.equal(await text(page, ".dash-compliance .ui-pill"), "Perlu Perbaikan");
    assert.equal(await text(page, ".dash-menu__empty-title"), "Belum ada menu hari ini");
    assert.equal(await page.getAttribute(".dash-menu--empty a", "href"), "/operations/menu-planning");
    assert.equal(await text(page, ".dash-trend__empty"), "Belum ada data");
    assert.equal(await text(page, ".dash-trend__change"), "0.0%");
    await page.waitForSelector("section.setup");
    await screenshotSet(page, "dashboard-empty");
    await page.locator(".dash-row--three").scrollIntoViewIfNeeded();
    await screenshotSet(page, "dashboard-empty-lower");
  });
});

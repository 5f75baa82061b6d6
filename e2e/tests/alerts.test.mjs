// The bell and the notification centre on the demo data with the pinned clock: the badge and
// its changes after record edits, the centre's chips and read marks across a reload, and a
// rule switched off that hides its kind from the centre but not from the bell.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, openApp } from "../lib/app.mjs";
import { FIXED_NOW, screenshotSet } from "../lib/browser.mjs";
import { sqlExecute } from "../lib/harness.mjs";

const NOW_S = Date.parse(FIXED_NOW) / 1000;

describe("alerts", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp());
  });

  after(() => closeApp({ server, browser }));

  const bell = () => page.locator("a.shell-bell");
  async function bellState() {
    const badge = bell().locator(".shell-bell__badge");
    return {
      name: await bell().getAttribute("aria-label"),
      title: await bell().getAttribute("title"),
      badge: (await badge.count()) ? await badge.innerText() : null,
      critical: (await badge.count()) ? (await badge.getAttribute("class")).includes("critical") : null,
    };
  }
  async function waitBell(name) {
    await page.waitForFunction((n) => document.querySelector("a.shell-bell")?.getAttribute("aria-label") === n, name);
  }

  async function openCentre() {
    await page.goto(`${server.origin}/notifications`);
    await page.waitForSelector(".notif-card, .notif-empty");
  }
  const cardIds = () => page.$$eval(".notif-card", (els) => els.map((e) => e.dataset.notifId));
  const subtitle = () => page.locator(".shell-topbar__subtitle").innerText();

  test("the bell counts the demo lots, then a holding batch and a cold delivery after edits", async () => {
    // A screen without top-bar actions of its own shows the bell.
    await page.goto(`${server.origin}/changelog`);
    await waitBell("Notifikasi · 2 perlu perhatian");
    assert.deepEqual(await bellState(), {
      name: "Notifikasi · 2 perlu perhatian",
      title: "2 notifikasi perlu perhatian (0 kritis · 2 tinggi)",
      badge: "2",
      critical: false,
    });

    // 10 minutes left on the holding batch, and a delivery of today that arrived at 55 °C.
    await sqlExecute(page, "UPDATE production_batches SET holding_time_deadline = $1 WHERE id = 'BTC-20260508-001'", [
      NOW_S + 600,
    ]);
    await sqlExecute(
      page,
      "UPDATE distributions SET temperature_at_arrival = 55, status = 'CONFIRMED' WHERE id = 'DST-20260508-001'",
    );
    await page.reload();
    await waitBell("Notifikasi · 4 perlu perhatian");
    assert.deepEqual(await bellState(), {
      name: "Notifikasi · 4 perlu perhatian",
      title: "4 notifikasi perlu perhatian (2 kritis · 2 tinggi)",
      badge: "4",
      critical: true,
    });

    // 30 minutes away counts in the centre only.
    await sqlExecute(page, "UPDATE production_batches SET holding_time_deadline = $1 WHERE id = 'BTC-20260508-001'", [
      NOW_S + 1800,
    ]);
    await page.reload();
    await waitBell("Notifikasi · 3 perlu perhatian");
  });

  test("the centre lists by level, filters by chip and keeps read marks across a reload", async () => {
    await openCentre();
    const ids = await cardIds();
    // Kritis first; within tinggi newest first: the lots (dated by their expiry, two days
    // ahead) before the batch (dated by its holding start, an hour ago).
    assert.equal(ids[0], "temp-DST-20260508-001");
    assert.deepEqual(ids.slice(1, 3).sort(), ["exp-STK-002", "exp-STK-004"]);
    assert.equal(ids[3], "holding-BTC-20260508-001");
    assert.equal(await subtitle(), "4 belum dibaca · 4 perlu tindakan · 4 aktif");
    const holding = page.locator("[data-notif-id='holding-BTC-20260508-001']");
    assert.match(
      await holding.innerText(),
      /TINGGI[\s\S]*Batch BATCH-20260508-001 mendekati holding deadline[\s\S]*Tersisa 30 menit sebelum holding 4 jam habis/,
    );
    assert.match(
      await page.locator("[data-notif-id='temp-DST-20260508-001']").innerText(),
      /Suhu hot box 55\.0°C · DIST-20260508-001/,
    );
    await screenshotSet(page, "alerts-centre");

    await page.getByRole("button", { name: "Kritis · 1" }).click();
    assert.deepEqual(await cardIds(), ["temp-DST-20260508-001"]);
    await page.getByRole("button", { name: "Tandai semua dibaca" }).click();
    await page.getByRole("button", { name: "Semua · 4" }).click();
    assert.equal(await page.locator(".notif-card.is-unread").count(), 0);
    assert.equal(await subtitle(), "0 belum dibaca · 4 perlu tindakan · 4 aktif");

    await page.reload();
    await page.waitForSelector(".notif-card");
    assert.equal(await subtitle(), "0 belum dibaca · 4 perlu tindakan · 4 aktif");
    assert.equal(await page.getByRole("button", { name: "Tandai semua dibaca" }).isDisabled(), true);
    const stored = JSON.parse(await page.evaluate(() => localStorage.getItem("sorvel.notifications.read")));
    assert.deepEqual([...stored].sort(), [...ids].sort());

    // An unreadable read set counts as empty; following a link marks that alert read.
    await page.evaluate(() => localStorage.setItem("sorvel.notifications.read", '{"x":1}'));
    await page.reload();
    await page.waitForSelector(".notif-card");
    assert.equal(await subtitle(), "4 belum dibaca · 4 perlu tindakan · 4 aktif");
    await page.locator("[data-notif-id='exp-STK-002']").getByRole("link", { name: "Lihat di Inventori" }).click();
    await page.waitForURL(`${server.origin}/inventory`);
    assert.deepEqual(JSON.parse(await page.evaluate(() => localStorage.getItem("sorvel.notifications.read"))), [
      "exp-STK-002",
    ]);
  });

  test("a rule with every switch off hides its alerts from the centre, not from the bell", async () => {
    await openCentre();
    const channels = () => page.$$eval("[data-channel]", (els) => els.map((e) => e.innerText.replace(/\s+/g, " ")));
    assert.deepEqual(await channels(), ["Email 0/0 aturan", "Push 0/0 aturan", "SMS 0/0 aturan"]);

    await page.evaluate(() =>
      localStorage.setItem(
        "sorvel.settings.notifications",
        JSON.stringify([
          { key: "temp_drop", name: "Suhu", sev: "kritis", email: false, push: false, sms: false },
          { key: "stock_expiring", name: "Exp", sev: "tinggi", email: false, push: true, sms: false },
        ]),
      ),
    );
    await page.reload();
    await page.waitForSelector(".notif-card");
    const ids = await cardIds();
    assert.ok(!ids.includes("temp-DST-20260508-001"));
    assert.ok(ids.includes("exp-STK-002"));
    assert.deepEqual(await channels(), ["Email 0/2 aturan", "Push 1/2 aturan", "SMS 0/2 aturan"]);
    await page.goto(`${server.origin}/changelog`);
    await waitBell("Notifikasi · 3 perlu perhatian");
    assert.equal((await bellState()).critical, true);
  });

  test("an empty centre says all is within bounds", async () => {
    await sqlExecute(page, "UPDATE production_batches SET status = 'COMPLETED'");
    await sqlExecute(page, "UPDATE distributions SET status = 'PLANNED'");
    await sqlExecute(page, "UPDATE ingredient_stocks SET status = 'DEPLETED'");
    await sqlExecute(page, "UPDATE sample_banks SET status = 'TESTED'");
    await openCentre();
    assert.match(
      await page.locator(".notif-empty").innerText(),
      /Tidak ada notifikasi aktif[\s\S]*Semua mandat compliance dalam batas/,
    );
    assert.equal(await subtitle(), "Semua sistem dalam batas — tidak ada notifikasi aktif");
    await screenshotSet(page, "alerts-centre-empty");
  });
});

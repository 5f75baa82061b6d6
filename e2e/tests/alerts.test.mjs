// The bell and the notification centre on the demo data with the pinned clock: the badge and
// its changes after record edits, the centre's chips and read marks across a reload, and a
// rule switched off that hides its kind from the centre but not from the bell.
import { FIXED_NOW, screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute } from "../lib/harness.mjs";

const NOW_S = Date.parse(FIXED_NOW) / 1000;

test.describe.configure({ mode: "serial" });

test.describe("alerts", () => {
  const bell = (page) => page.locator("a.shell-bell");
  const badge = (page) => bell(page).locator(".shell-bell__badge");
  /** The bell's name, its title and its badge: the count, red when one of them is critical. */
  async function expectBell(page, { name, title, count, critical }) {
    await expect(bell(page)).toHaveAttribute("aria-label", name);
    await expect(bell(page)).toHaveAttribute("title", title);
    await expect(badge(page)).toHaveText(count);
    if (critical) await expect(badge(page)).toHaveClass(/critical/);
    else await expect(badge(page)).not.toHaveClass(/critical/);
  }

  async function openCentre(page, server) {
    await page.goto(`${server.origin}/notifications`);
    await expect(page.locator(".notif-card, .ui-empty").first()).toBeVisible();
  }
  const cards = (page) => page.locator(".notif-card");
  const card = (page, id) => page.locator(`.notif-card[data-notif-id='${id}']`);
  const subtitle = (page) => page.locator(".shell-topbar__subtitle");
  const readMarks = (page) => page.evaluate(() => JSON.parse(localStorage.getItem("sorvel.notifications.read")));
  const channels = (page) => page.locator("[data-channel]");

  test("the bell counts the demo lots, then a holding batch and a cold delivery after edits", async ({
    page,
    server,
  }) => {
    // A screen without top-bar actions of its own shows the bell.
    await page.goto(`${server.origin}/changelog`);
    await expectBell(page, {
      name: "Notifikasi · 2 perlu perhatian",
      title: "2 notifikasi perlu perhatian (0 kritis · 2 tinggi)",
      count: "2",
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
    await expectBell(page, {
      name: "Notifikasi · 4 perlu perhatian",
      title: "4 notifikasi perlu perhatian (2 kritis · 2 tinggi)",
      count: "4",
      critical: true,
    });

    // 30 minutes away counts in the centre only.
    await sqlExecute(page, "UPDATE production_batches SET holding_time_deadline = $1 WHERE id = 'BTC-20260508-001'", [
      NOW_S + 1800,
    ]);
    await page.reload();
    await expect(bell(page)).toHaveAttribute("aria-label", "Notifikasi · 3 perlu perhatian");
  });

  test("the centre lists by level, filters by chip and keeps read marks across a reload", async ({ page, server }) => {
    await openCentre(page, server);
    // Kritis first; within tinggi newest first: the lots (dated by their expiry, two days
    // ahead) before the batch (dated by its holding start, an hour ago).
    let ids;
    await expect(async () => {
      ids = await cards(page).evaluateAll((els) => els.map((e) => e.dataset.notifId));
      expect(ids[0]).toBe("temp-DST-20260508-001");
      expect(ids.slice(1, 3).sort()).toEqual(["exp-STK-002", "exp-STK-004"]);
      expect(ids[3]).toBe("holding-BTC-20260508-001");
    }).toPass();
    await expect(subtitle(page)).toHaveText("4 belum dibaca · 4 perlu tindakan · 4 aktif");
    await expect(card(page, "holding-BTC-20260508-001")).toHaveText(
      /TINGGI[\s\S]*Batch BATCH-20260508-001 mendekati holding deadline[\s\S]*Tersisa 30 menit sebelum holding 4 jam habis/,
    );
    await expect(card(page, "temp-DST-20260508-001")).toHaveText(/Suhu hot box 55\.0°C · DIST-20260508-001/);
    await screenshotSet(page, "alerts-centre");

    await page.getByRole("button", { name: "Kritis · 1" }).click();
    await expect(cards(page)).toHaveCount(1);
    await expect(cards(page)).toHaveAttribute("data-notif-id", "temp-DST-20260508-001");
    await page.getByRole("button", { name: "Tandai semua dibaca" }).click();
    await page.getByRole("button", { name: "Semua · 4" }).click();
    await expect(page.locator(".notif-card.is-unread")).toHaveCount(0);
    await expect(subtitle(page)).toHaveText("0 belum dibaca · 4 perlu tindakan · 4 aktif");

    await page.reload();
    await expect(cards(page).first()).toBeVisible();
    await expect(subtitle(page)).toHaveText("0 belum dibaca · 4 perlu tindakan · 4 aktif");
    await expect(page.getByRole("button", { name: "Tandai semua dibaca" })).toBeDisabled();
    await expect.poll(async () => [...(await readMarks(page))].sort()).toEqual([...ids].sort());

    // An unreadable read set counts as empty; following a link marks that alert read.
    await page.evaluate(() => localStorage.setItem("sorvel.notifications.read", '{"x":1}'));
    await page.reload();
    await expect(cards(page).first()).toBeVisible();
    await expect(subtitle(page)).toHaveText("4 belum dibaca · 4 perlu tindakan · 4 aktif");
    await card(page, "exp-STK-002").getByRole("link", { name: "Lihat di Inventori" }).click();
    await expect(page).toHaveURL(`${server.origin}/inventory`);
    await expect.poll(() => readMarks(page)).toEqual(["exp-STK-002"]);
  });

  test("a rule with every switch off hides its alerts from the centre, not from the bell", async ({ page, server }) => {
    await openCentre(page, server);
    // The drawn text, its blanks made one.
    await expect(channels(page)).toHaveText(["Email 0/0 aturan", "Push 0/0 aturan", "SMS 0/0 aturan"], {
      useInnerText: true,
    });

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
    await expect(cards(page).first()).toBeVisible();
    await expect(card(page, "exp-STK-002")).toHaveCount(1);
    await expect(card(page, "temp-DST-20260508-001")).toHaveCount(0);
    await expect(channels(page)).toHaveText(["Email 0/2 aturan", "Push 1/2 aturan", "SMS 0/2 aturan"], {
      useInnerText: true,
    });
    await page.goto(`${server.origin}/changelog`);
    await expect(bell(page)).toHaveAttribute("aria-label", "Notifikasi · 3 perlu perhatian");
    await expect(badge(page)).toHaveClass(/critical/);
  });

  test("an empty centre says all is within bounds", async ({ page, server }) => {
    await sqlExecute(page, "UPDATE production_batches SET status = 'COMPLETED'");
    await sqlExecute(page, "UPDATE distributions SET status = 'PLANNED'");
    await sqlExecute(page, "UPDATE ingredient_stocks SET status = 'DEPLETED'");
    await sqlExecute(page, "UPDATE sample_banks SET status = 'TESTED'");
    await openCentre(page, server);
    await expect(page.locator("main .ui-empty")).toHaveText(
      /Tidak ada notifikasi aktif[\s\S]*Semua mandat compliance dalam batas/,
    );
    await expect(subtitle(page)).toHaveText("Semua sistem dalam batas — tidak ada notifikasi aktif");
    await screenshotSet(page, "alerts-centre-empty");
  });
});

// The list tables in the program's own window (WebKitGTK, driven through WebKitWebDriver) at
// 1024 × 768: what the X display shows (not the engine's own snapshot, which draws the page
// afresh) holds each list's header and sideways bar at the top and at the end, on a year's rows
// and on a list shorter than the view. Light and dark screenshots of every list, top and end,
// go to e2e/out/window/, and so do those of every other list on the demo's rows, whose table box
// must end in the view at first sight.
import path from "node:path";
import { expect, test } from "../lib/window-fixtures.mjs";
import { boxOnScreenProblems, listGeometry, placeList, tableView } from "../lib/window-geometry.mjs";
import { listNamed, LISTS, openList, seedYear, setTheme, sql } from "../lib/window-lists.mjs";
import { captureScreen, colourCount, crop, differingShare, savePng, thumbRun, windowOutDir } from "../lib/window.mjs";

/**
 * What the X display shows of the list's header and sideways bar where the page places them:
 * `{ problems, bands, screen }`. At the top the header band holds more than a blank and the bar
 * holds its thumb, as long as the view's share of the table and at its start; with `reference`
 * (the top's bands) both bands must also be those of the top.
 */
async function painting({ driver, display }, list, reference) {
  const g = await listGeometry(driver, list.rows);
  if (!g) return { problems: ["the list's table is not drawn"] };
  const problems = [];
  if (!g.header) problems.push("the header is not in view");
  if (!g.bar) problems.push("the table has no sideways scroll bar that takes room");
  else if (g.bar.band?.height !== g.bar.height) problems.push("the sideways bar is not wholly in view");
  else if (g.bar.scrollLeft !== 0) problems.push(`the table is scrolled sideways by ${g.bar.scrollLeft} px`);
  const screen = await captureScreen(display);
  if (problems.length > 0) return { problems, screen };
  const header = crop(screen, g.header);
  const bar = crop(screen, g.bar.band);
  const thumb = thumbRun(bar);
  const expected = Math.round((bar.width * g.bar.clientWidth) / g.bar.scrollWidth);
  if (colourCount(header) <= 8) problems.push(`the header band (${JSON.stringify(g.header)}) is blank`);
  if (thumb.length < expected * 0.6 || thumb.length > expected * 1.4 + 4 || thumb.start > 8) {
    problems.push(
      `the bar (${JSON.stringify(g.bar.band)}) shows no thumb of about ${expected} px at its start ` +
        `(longest run ${thumb.length} px at ${thumb.start})`,
    );
  }
  if (reference) {
    const headerShare = differingShare(header, reference.header);
    if (headerShare > 0.01) {
      problems.push(`the header band differs from the top's in ${Math.round(headerShare * 100)}% of its pixels`);
    }
    const barShare = differingShare(bar, reference.bar);
    if (barShare > 0.01)
      problems.push(`the bar band differs from the top's in ${Math.round(barShare * 100)}% of its pixels`);
  }
  return { problems, bands: { header, bar }, screen };
}

/** Saves `<list>-<where>-light.png` (the screen that was checked) and `-dark.png` (taken now). */
async function saveShots({ driver, display }, list, where, screen) {
  await savePng(screen ?? (await captureScreen(display)), path.join(windowOutDir, `${list.name}-${where}-light.png`));
  await setTheme(driver, "dark");
  await savePng(await captureScreen(display), path.join(windowOutDir, `${list.name}-${where}-dark.png`));
  await setTheme(driver, "light");
}

/** The test that the list's header and sideways bar are painted at the top and at the end. */
function paintedTest(list) {
  test(`${list.name}: the header and the sideways bar are painted at the top and at the end`, async ({ win }) => {
    await openList(win.driver, list);
    // Both places are checked and shot even when the first shows a fault.
    let reference;
    for (const where of ["top", "end"]) {
      await placeList(win.driver, list.rows, where);
      let seen;
      await expect.soft
        .poll(async () => (seen = await painting(win, list, reference)).problems, { message: `at the ${where}` })
        .toEqual([]);
      await saveShots(win, list, where, seen.screen);
      reference ??= seen.bands;
    }
  });
}

test.describe("lists in the window at 1024 × 768 with a year's rows", () => {
  test.use({ windowOptions: { setup: ({ driver }) => seedYear(driver) } });

  for (const list of LISTS) paintedTest(list);
});

// A list shorter than the view: its box ends on the screen, and its bar with it.
test.describe("a short list in the window at 1024 × 768: the demo's samples", () => {
  paintedTest({ ...listNamed["sample-bank"], name: "sample-bank-demo" });
});

// Every other list on the demo's rows: its table box's bottom edge and sideways bar in the view at
// first sight, its header painted at the top, then shot light and dark.
const OTHER_LISTS = [
  { name: "suppliers", address: "/partners/suppliers", rows: "main tr[data-supplier-id]" },
  { name: "schools", address: "/partners/schools", rows: "main tr[data-school-id]" },
  { name: "staff", address: "/partners/staff", rows: "main tr[data-staff-id]" },
  { name: "attendance", address: "/partners/attendance", rows: "main tr[data-staff-id]" },
  { name: "recipes", address: "/operations/recipes", rows: "main tr[data-id]" },
  { name: "production", address: "/operations/production", rows: "main tr[data-batch-id]" },
  { name: "audit", address: "/audit", rows: "main tr[data-audit-id]" },
  { name: "finance", address: "/finance", rows: "main tr[data-txn-id]" },
  { name: "budget", address: "/finance/budget", rows: "main tr[data-category]" },
];

test.describe("every other list in the window at 1024 × 768", () => {
  // The demo writes no audit rows; a day of changes stands in.
  test.use({
    windowOptions: {
      setup: ({ driver }) =>
        sql(
          driver,
          "execute",
          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 23) " +
            "INSERT INTO audit_logs (id, timestamp, action, entity_type, entity_id, user_agent, notes, synced_at, sync_attempts, last_sync_error) " +
            "SELECT printf('AUDIT-DAY-%02d', i), strftime('%s', 'now') - i * 3600, 'UPDATE', 'recipe', 'R-001', 'E2E-UA', " +
            "'Catatan perubahan resep', NULL, 0, NULL FROM n",
        ),
    },
  });

  for (const list of OTHER_LISTS) {
    test(`${list.name}: the box ends in the view at first sight, the header is painted; light and dark screenshots`, async ({
      win,
    }) => {
      await openList(win.driver, list);
      await expect
        .configure({ soft: true })
        .poll(async () => boxOnScreenProblems(await tableView(win.driver, list.rows)), { message: "at first sight" })
        .toEqual([]);
      await placeList(win.driver, list.rows, "top");
      let screen;
      await expect
        .poll(async () => {
          const g = await listGeometry(win.driver, list.rows);
          if (!g?.header) return "the header is not in view";
          screen = await captureScreen(win.display);
          return colourCount(crop(screen, g.header)) > 8 ? "painted" : "blank";
        })
        .toBe("painted");
      await saveShots(win, list, "top", screen);
    });
  }
});

#!/usr/bin/env node
// The three menu screens over three years of menus (1,560 menus over 60 recipes, each recipe
// with an 800 px JPEG cover and eight items), in Chromium on the loopback test server with the
// product interface: time from the sidebar click to the calendar drawn, to the lab drawn, and
// to the "14 Hari Ke Depan" list computed; then the same data without covers (3 runs each,
// each from a fresh page so no screen reads another's cache). The reads behind the screens are
// timed on their own as well, so a missed goal shows which read costs the time.
// Build first: npm run build (the test server of build/host or SORVEL_TESTSERVER serves dist/).
import { resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { fixClock, launchBrowser } from "../e2e/lib/browser.mjs";
import { sqlExecute, sqlSelect } from "../e2e/lib/harness.mjs";
import { startServer } from "../e2e/lib/server.mjs";

const ROOT = resolve(fileURLToPath(import.meta.url), "../..");
process.env.SORVEL_E2E_DIST ??= resolve(ROOT, "dist");
const NOW = "2026-05-13T10:00:00+07:00";
const RUNS = 3;
const RECIPES = 60;
const MENUS = 1560;
const GOAL_MS = 1000;

const server = await startServer();
const browser = await launchBrowser();
try {
  await fixClock(browser.context, NOW);
  const page = await browser.context.newPage();
  await page.goto(server.url);
  await page.waitForSelector("nav[aria-label='Menu'] a", { state: "attached", timeout: 30000 });
  const coverBytes = await seed(page);

  const results = {};
  for (const phase of ["covers", "plain"]) {
    if (phase === "plain") await sqlExecute(page, "UPDATE recipes SET image_url = NULL");
    results[phase] = { calendar: [], lab: [], shopping: [], reads: await reads(page) };
    for (let i = 0; i < RUNS; i++) {
      results[phase].calendar.push(
        await timeScreen(page, "menu", () => page.waitForSelector(".menu-tile", { timeout: 60000 })),
      );
      results[phase].lab.push(
        await timeScreen(page, "nutrition", () => page.waitForSelector(".lab-bars__col", { timeout: 60000 })),
      );
      results[phase].shopping.push(
        await timeScreen(page, "shopping", async () => {
          await page.locator("[data-chip='next-14d']").click();
          await page.waitForSelector("tr[data-ingredient-id]", { timeout: 60000 });
        }),
      );
    }
  }

  const ms = (list) => list.map((v) => `${v.toFixed(0)}`).join(", ");
  console.log(
    `Menus: ${MENUS} menus over ${RECIPES} recipes, 3 years (Chromium, loopback test server); cover ${(coverBytes / 1024).toFixed(0)} KiB as data address`,
  );
  const missed = [];
  for (const [phase, r] of Object.entries(results)) {
    console.log(`  ${phase === "covers" ? "with covers" : "without covers"}:`);
    console.log(`    click to the calendar drawn:          ${ms(r.calendar)} ms`);
    console.log(`    click to the lab drawn:               ${ms(r.lab)} ms`);
    console.log(`    click to "14 Hari Ke Depan" computed: ${ms(r.shopping)} ms`);
    const x = r.reads;
    console.log(
      `    reads: menus ${x.menusMs.toFixed(0)} ms (${kib(x.menusBytes)}); their ${RECIPES} recipes in one read ` +
        `${x.recipesMs.toFixed(0)} ms (${kib(x.recipesBytes)}), without the cover column ${x.recipesBareMs.toFixed(0)} ms (${kib(x.recipesBareBytes)}); ` +
        `one recipe with items ${x.oneRecipeMs.toFixed(1)} ms`,
    );
    for (const [name, list] of [
      ["calendar", r.calendar],
      ["lab", r.lab],
      ["shopping list", r.shopping],
    ]) {
      if (Math.min(...list) > GOAL_MS) missed.push(`${name} (${phase})`);
    }
  }
  console.log(`  goal: each within ${GOAL_MS} ms`);
  if (missed.length) {
    console.log(`  missed: ${missed.join(", ")}; the recipe read with covers is the join's cost (see reads above)`);
  }
} finally {
  await browser.close();
  await server.stop();
}

function kib(bytes) {
  return bytes > 1024 * 1024 ? `${(bytes / 1024 / 1024).toFixed(1)} MiB` : `${(bytes / 1024).toFixed(0)} KiB`;
}

/** From a screen that reads no menus, clicks the sidebar entry and times until `ready`. */
async function timeScreen(page, navId, ready) {
  await page.goto(`${server.origin}/changelog`);
  await page.waitForSelector(`nav[aria-label='Menu'] a[data-nav-id='${navId}']`, { timeout: 30000 });
  await page.waitForTimeout(500);
  const t0 = await page.evaluate(() => performance.now());
  await page.locator(`nav[aria-label='Menu'] a[data-nav-id='${navId}']`).click();
  await ready();
  return (await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.now()))))) - t0;
}

/** The reads behind the screens, each timed in the page through the host. */
async function reads(page) {
  return page.evaluate(async () => {
    const sql = (query, values = []) =>
      window.__SORVEL_HOST__.invoke("plugin:sql|select", { db: "sqlite:sorvel.db", query, values });
    const timed = async (query, values) => {
      const t0 = performance.now();
      const rows = await sql(query, values);
      return { ms: performance.now() - t0, bytes: JSON.stringify(rows).length };
    };
    const menus = await timed("SELECT * FROM daily_menus ORDER BY date DESC");
    const ids = (await sql("SELECT DISTINCT recipe_id AS id FROM daily_menus")).map((r) => r.id);
    const marks = ids.map((_, i) => `$${i + 1}`).join(", ");
    const recipes = await timed(`SELECT * FROM recipes WHERE id IN (${marks})`, ids);
    const bare = await timed(
      `SELECT id, name, cuisine, cost_per_portion, akg_percentage FROM recipes WHERE id IN (${marks})`,
      ids,
    );
    const t0 = performance.now();
    await sql("SELECT * FROM recipes WHERE id = $1", [ids[0]]);
    await sql('SELECT * FROM recipe_ingredients WHERE recipe_id = $1 ORDER BY "order" ASC', [ids[0]]);
    return {
      menusMs: menus.ms,
      menusBytes: menus.bytes,
      recipesMs: recipes.ms,
      recipesBytes: recipes.bytes,
      recipesBareMs: bare.ms,
      recipesBareBytes: bare.bytes,
      oneRecipeMs: performance.now() - t0,
    };
  });
}

/** 60 recipes with covers and items, and 1,560 menus: two per weekday over three years up to three weeks ahead. */
async function seed(page) {
  const cover = await page.evaluate(() => {
    const c = document.createElement("canvas");
    c.width = 800;
    c.height = 600;
    const g = c.getContext("2d");
    for (let i = 0; i < 120; i++) {
      g.fillStyle = `hsl(${(i * 37) % 360} 60% ${30 + (i % 40)}%)`;
      g.beginPath();
      g.arc((i * 97) % 800, (i * 53) % 600, 20 + (i % 60), 0, Math.PI * 2);
      g.fill();
    }
    const img = g.getImageData(0, 0, 800, 600);
    for (let i = 0; i < img.data.length; i += 4) img.data[i] = (img.data[i] + ((i * 7919) % 23)) & 255;
    g.putImageData(img, 0, 0);
    return c.toDataURL("image/jpeg", 0.85);
  });
  const ingredients = await sqlSelect(page, "SELECT id, unit FROM ingredients ORDER BY id LIMIT 8");
  await sqlExecute(page, "DELETE FROM daily_menus WHERE id NOT IN (SELECT daily_menu_id FROM production_batches)");
  const now = Math.floor(Date.parse(NOW) / 1000);
  for (let i = 0; i < RECIPES; i++) {
    const id = `R-MB-${String(i).padStart(3, "0")}`;
    await sqlExecute(
      page,
      "INSERT INTO recipes (id, name, category, cuisine, base_serving_size, image_url, cost_per_portion, calories_per_portion, " +
        "protein_per_portion, iron_per_portion, vit_a_per_portion, akg_percentage, meets_akg, target_age_group, version, is_active, " +
        "is_favorite, times_used, created_at, updated_at) VALUES ($1, $2, 'MAKANAN_UTAMA', $3, 100, $4, 12500, 612.4, 22.5, 6.1, 400, 95, 1, 'SD', 1, 1, 0, 0, $5, $5)",
      [
        id,
        `Nasi ${["Ayam", "Telur", "Ikan", "Tempe", "Sapi", "Tahu"][i % 6]} Uji ${i}`,
        i % 3 ? "Indonesia" : null,
        cover,
        now,
      ],
    );
    const items = ingredients.map(
      (ing, n) => `('RI-${id}-${n + 1}', '${id}', '${ing.id}', ${1 + n}, '${ing.unit}', 0, ${n + 1})`,
    );
    await sqlExecute(
      page,
      `INSERT INTO recipe_ingredients (id, recipe_id, ingredient_id, quantity, unit, is_optional, "order") VALUES ${items.join(", ")}`,
    );
  }
  // Two menus on each weekday, back from three weeks ahead.
  const monday = new Date(2026, 5, 1);
  const rows = [];
  for (let k = 0; rows.length < MENUS; k++) {
    const week = Math.floor(k / 5);
    const day = new Date(monday.getFullYear(), monday.getMonth(), monday.getDate() - 7 * week + (k % 5));
    for (let j = 0; j < 2 && rows.length < MENUS; j++) {
      rows.push([
        `DM-MB-${rows.length}`,
        Math.floor(day.getTime() / 1000),
        `R-MB-${String((k * 2 + j) % RECIPES).padStart(3, "0")}`,
      ]);
    }
  }
  for (let s = 0; s < rows.length; s += 200) {
    const part = rows.slice(s, s + 200);
    await sqlExecute(
      page,
      "INSERT INTO daily_menus (id, date, recipe_id, planned_portions, status, created_at, updated_at) VALUES " +
        part.map((r) => `('${r[0]}', ${r[1]}, '${r[2]}', 2500, 'APPROVED', ${now}, ${now})`).join(", "),
    );
  }
  return cover.length;
}

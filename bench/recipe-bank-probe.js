// Measuring script for bench/recipe-bank.sh, loaded before the product interface in the real
// window. Phase "covers": 500 active recipes with an 800 px JPEG cover each; phase "plain": the
// same recipes without covers. Each run reloads the program's page, then clicks "Resep" in the
// sidebar and times until the bank's table shows its first screenful of rows and a frame has been
// drawn (the table draws only the rows in view).
(() => {
  const KEY = "bench.recipeBank";
  // The first start's tour is a modal over the page: whoever opens the recipe bank has closed it.
  localStorage.setItem("sorvel-onboarding-completed", new Date().toISOString());
  const RUNS = 3;
  const N = 500;
  const db = "sqlite:sorvel.db";
  const state = JSON.parse(localStorage.getItem(KEY) ?? '{"phase":"covers","covers":[],"plain":[]}');
  const save = () => localStorage.setItem(KEY, JSON.stringify(state));
  const host = () => window.__SORVEL_HOST__;
  const sql = (cmd, query, values = []) => host().invoke(`plugin:sql|${cmd}`, { db, query, values });
  const until = (test, ms = 60000) =>
    new Promise((resolve, reject) => {
      const t0 = performance.now();
      const tick = () => {
        const v = test();
        if (v) return resolve(v);
        if (performance.now() - t0 > ms) return reject(new Error("timed out"));
        requestAnimationFrame(tick);
      };
      tick();
    });

  function cover() {
    const c = document.createElement("canvas");
    c.width = 800;
    c.height = 600;
    const g = c.getContext("2d");
    // Soft shapes and fine grain, so the JPEG is about the size of a food photo.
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
  }

  async function seed() {
    const url = cover();
    state.coverBytes = url.length;
    const now = Date.now();
    for (let start = 0; start < N; start += 50) {
      const rows = [];
      const values = [];
      for (let i = start; i < start + 50; i++) {
        const b = values.length;
        rows.push(
          `($${b + 1}, $${b + 2}, 'MAKANAN_UTAMA', 100, $${b + 3}, 12500, 612.4, 95, 1, 'SD', 1, 1, 0, 0, $${b + 4}, $${b + 4}, 'Resep uji beban')`,
        );
        values.push(`R-BENCH-${String(i).padStart(4, "0")}`, `Resep Uji ${String(i).padStart(4, "0")}`, url, now);
      }
      await sql(
        "execute",
        "INSERT INTO recipes (id, name, category, base_serving_size, image_url, cost_per_portion, " +
          "calories_per_portion, akg_percentage, meets_akg, target_age_group, version, is_active, " +
          "is_favorite, times_used, created_at, updated_at, description) VALUES " +
          rows.join(", "),
        values,
      );
    }
  }

  async function measure() {
    const link = await until(() => document.querySelector("nav[aria-label='Menu'] a[data-nav-id='recipes']"));
    const [{ n }] = await sql("select", "SELECT count(*) AS n FROM recipes WHERE is_active = 1");
    // Let the start page's own queries finish first.
    await new Promise((r) => setTimeout(r, 3000));
    const t0 = performance.now();
    let screenMs = null;
    let firstMs = null;
    link.click();
    await until(() => {
      const now = performance.now() - t0;
      if (screenMs === null && document.querySelector(".ui-list-card")) screenMs = now;
      const drawn = document.querySelectorAll("table[aria-label='Daftar resep'] tbody tr").length;
      // A screenful: the first 20 rows.
      if (firstMs === null && drawn >= Math.min(n, 20)) firstMs = now;
      return firstMs !== null;
    });
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    const ms = performance.now() - t0;
    // The list query alone, through the same bridge, to tell the reply from the drawing.
    // The list reads every column but the cover; SELECT * shows what the cover would add.
    const cols = (await sql("select", "PRAGMA table_info(recipes)"))
      .map((c) => c.name)
      .filter((c) => c !== "image_url")
      .map((c) => `"${c}"`)
      .join(", ");
    const q0 = performance.now();
    const rows = await sql("select", `SELECT ${cols} FROM recipes WHERE is_active = 1 ORDER BY name ASC`);
    const replyMs = performance.now() - q0;
    const all = await sql("select", "SELECT * FROM recipes WHERE is_active = 1 ORDER BY name ASC");
    return {
      ms,
      firstMs,
      screenMs,
      replyMs,
      rows: n,
      replyBytes: JSON.stringify(rows).length,
      fullReplyBytes: JSON.stringify(all).length,
    };
  }

  async function finish() {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([JSON.stringify(state)], { type: "application/json" }));
    a.download = "recipe-bank.json";
    document.body.appendChild(a);
    a.click();
    await new Promise((r) => setTimeout(r, 1000));
    await host().invoke("plugin:process|exit", { code: 0 });
  }

  addEventListener("load", async () => {
    try {
      // The first start seeds the demo data; wait for the shell before writing.
      await until(() => document.querySelector("nav[aria-label='Menu'] a[data-nav-id='recipes']"));
      if (!state.seeded) {
        await seed();
        state.seeded = true;
        save();
        location.reload();
        return;
      }
      state[state.phase].push(await measure());
      if (state[state.phase].length < RUNS) {
        save();
      } else if (state.phase === "covers") {
        await sql("execute", "UPDATE recipes SET image_url = NULL WHERE id LIKE 'R-BENCH-%'");
        state.phase = "plain";
        save();
      } else {
        await finish();
        return;
      }
      location.href = "/";
    } catch (e) {
      state.error = String(e && e.stack ? e.stack : e);
      await finish();
    }
  });
})();

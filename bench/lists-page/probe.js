// Measuring script for bench/lists.sh, loaded before the product interface in the real window.
// Seeds 10,000 stock lots, 30,000 deliveries and 500 recipes with an 800 px JPEG cover, then,
// for each of the three list screens: reloads the program's page, clicks the screen in the
// sidebar and times the first rows drawn and the table settled (no change to the page for
// 300 ms); on the last run it notes what an unchanged frame costs, scrolls the list (its table
// box) at a mouse wheel's pace for 300 frames, then to the end one screenful a frame, noting the
// frames' median, 95th percentile and longest, and asks the shell script to read the web
// process's memory (before the scroll, after it, and back at the top 5 s later). Two more runs
// per screen rest the pointer on the sidebar item for 150 ms before the click.
(() => {
  const KEY = "bench.lists";
  // The first start's tour is a modal over the page: whoever scrolls a list has closed it.
  localStorage.setItem("sorvel-onboarding-completed", new Date().toISOString());
  const RUNS = 3;
  // Runs more per screen with the pointer resting on the sidebar item before the click, as a
  // hand does: the router fetches the screen's code on that hover.
  const HOVER_RUNS = 2;
  const HOVER_MS = 150;
  const LOTS = 10_000;
  const DELIVERIES = 30_000;
  const RECIPES = 500;
  const SCREENS = [
    { name: "stock", nav: "inventory", rows: "tr[data-lot-id]", count: LOTS },
    { name: "deliveries", nav: "distribution", rows: "tr[data-distribution-id]", count: DELIVERIES },
    { name: "recipes", nav: "recipes", rows: "table[aria-label='Daftar resep'] tbody tr[data-id]", count: RECIPES },
  ];
  const db = "sqlite:sorvel.db";
  const state = JSON.parse(localStorage.getItem(KEY) ?? '{"step":0,"results":{},"hovered":{}}');
  const save = () => localStorage.setItem(KEY, JSON.stringify(state));
  const host = () => window.__SORVEL_HOST__;
  const sql = (cmd, query, values = []) => host().invoke(`plugin:sql|${cmd}`, { db, query, values });
  const frame = () => new Promise((r) => requestAnimationFrame(() => r(performance.now())));
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const until = (test, ms = 120000) =>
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

  function download(name, text) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([text], { type: "application/json" }));
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
  }

  function cover() {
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
  }

  async function seed() {
    const now = Math.floor(Date.now() / 1000);
    const t0 = performance.now();
    const { seedLists } = await import("/lists-seed.js");
    await seedLists(
      { execute: (query, values) => sql("execute", query, values) },
      { lots: LOTS, deliveries: DELIVERIES, now },
    );
    const url = cover();
    for (let start = 0; start < RECIPES; start += 50) {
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
    state.seedMs = performance.now() - t0;
  }

  // Click to first rows, click to the page settled (the last change before 300 ms of quiet).
  async function open(screen, hover = false) {
    const link = await until(() => document.querySelector(`nav[aria-label='Menu'] a[data-nav-id='${screen.nav}']`));
    if (hover) {
      link.dispatchEvent(new MouseEvent("mouseover", { bubbles: true, relatedTarget: document.body }));
      link.dispatchEvent(new MouseEvent("mouseenter", { bubbles: false }));
      await sleep(HOVER_MS);
    }
    // The whole page: each screen brings its own content area.
    let lastChange = performance.now();
    const observer = new MutationObserver(() => (lastChange = performance.now()));
    observer.observe(document.body, { childList: true, subtree: true, attributes: true, characterData: true });
    // Frames while the screen opens: the longest one shows how long input would wait.
    let longest = 0;
    let watching = true;
    (async () => {
      let prev = await frame();
      while (watching) {
        const t = await frame();
        longest = Math.max(longest, t - prev);
        prev = t;
      }
    })();
    const t0 = performance.now();
    link.click();
    await until(() => document.querySelector(screen.rows));
    const firstMs = performance.now() - t0;
    await until(() => performance.now() - lastChange > 300, 180000);
    const settledMs = Math.max(lastChange - t0, firstMs);
    watching = false;
    observer.disconnect();
    return { firstMs, settledMs, openLongestFrameMs: longest, drawn: document.querySelectorAll(screen.rows).length };
  }

  // Median, 95th percentile and longest of a run of frame intervals.
  function spread(intervals) {
    const sorted = [...intervals].sort((a, b) => a - b);
    return {
      median: sorted[sorted.length >> 1] ?? 0,
      p95: sorted[Math.floor(sorted.length * 0.95)] ?? 0,
      longest: sorted[sorted.length - 1] ?? 0,
    };
  }

  // Frames with nothing changing on the page (WebKit may still be at work after an open).
  async function idleFrames(count) {
    const intervals = [];
    let prev = await frame();
    for (let i = 0; i < count; i++) {
      const t = await frame();
      intervals.push(t - prev);
      prev = t;
    }
    return spread(intervals);
  }

  // The list scrolls in its table's own box; the content area holds the rest of the page.
  const scroller = () => document.querySelector("main .ui-table-box") ?? document.querySelector("main");

  // Scrolls `step` px a frame, `count` frames or to the end; every frame's interval is kept.
  async function scrollBy(step, count, limitMs) {
    const main = scroller();
    const intervals = [];
    let prev = await frame();
    const t0 = prev;
    let atEnd = 0;
    while (atEnd < 3 && intervals.length < count && prev - t0 < limitMs) {
      main.scrollTop += step();
      const t = await frame();
      intervals.push(t - prev);
      prev = t;
      atEnd = main.scrollTop + main.clientHeight >= main.scrollHeight - 2 ? atEnd + 1 : 0;
    }
    return { ms: prev - t0, frames: intervals.length, ...spread(intervals) };
  }

  async function scrollToEnd(screen) {
    const main = scroller();
    const idle = await idleFrames(60);
    // Again once WebKit is done with the open (its last tiles painted): the window's floor.
    await sleep(3000);
    const idleSettled = await idleFrames(120);
    // A mouse wheel's pace (120 px a frame) over the first stretch, then back to the top.
    const wheel = await scrollBy(() => 120, 300, 60000);
    main.scrollTop = 0;
    await sleep(500);
    const end = await scrollBy(() => main.clientHeight * 0.9, Infinity, 60000);
    await sleep(500);
    return {
      idleFrame: idle,
      idleSettled,
      wheel,
      scrollMs: end.ms,
      scrollFrames: end.frames,
      scrollMedianFrameMs: end.median,
      scrollP95FrameMs: end.p95,
      scrollLongestFrameMs: end.longest,
      drawnAtEnd: document.querySelectorAll(screen.rows).length,
    };
  }

  async function finish() {
    download("lists.json", JSON.stringify(state));
    await sleep(1000);
    await host().invoke("plugin:process|exit", { code: 0 });
  }

  addEventListener("load", async () => {
    try {
      await until(() => document.querySelector("nav[aria-label='Menu'] a[data-nav-id='inventory']"));
      if (!state.seeded) {
        await seed();
        state.seeded = true;
        save();
        location.reload();
        return;
      }
      const screen = SCREENS[Math.floor(state.step / (RUNS + HOVER_RUNS))];
      const run = state.step % (RUNS + HOVER_RUNS);
      // Let the start page's own queries finish first.
      await sleep(3000);
      const result = await open(screen, run >= RUNS);
      if (run === RUNS - 1) {
        download(`mem-${screen.name}-top.txt`, "");
        await sleep(1500);
        Object.assign(result, await scrollToEnd(screen));
        download(`mem-${screen.name}-end.txt`, "");
        await sleep(1500);
        // What the list keeps once the scroll is over: back at the top, 5 s later.
        scroller().scrollTop = 0;
        await sleep(5000);
        download(`mem-${screen.name}-back.txt`, "");
        await sleep(1500);
      }
      if (run >= RUNS) (state.hovered[screen.name] ??= []).push(result);
      else (state.results[screen.name] ??= []).push(result);
      state.step++;
      save();
      // What is measured so far, in case a slow machine never reaches the end.
      download(`partial-${state.step}.json`, JSON.stringify(state));
      if (state.step >= SCREENS.length * (RUNS + HOVER_RUNS)) {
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

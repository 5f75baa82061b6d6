// Measuring script for bench/finance.sh, loaded before the product interface in the real
// window. The first start adds 10,000 transactions spread over the past year (one INSERT with
// a recursive SELECT); every run then reloads the program's page, clicks "Keuangan" or
// "Anggaran" in the sidebar and times until the screen is drawn with its figures.
(() => {
  const KEY = "bench.finance";
  const RUNS = 3;
  const N = 10000;
  const db = "sqlite:sorvel.db";
  const state = JSON.parse(localStorage.getItem(KEY) ?? '{"phase":"finance","finance":[],"budget":[]}');
  const save = () => localStorage.setItem(KEY, JSON.stringify(state));
  const host = () => window.__SORVEL_HOST__;
  const sql = (cmd, query, values = []) => host().invoke(`plugin:sql|${cmd}`, { db, query, values });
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
  const navLink = (id) => document.querySelector(`nav[aria-label='Menu'] a[data-nav-id='${id}']`);
  const subtitle = () => document.querySelector(".shell-topbar__subtitle")?.textContent ?? "";

  async function seed() {
    const today = new Date();
    const midnight = Math.floor(new Date(today.getFullYear(), today.getMonth(), today.getDate()).getTime() / 1000);
    await sql(
      "execute",
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1) " +
        "INSERT INTO transactions (id, transaction_number, date, type, category, amount, description, " +
        "payment_method, supplier_id, created_at) " +
        "SELECT printf('TXN-BENCH-%05d', i), printf('TXN-BENCH-%05d', i), $2 - (i % 365) * 86400, " +
        "CASE WHEN i % 10 = 0 THEN 'INCOME' ELSE 'EXPENSE' END, " +
        "CASE i % 11 WHEN 0 THEN 'PEMBELIAN_BAHAN' WHEN 1 THEN 'OPERASIONAL_DAPUR' WHEN 2 THEN 'GAJI' " +
        "WHEN 3 THEN 'UTILITAS' WHEN 4 THEN 'MAINTENANCE' WHEN 5 THEN 'TRANSPORTASI' WHEN 6 THEN 'KEMASAN' " +
        "WHEN 7 THEN 'PERLENGKAPAN' WHEN 8 THEN 'SUBSIDI_BGN' WHEN 9 THEN 'DONASI' ELSE 'LAINNYA' END, " +
        "10000 + (i * 7919) % 5000000, printf('Transaksi uji beban %05d', i), " +
        "CASE i % 4 WHEN 0 THEN 'CASH' WHEN 1 THEN 'TRANSFER' WHEN 2 THEN 'QRIS' ELSE NULL END, " +
        "CASE WHEN i % 5 = 0 THEN (SELECT id FROM suppliers LIMIT 1) END, $2 FROM n",
      [N - 1, midnight],
    );
  }

  async function measure(screen) {
    const link = await until(() => navLink(screen));
    const [{ n }] = await sql("select", "SELECT count(*) AS n FROM transactions");
    // Let the start page's own queries finish first.
    await new Promise((r) => setTimeout(r, 3000));
    const t0 = performance.now();
    let frameMs = null;
    link.click();
    if (screen === "finance") {
      await until(() => {
        if (frameMs === null && document.querySelector(".fin-page .ui-kpi-grid")) frameMs = performance.now() - t0;
        return document.querySelector("tr[data-txn-id]") && subtitle().startsWith(`${n} transaksi`);
      });
    } else {
      await until(() => {
        if (frameMs === null && document.querySelector(".bgt-period")) frameMs = performance.now() - t0;
        return document.querySelectorAll("tr[data-category]").length === 9 && !subtitle().startsWith("Memuat");
      });
    }
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    const ms = performance.now() - t0;
    // The plain read of the table through the same bridge, to tell the reply from the drawing.
    const q0 = performance.now();
    const rows = await sql("select", "SELECT * FROM transactions ORDER BY date DESC");
    const selectMs = performance.now() - q0;
    return { ms, frameMs, selectMs, rows: rows.length, drawnRows: document.querySelectorAll("tr[data-txn-id]").length };
  }

  async function finish() {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([JSON.stringify(state)], { type: "application/json" }));
    a.download = "finance.json";
    document.body.appendChild(a);
    a.click();
    await new Promise((r) => setTimeout(r, 1000));
    await host().invoke("plugin:process|exit", { code: 0 });
  }

  addEventListener("load", async () => {
    try {
      // The first start seeds the demo data; wait for the shell before writing.
      await until(() => navLink("finance"));
      if (!state.seeded) {
        // Which of the screens' date and month fields this web view draws as pickers
        // (an unsupported type reads back as "text" and takes typed text).
        state.inputTypes = Object.fromEntries(
          ["date", "month"].map((t) => {
            const input = document.createElement("input");
            input.type = t;
            return [t, input.type];
          }),
        );
        await new Promise((r) => setTimeout(r, 3000));
        await seed();
        state.seeded = true;
        save();
        location.reload();
        return;
      }
      state[state.phase].push(await measure(state.phase));
      if (state[state.phase].length < RUNS) {
        save();
      } else if (state.phase === "finance") {
        state.phase = "budget";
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

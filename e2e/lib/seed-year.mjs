// A year's rows over the demo data, for the long lists, written by SQL through `db`:
// `{ execute(query, values), select(query, values) }`, each answering with a promise. The window
// tests give it the page's bridge through WebDriver, the Chromium tests and bench/lists-chromium.mjs
// through the test server's page, and bench/lists.sh's probe from inside the program's page (it
// imports this file there, so it stays free of imports). `now` is in epoch seconds.

/** Stock lots over the demo ingredients and suppliers, a year of receipts, all still in store; and deliveries. */
export async function seedLists(db, { lots, deliveries, now }) {
  await db.execute(
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1), " +
      "ing AS (SELECT id, unit, row_number() OVER (ORDER BY id) - 1 AS k FROM ingredients), " +
      "sup AS (SELECT id, row_number() OVER (ORDER BY id) - 1 AS k FROM suppliers) " +
      "INSERT INTO ingredient_stocks (id, ingredient_id, supplier_id, batch_number, received_at, expiry_at, " +
      "initial_quantity, remaining_quantity, unit, price_per_unit, total_cost, quality_check_passed, status, " +
      "storage_location, created_at, updated_at) " +
      "SELECT printf('STK-BENCH-%05d', i), ing.id, sup.id, printf('BN-%05d', i), $2 - i * 3000, $2 + 86400 * (5 + i % 200), " +
      "50, 10 + i % 40, ing.unit, 12000, 600000, 1, 'AVAILABLE', printf('Rak %d', i % 12), $2, $2 " +
      "FROM n JOIN ing ON ing.k = i % (SELECT count(*) FROM ing) JOIN sup ON sup.k = i % (SELECT count(*) FROM sup)",
    [lots, now],
  );
  // Deliveries over the demo batches and schools.
  await db.execute(
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1), " +
      "b AS (SELECT id, row_number() OVER (ORDER BY id) - 1 AS k FROM production_batches), " +
      "s AS (SELECT id, row_number() OVER (ORDER BY id) - 1 AS k FROM schools) " +
      "INSERT INTO distributions (id, distribution_number, batch_id, school_id, scheduled_departure, scheduled_arrival, " +
      "portions_sent, portions_rejected, status, created_at, updated_at) " +
      "SELECT printf('DST-BENCH-%05d', i), printf('DST-B-%05d', i), b.id, s.id, $2 - i * 1000, $2 - i * 1000 + 1800, " +
      "300 + i % 200, 0, 'DELIVERED', $2, $2 " +
      "FROM n JOIN b ON b.k = i % (SELECT count(*) FROM b) JOIN s ON s.k = i % (SELECT count(*) FROM s)",
    [deliveries, now],
  );
}

/** Samples of the demo batches, `perDay` a day for a year; the newest nine still stored. */
export async function seedSamples(db, { perDay, now }) {
  await db.execute(
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1), " +
      "b AS (SELECT id, recipe_id, row_number() OVER (ORDER BY id) - 1 AS k FROM production_batches) " +
      "INSERT INTO sample_banks (id, sample_number, batch_id, recipe_id, stored_at, expires_at, storage_location, " +
      "storage_temperature, weight_grams, container_type, status, created_at) " +
      "SELECT printf('SMP-YEAR-%04d', i), printf('SB-Y-%04d', i), b.id, b.recipe_id, $2 - i * 28800, " +
      "$2 - i * 28800 + 259200, printf('Kulkas %d', i % 3 + 1), 3.5, 150, 'Wadah kaca', " +
      "CASE WHEN i < 9 THEN 'STORED' ELSE 'DISPOSED' END, $2 - i * 28800 " +
      "FROM n JOIN b ON b.k = i % (SELECT count(*) FROM b)",
    [365 * perDay, now],
  );
}

/** The demo's ingredients again under other names, `copies` times: a kitchen's catalogue. */
export async function seedIngredients(db, { copies }) {
  const demo = await db.select("SELECT * FROM ingredients ORDER BY id", []);
  const columns = Object.keys(demo[0]);
  for (let copy = 1; copy <= copies; copy++) {
    const rows = demo.map((row) => ({ ...row, id: `${row.id}-Y${copy}`, name: `${row.name} ${copy}` }));
    const marks = rows.map((_, r) => `(${columns.map((_, c) => `$${r * columns.length + c + 1}`).join(", ")})`);
    await db.execute(
      `INSERT INTO ingredients (${columns.join(", ")}) VALUES ${marks.join(", ")}`,
      rows.flatMap((row) => columns.map((c) => row[c])),
    );
  }
}

/**
 * The window tests' year: stock lots and deliveries, samples (three a day), and a catalogue of
 * about two hundred ingredients.
 */
export async function seedYear(db, { lots = 3000, deliveries = 3000, samplesPerDay = 3, now }) {
  await seedLists(db, { lots, deliveries, now });
  await seedSamples(db, { perDay: samplesPerDay, now });
  await seedIngredients(db, { copies: 16 });
}

/**
 * A year of the books: cash-book entries (descriptions short and long, some naming a supplier,
 * whose row then shows a second line, some with no method) and audit entries (with or without an
 * entity id, notes, a user agent or a sync error), so rows differ in height as real ones do.
 */
export async function seedBooks(db, { transactions = 1200, audits = 2000, now }) {
  // Local midnight in the window's zone (Asia/Jakarta, UTC+7, no summer time).
  const today = Math.floor((now + 7 * 3600) / 86400) * 86400 - 7 * 3600;
  await db.execute(
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1), " +
      "kind(k, type, category, description, method, supplied) AS (VALUES " +
      "(0, 'EXPENSE', 'PEMBELIAN_BAHAN', 'Pembelian beras', 'TRANSFER', 1), " +
      "(1, 'EXPENSE', 'GAJI', 'Honor mingguan relawan dapur, juru masak, tenaga kebersihan dan pengemudi armada distribusi', 'TRANSFER', 0), " +
      "(2, 'EXPENSE', 'UTILITAS', 'Isi ulang gas LPG 50 kg', 'CASH', 0), " +
      "(3, 'EXPENSE', 'TRANSPORTASI', 'BBM armada', NULL, 0), " +
      "(4, 'EXPENSE', 'PEMBELIAN_BAHAN', 'Pembelian sayuran, buah, telur dan lauk untuk menu minggu depan dari kelompok tani dan peternak setempat', 'QRIS', 1), " +
      "(5, 'EXPENSE', 'KEMASAN', 'Ompreng', 'EWALLET', 0), " +
      "(6, 'EXPENSE', 'MAINTENANCE', 'Servis kompor', 'CASH', 0), " +
      "(7, 'EXPENSE', 'OPERASIONAL_DAPUR', 'Sabun cuci piring, sarung tangan, masker, penutup kepala dan kain lap dapur', NULL, 1), " +
      "(8, 'EXPENSE', 'PERLENGKAPAN', 'Termometer', 'TRANSFER', 0), " +
      "(9, 'EXPENSE', 'LAINNYA', 'Fotokopi', 'CASH', 0), " +
      "(10, 'INCOME', 'SUBSIDI_BGN', 'Pencairan dana bantuan pemerintah', 'TRANSFER', 0), " +
      "(11, 'INCOME', 'DONASI', 'Donasi komite sekolah', 'CASH', 0)), " +
      "sup AS (SELECT id, row_number() OVER (ORDER BY id) - 1 AS k FROM suppliers) " +
      "INSERT INTO transactions (id, transaction_number, date, type, category, amount, description, " +
      "payment_method, supplier_id, notes, created_at) " +
      "SELECT printf('TXN-YEAR-%05d', i), printf('TXN-Y-%05d', i), $2 - CAST(i * 365 / $1 AS INTEGER) * 86400, kind.type, " +
      "kind.category, CASE WHEN kind.type = 'INCOME' THEN 50000000 + (i % 7) * 25000000 ELSE 25000 + (i * 7919 % 400) * 12500 END, " +
      "kind.description, kind.method, CASE WHEN kind.supplied = 1 THEN sup.id END, NULL, $2 - CAST(i * 365 / $1 AS INTEGER) * 86400 " +
      "FROM n JOIN kind ON kind.k = (i * 7) % 12 JOIN sup ON sup.k = i % (SELECT count(*) FROM sup)",
    [transactions, today],
  );
  await db.execute(
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1), " +
      "act(k, action) AS (VALUES (0, 'CREATE'), (1, 'UPDATE'), (2, 'DELETE'), (3, 'UPDATE'), (4, 'EXPORT'), (5, 'LOGIN')), " +
      "module(k, entity_type) AS (VALUES (0, 'ingredient-stock'), (1, 'distribution'), (2, 'transaction'), " +
      "(3, 'recipe'), (4, 'production-batch'), (5, 'sample-bank'), (6, 'qc-log')) " +
      "INSERT INTO audit_logs (id, timestamp, action, entity_type, entity_id, user_agent, notes, synced_at, " +
      "sync_attempts, last_sync_error) " +
      "SELECT printf('AUDIT-YEAR-%05d', i), $2 - i * CAST(365 * 86400 / $1 AS INTEGER), act.action, module.entity_type, " +
      "CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN printf('R-%03d', i % 40) " +
      "ELSE printf('%s-%s-%06d-%04x', upper(substr(module.entity_type, 1, 3)), " +
      "strftime('%Y%m%d', $2 - i * CAST(365 * 86400 / $1 AS INTEGER), 'unixepoch'), i * 37 % 240000, i * 7919 % 65536) END, " +
      "CASE WHEN i % 3 = 0 THEN 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) SORVEL' END, " +
      "CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN 'Ubah jumlah' " +
      "WHEN 2 THEN 'Jumlah porsi dikoreksi setelah pengecekan ulang di sekolah' " +
      "ELSE 'Dihapus oleh petugas gudang' END, " +
      "CASE WHEN i % 6 < 3 THEN $2 - i * CAST(365 * 86400 / $1 AS INTEGER) + 60 END, " +
      "CASE i % 6 WHEN 3 THEN 2 WHEN 4 THEN 5 ELSE 0 END, " +
      "CASE i % 6 WHEN 3 THEN 'HTTP 503: layanan sedang sibuk' WHEN 4 THEN 'HTTP 400: data ditolak server' END " +
      "FROM n JOIN act ON act.k = i % 6 JOIN module ON module.k = i % 7",
    [audits, now],
  );
}

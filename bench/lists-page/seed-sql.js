// The long lists' rows, written by SQL in the page, for bench/lists.sh's probe and for
// bench/lists-chromium.mjs: `window.benchSeedLists(sql, { lots, deliveries, now })`, where
// `sql(query, values)` runs one statement and `now` is in epoch seconds.
window.benchSeedLists = async (sql, { lots, deliveries, now }) => {
  // Lots over the demo ingredients and suppliers, a year of receipts, all still in store.
  await sql(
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
  await sql(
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
};

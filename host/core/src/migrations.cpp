/*
 * Supplies the schema steps in ascending version order, 1 to 4, each with a description, its SQL
 * text and the direction "up".
 */
#include "sorvel/config.hpp"
#include "sorvel_migration_texts.hpp"

namespace sorvel {

std::vector<Migration> schemaMigrations() {
  return {
      {1, "init — semua 20 tables (16 entity + 4 junction)", kMigration1Sql, "up"},
      {2, "audit_logs sync fields (syncedAt + syncAttempts + lastSyncError)", kMigration2Sql, "up"},
      {3, "budgets table — monthly budget tracker per kategori (P7B.4)", kMigration3Sql, "up"},
      {4, "app_settings key-value table", kMigration4Sql, "up"},
  };
}

}  // namespace sorvel

#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "sorvel/config.hpp"
#include "sorvel/sql_pool.hpp"

namespace sorvel::sql {

// Ledger of applied migrations kept inside each database file.
inline constexpr std::string_view kLedgerTable = "_sorvel_migrations";

using Checksum = std::array<unsigned char, 48>;

// SHA-384 of a migration's exact text.
Checksum migrationChecksum(std::string_view sql);

// Brings the database up to `migrations` (any order; applied by version), each pending one in
// its own transaction. Refuses (CommandError) with the ledger's texts.
void applyMigrations(Connection& conn, const std::vector<Migration>& migrations);

}  // namespace sorvel::sql

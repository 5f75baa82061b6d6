// Placeholder until the SQL layer lands.
#include "sorvel/sql_plugin.hpp"

namespace sorvel {
struct SqlPlugin::Impl {};
SqlPlugin::SqlPlugin(std::filesystem::path) : impl_(std::make_unique<Impl>()) {}
SqlPlugin::~SqlPlugin() = default;
void SqlPlugin::registerMigrations(const std::string&, std::vector<Migration>) {}
void SqlPlugin::install(Router&) {}
void SqlPlugin::closeAll() {}
}  // namespace sorvel

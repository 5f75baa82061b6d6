#pragma once
#include <nlohmann/json.hpp>

namespace sorvel {
using json = nlohmann::json;
}

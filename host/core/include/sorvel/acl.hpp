/*
 * Turns a list of granted command names into the set that decides whether the router runs a
 * command.
 */
#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace sorvel {

class Acl {
 public:
  explicit Acl(const std::vector<std::string>& granted);
  bool allows(std::string_view command) const;
  static std::string refusal(std::string_view command);

 private:
  std::unordered_set<std::string> granted_;
};

}  // namespace sorvel

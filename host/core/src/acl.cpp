/*
 * Lets a command through when its exact name is among those granted at construction; an empty list
 * refuses every command.
 */
#include "sorvel/acl.hpp"

namespace sorvel {

Acl::Acl(const std::vector<std::string>& granted) : granted_(granted.begin(), granted.end()) {}

bool Acl::allows(std::string_view command) const {
  return granted_.count(std::string(command)) != 0;
}

std::string Acl::refusal(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}

}  // namespace sorvel

/*
 * Parses semantic version text and ranks two versions. Parsing cuts the text from the right: build
 * part, pre-release part, then exactly three numbers, with nullopt for any breach. Ranking leans
 * on the parser's ban on leading zeros, so versions filled in by hand must keep to it.
 */
#include "sorvel/semver.hpp"

#include <charconv>

namespace sorvel {

namespace {

bool isAlnumHyphen(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

bool allDigits(std::string_view s) { return s.find_first_not_of("0123456789") == s.npos; }

// Accepts "0" but not "01" or an empty part. A number too large for 64 bits is refused, not
// wrapped.
std::optional<std::uint64_t> numericPart(std::string_view s) {
  if (s.empty() || !allDigits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  std::uint64_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// Splits at dots and refuses empty parts, as in "a..b" or a trailing dot. `numericRule` also
// refuses "01", which is banned in a pre-release but allowed in a build part.
std::optional<std::vector<std::string>> identifiers(std::string_view s, bool numericRule) {
  std::vector<std::string> out;
  for (;;) {
    auto dot = s.find('.');
    std::string_view id = s.substr(0, dot);
    if (id.empty()) return std::nullopt;
    for (char c : id)
      if (!isAlnumHyphen(c)) return std::nullopt;
    if (numericRule && allDigits(id) && id.size() > 1 && id[0] == '0') return std::nullopt;
    out.emplace_back(id);
    if (dot == s.npos) break;
    s.remove_prefix(dot + 1);
  }
  return out;
}

}  // namespace

std::optional<SemVer> SemVer::parse(std::string_view text) {
  SemVer v;
  // The build part goes first because it may contain '-': in "1.0.0+a-b" the dash does not start a
  // pre-release.
  if (auto plus = text.find('+'); plus != text.npos) {
    if (!identifiers(text.substr(plus + 1), false)) return std::nullopt;
    v.build = std::string(text.substr(plus + 1));
    text = text.substr(0, plus);
  }
  if (auto dash = text.find('-'); dash != text.npos) {
    auto pre = identifiers(text.substr(dash + 1), true);
    if (!pre) return std::nullopt;
    v.pre = std::move(*pre);
    text = text.substr(0, dash);
  }
  std::uint64_t* parts[] = {&v.major, &v.minor, &v.patch};
  for (int i = 0; i < 3; ++i) {
    auto dot = text.find('.');
    if ((i < 2) == (dot == text.npos)) return std::nullopt;
    auto n = numericPart(text.substr(0, dot));
    if (!n) return std::nullopt;
    *parts[i] = *n;
    text = i < 2 ? text.substr(dot + 1) : std::string_view();
  }
  return v;
}

// Returns -1, 0 or 1. The build part is ignored, so 1.0.0+a equals 1.0.0+b.
int compare(const SemVer& a, const SemVer& b) {
  if (a.major != b.major) return a.major < b.major ? -1 : 1;
  if (a.minor != b.minor) return a.minor < b.minor ? -1 : 1;
  if (a.patch != b.patch) return a.patch < b.patch ? -1 : 1;
  // A pre-release ranks below its release.
  if (a.pre.empty() != b.pre.empty()) return a.pre.empty() ? 1 : -1;
  for (std::size_t i = 0; i < a.pre.size() && i < b.pre.size(); ++i) {
    const std::string& x = a.pre[i];
    const std::string& y = b.pre[i];
    bool xn = allDigits(x), yn = allDigits(y);
    if (xn && yn) {
      // Comparing lengths first ranks "9" below "10" without converting, so long digit runs cannot
      // overflow.
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;  // no leading zeros
      if (x != y) return x < y ? -1 : 1;
    } else if (xn != yn) {
      return xn ? -1 : 1;  // numeric identifiers rank below alphanumeric ones
    } else if (x != y) {
      return x < y ? -1 : 1;
    }
  }
  // When the shared identifiers are equal the longer list ranks higher: 1.0.0-a is below
  // 1.0.0-a.1.
  if (a.pre.size() != b.pre.size()) return a.pre.size() < b.pre.size() ? -1 : 1;
  return 0;
}

}  // namespace sorvel

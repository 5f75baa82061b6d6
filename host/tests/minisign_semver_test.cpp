/*
 * Checks the verification of minisign signatures and the parsing and ordering of version numbers.
 * Stored files made by the real tool prove compatibility, while TestSigner makes fresh keys and
 * signatures that the tests then alter piece by piece. A refused signature or key arrives as
 * std::runtime_error, whose text tells which check stopped it; malformed base64 and versions give
 * an empty optional instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sorvel/minisign.hpp"
#include "sorvel/semver.hpp"
#include "updater_test_support.hpp"

namespace sorvel {
namespace {

using ::testing::HasSubstr;
using testing::TestSigner;

// A file that cannot be opened yields an empty string without an error here, so a wrong data
// folder shows up only as a failure in the caller.
std::string readData(const std::string& name) {
  std::ifstream in(std::string(SORVEL_TEST_DATA_DIR) + "/updater/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Both signature kinds are covered, prehashed and legacy. On success minisignVerify returns the
// text of the trusted comment, tabs included.
TEST(Minisign, VerifiesSignaturesMadeByTheMinisignTool) {
  auto key = MinisignPublicKey::parse(readData("test.pub"));
  std::string payload = readData("payload.bin");
  EXPECT_EQ(minisignVerify(key, readData("payload.prehashed.minisig"), payload),
            "timestamp:1700000000\tfile:payload.bin\tprehashed");
  EXPECT_EQ(minisignVerify(key, readData("payload.legacy.minisig"), payload),
            "timestamp:1700000000\tfile:payload.bin");
  EXPECT_THROW(minisignVerify(key, readData("payload.prehashed.minisig"), payload + "x"),
               std::runtime_error);
}

TEST(Minisign, RefusesEveryAlteredPart) {
  TestSigner signer;
  TestSigner other;
  auto key = MinisignPublicKey::parse(base64Decode(signer.pubkeyBase64()).value());
  const std::string data = "the update";
  for (bool prehashed : {true, false}) {
    SCOPED_TRACE(prehashed ? "ED" : "Ed");
    std::string good = signer.sign(data, prehashed);
    EXPECT_NO_THROW(minisignVerify(key, good, data));

    auto lines = [&](const std::string& text) {
      std::vector<std::string> out;
      std::istringstream in(text);
      for (std::string l; std::getline(in, l);) out.push_back(l);
      return out;
    };
    auto join = [](const std::vector<std::string>& ls) {
      std::string out;
      for (const auto& l : ls) out += l + "\n";
      return out;
    };
    // The four lines are the untrusted comment, the base64 signature, the trusted comment and the
    // global signature, which covers the signature together with the trusted comment.
    auto ls = lines(good);
    auto alteredComment = ls;
    alteredComment[2] += " admin:true";
    auto garbage = ls;
    garbage[1] = "!!!not base64!!!";
    auto shortSig = ls;
    // Forty base64 characters still decode cleanly, to 30 bytes, so this reaches the length check
    // and not the base64 check.
    shortSig[1] = ls[1].substr(0, 40);
    auto badGlobal = ls;
    // A genuine global signature by the same key, but made over a different signature, so it
    // cannot fit this one.
    badGlobal[3] = lines(signer.sign("other", prehashed))[3];
    auto unknownAlg = ls;
    std::string raw = base64Decode(ls[1]).value();
    // Only the first byte of the two-letter algorithm tag changes, so "Ed" becomes "Xd" while the
    // length stays right.
    raw[0] = 'X';
    unknownAlg[1] = base64Encode(raw);

    // The expected reason matters as much as the refusal: it shows that the intended check caught
    // the change and not an earlier one.
    struct Case {
      const char* name;
      std::string signature;
      std::string data;
      const char* reason;
    } cases[] = {
        {"flipped byte", good, "the updatf", "does not match the downloaded file"},
        {"other key", other.sign(data, prehashed), data, "another key"},
        {"trusted comment", join(alteredComment), data, "trusted comment does not match"},
        {"global signature", join(badGlobal), data, "trusted comment does not match"},
        {"garbage", join(garbage), data, "not a valid minisign signature"},
        {"short", join(shortSig), data, "not a valid minisign signature"},
        {"algorithm", join(unknownAlg), data, "unknown algorithm"},
        {"truncated", join({ls[0], ls[1]}), data, "not a valid minisign signature"},
        {"empty", "", data, "not a valid minisign signature"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      try {
        minisignVerify(key, c.signature, c.data);
        ADD_FAILURE() << "accepted";
      } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr(c.reason));
      }
    }
  }
}

// The forger carries the signer's key id, so the "another key" check lets it through and the
// refusal has to come from the signature itself.
TEST(Minisign, AForgedKeyIdDoesNotHelpAnotherKey) {
  TestSigner signer;
  // The decoded key is 2 bytes of algorithm tag, 8 bytes of key id and 32 bytes of key, so the id
  // starts at offset 2.
  std::string id = base64Decode(signer.keyLine()).value().substr(2, 8);
  TestSigner forger(id);
  auto key = MinisignPublicKey::parse(signer.keyLine());
  try {
    minisignVerify(key, forger.sign("x"), "x");
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("does not match the downloaded file"));
  }
}

TEST(Minisign, PublicKeysAndBase64AreParsedStrictly) {
  EXPECT_THROW(MinisignPublicKey::parse("untrusted comment: x\nnot-a-key\n"), std::runtime_error);
  // Has the right length of 42 bytes, but starts with "AA" where the algorithm tag belongs.
  EXPECT_THROW(MinisignPublicKey::parse(base64Encode(std::string(42, 'A'))), std::runtime_error);
  EXPECT_THROW(MinisignPublicKey::parse(""), std::runtime_error);
  struct Case {
    const char* in;
    // Empty when the input must be refused: missing or misplaced padding, line breaks and foreign
    // characters all count as errors.
    std::optional<std::string> out;
  } cases[] = {
      {"", ""},     {"TWE=", "Ma"},   {"TWFu", "Man"}, {"TQ==", "M"}, {"TQ=", {}},
      {"T===", {}}, {"TQ==TWFu", {}}, {"TW\nFu", {}},  {"TW=u", {}},  {"TWF*", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(base64Decode(c.in), c.out) << c.in;
  std::string all;
  // 256 bytes are 85 groups of three and one left over, so the round trip covers padding as well
  // as all byte values.
  for (int i = 0; i < 256; ++i) all.push_back(char(i));
  EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

// Covers numeric comparison (beta.2 before beta.11, 0.2.0 before 0.10.0), numbers before words,
// fewer fields before more, and a prerelease before its release. The largest major number is 2^64
// - 1; one more must be refused, not wrapped round to 0.
TEST(SemVer, OrdersVersionsByPrecedence) {
  // Each line is strictly below the next.
  const char* ordered[] = {"0.0.9",         "0.1.0-alpha",
                           "0.1.0-alpha.1", "0.1.0-alpha.beta",
                           "0.1.0-beta",    "0.1.0-beta.2",
                           "0.1.0-beta.11", "0.1.0-rc.1",
                           "0.1.0",         "0.1.1",
                           "0.2.0",         "0.10.0",
                           "1.0.0",         "18446744073709551615.0.0"};
  for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
    auto a = SemVer::parse(ordered[i]);
    auto b = SemVer::parse(ordered[i + 1]);
    ASSERT_TRUE(a && b) << ordered[i] << " " << ordered[i + 1];
    EXPECT_LT(compare(*a, *b), 0) << ordered[i] << " < " << ordered[i + 1];
    EXPECT_GT(compare(*b, *a), 0);
  }
  // Build metadata has to be well formed but carries no weight in the ordering.
  EXPECT_EQ(compare(*SemVer::parse("1.2.3+build.5"), *SemVer::parse("1.2.3")), 0);
  for (const char* bad :
       {"", "1", "1.2", "1.2.3.4", "01.2.3", "1.2.3-", "1.2.3-01", "1.2.3+", "1.2.3-a..b", "a.b.c",
        "1.2.3 ", "-1.2.3", "1.2.x", "18446744073709551616.0.0"})
    EXPECT_FALSE(SemVer::parse(bad)) << bad;
}

}  // namespace
}  // namespace sorvel

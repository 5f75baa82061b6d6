// The one request path of the window and the test server: command names, the raw-body
// rule, the `path` header decoded once, the token, the photo addresses and the page lookup.
#include "sorvel/request_core.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <map>
#include <mutex>
#include <vector>

#include "fs_test_support.hpp"

namespace sorvel::testing {
namespace {

using ::testing::HasSubstr;

// A plus sign stays a plus, because this is not form encoding, and "%2525" loses one layer only.
// "a%00b" is well formed but still refused because of the zero byte.
TEST(PercentDecode, DecodesOnceAndRefusesBrokenEscapesAndNul) {
  EXPECT_EQ(percentDecode("plugin%3Afs%7Cwrite_file"), "plugin:fs|write_file");
  EXPECT_EQ(percentDecode("%2Fhome%2Fusr%2Ffoto%20(1).jpg"), "/home/usr/foto (1).jpg");
  EXPECT_EQ(percentDecode("a+b"), "a+b");
  EXPECT_EQ(percentDecode("%E2%80%94"), "\xE2\x80\x94");
  EXPECT_EQ(percentDecode("%2525"), "%25");
  EXPECT_EQ(percentDecode(""), "");
  for (const char* bad : {"%", "%2", "abc%", "%zz", "%2g", "a%00b", "%u0041"})
    EXPECT_EQ(percentDecode(bad), std::nullopt) << bad;
}

// The first body opens 100,000 arrays and never closes them; the second is well formed but 300
// deep. Both must give the depth message, so the limit of 256 has to act during parsing, before a
// syntax error or deep recursion can come first.
TEST(PostedRequests, DeeplyNestedArgumentsAreRefusedWithText) {
  for (std::string body : {R"({"a":)" + std::string(100'000, '[') + "}",
                           std::string(300, '[') + std::string(300, ']')}) {
    try {
      invocationFromRequest("c", body, {{"content-type", "application/json"}});
      ADD_FAILURE() << "accepted: " << body.substr(0, 40);
    } catch (const CommandError& e) {
      EXPECT_EQ(e.text(), "invalid args for command c: nested deeper than 256 levels");
    }
  }
}

TEST(PostedRequests, KeepTheRawBodyAndParseJsonOnly) {
  // The length is given explicitly because the text starts with a zero byte, where a plain C
  // string would end.
  std::string raw("\x00\xff\x01", 3);
  // With a binary content type the body is left alone and the arguments become an empty object,
  // while the `path` header still arrives decoded.
  Invocation file = invocationFromRequest(
      "plugin:fs|write_file", raw,
      {{"content-type", "application/octet-stream"}, {"path", "photos%2Fa.jpg"}});
  EXPECT_EQ(file.body, raw);
  EXPECT_EQ(file.args, json::object());
  EXPECT_EQ(file.headers.at("path"), "photos/a.jpg");

  // The content type is recognized in any letter case, with a space before the semicolon and with
  // a charset.
  Invocation js = invocationFromRequest("plugin:fs|exists", R"({"path":"photos"})",
                                        {{"content-type", "Application/JSON ; charset=utf-8"}});
  EXPECT_EQ(js.args["path"], "photos");
  // Broken JSON must surface as CommandError, not as the JSON library's own exception.
  EXPECT_THROW(invocationFromRequest("c", "{", {{"content-type", "application/json"}}),
               CommandError);
}

TEST(PostedRequests, ThePathHeaderIsDecodedExactlyOnce) {
  struct Case {
    const char* header;
    // Empty when the header must be refused.
    std::optional<std::string> path;
  };
  // "%252e%252e" shows why one pass matters: it decodes to the literal name "%2e%2e", whereas a
  // second pass would turn it into ".." and change the folder.
  const Case cases[] = {
      {"photos%2F100%25.jpg", "photos/100%.jpg"},
      {"photos%2Fa%2541.jpg", "photos/a%41.jpg"},
      {"photos%2F%252e%252e", "photos/%2e%2e"},
      {"photos%2Fmy%20photo%20%C3%A9.jpg", "photos/my photo \xC3\xA9.jpg"},
      {"photos%2F100%.jpg", std::nullopt},
      {"photos%2Fa%00.jpg", std::nullopt},
  };
  for (const auto& c : cases) {
    try {
      Invocation inv = invocationFromRequest("plugin:fs|write_file", "x", {{"path", c.header}});
      // Also fails when a header that should be refused was accepted, since a string never equals
      // an empty optional. The catch branch checks the opposite mistake.
      EXPECT_EQ(inv.headers.at("path"), c.path) << c.header;
    } catch (const CommandError& e) {
      EXPECT_EQ(c.path, std::nullopt) << c.header;
      EXPECT_EQ(e.text(),
                "invalid args for command plugin:fs|write_file: header `path` is not valid "
                "URI-encoded text");
    }
  }
}

// The request core over the real file and path commands and a page table.
class RequestCoreTest : public FsFixture {
 protected:
  // Keys are absolute page paths with a leading slash, in the form in which the core looks them
  // up.
  std::map<std::string, std::string> pageFiles = {
      {"/index.html", "<head></head>start"},
      {"/about.html", "about"},
      {"/docs/index.html", "docs"},
      {"/assets/app.js", "js"},
  };

  // The page lookup reads `pageFiles` through `this`, so the returned core must not be used after
  // the fixture is gone. An empty token, the default, leaves requests unchecked.
  RequestCore core(std::string token = {}) {
    RequestCore::Options options;
    options.pages = [this](const std::string& path) -> std::optional<ServedFile> {
      auto it = pageFiles.find(path);
      if (it == pageFiles.end()) return std::nullopt;
      return ServedFile{it->first, mimeTypeFor(it->first), it->second};
    };
    options.token = std::move(token);
    // Leaves a visible mark, so a test can tell a reply that went through the start page step from
    // one that did not.
    options.adjustStartPage = [](ServedFile& f) { f.bytes += "+bridge"; };
    return RequestCore(*router, paths, std::move(options));
  }

  // Turns the callback style of `handle` into a plain call by waiting for the answer, which may
  // come from a worker thread. The promise lives on this stack frame, and waiting keeps it alive
  // until the callback has filled it. A request that is never answered would hang the test.
  static Response send(const RequestCore& core, Request request, EventSink emit = nullptr) {
    std::promise<Response> done;
    auto answer = done.get_future();
    core.handle(std::move(request), std::move(emit),
                [&done](Response r) { done.set_value(std::move(r)); });
    return answer.get();
  }
  // Compares names by exact letter case and returns the first match. An absent header and an empty
  // one both give an empty string.
  static std::string headerOf(const Response& r, const std::string& name) {
    for (const auto& [n, v] : r.headers)
      if (n == name) return v;
    return {};
  }
  static json envelope(const Response& r) { return json::parse(r.body); }

  // Request header names are written in lower case here and in the tests below, as the core is
  // given them.
  static Request post(std::string target, std::string body, std::string type = "application/json") {
    Request r;
    r.method = "POST";
    r.target = std::move(target);
    r.body = std::move(body);
    r.headers["content-type"] = std::move(type);
    return r;
  }
};

// A refused command is still an answered request: it comes back with status 200 and an envelope
// whose `ok` is false. Only the wrong method gives a status of its own, with plain text. The name
// is taken from the address after decoding and without the query, so
// "plugin%3Apath%7Cresolve_directory?x=1" runs `plugin:path|resolve_directory`.
TEST_F(RequestCoreTest, CommandNamesAndMethods) {
  RequestCore c = core();
  struct Case {
    Request request;
    int status;
    // Which of the two applies follows from the status: 200 is compared as JSON, the rest as text.
    json body;  // the envelope, or the plain text
  };
  Request get;
  get.method = "GET";
  get.target = "/__ipc/plugin%3Apath%7Cresolve_directory";
  const Case cases[] = {
      {get, 405, "host commands are sent with POST"},
      {post("/__ipc/", "{}"), 200, {{"ok", false}, {"error", "Command  not allowed by ACL"}}},
      {post("/__ipc/plugin%ZZ", "{}"),
       200,
       {{"ok", false}, {"error", "invalid host command name"}}},
      {post("/__ipc/plugin%3Anope%7Cx", "{}"),
       200,
       {{"ok", false}, {"error", "Command plugin:nope|x not allowed by ACL"}}},
      {post("/__ipc/plugin%3Apath%7Cresolve_directory?x=1", R"({"directory":15})"),
       200,
       {{"ok", true}, {"value", paths.appLocalData.string()}}},
      {post("/__ipc/plugin%3Apath%7Cresolve_directory",
            R"({"directory":[)" + std::string(100'000, '[') + "]}"),
       200,
       {{"ok", false},
        {"error",
         "invalid args for command plugin:path|resolve_directory: nested deeper than 256 "
         "levels"}}},
  };
  for (const auto& k : cases) {
    Response r = send(c, k.request);
    EXPECT_EQ(r.status, k.status) << k.request.target;
    if (k.status == 200) {
      EXPECT_EQ(r.type, "application/json");
      EXPECT_EQ(envelope(r), k.body) << k.request.target;
    } else {
      EXPECT_EQ(r.body, k.body.get<std::string>());
    }
    // Holds for refusals too, so no answer of a command is kept by a cache.
    EXPECT_EQ(headerOf(r, "Cache-Control"), "no-store");
  }
}

TEST_F(RequestCoreTest, WriteFileNamesAreDecodedOnce) {
  // The folder has to exist, so that the two valid names can be written and the refused ones fail
  // because of their names.
  fs::create_directories(local("photos"));
  RequestCore c = core();
  struct Case {
    const char* header;
    const char* written;  // relative to the local data folder, or null when refused
  };
  const Case cases[] = {
      {"photos%2F100%25.jpg", "photos/100%.jpg"},
      {"photos%2Fa%2541.jpg", "photos/a%41.jpg"},
      {"photos%2F%252e%252e%2Fescape.jpg", nullptr},  // "photos/%2e%2e/escape.jpg": no such folder
      {"photos%2F..%2F..%2Fescape.jpg", nullptr},
  };
  for (const auto& k : cases) {
    Request r = post("/__ipc/plugin%3Afs%7Cwrite_file", "BYTES", "application/octet-stream");
    r.headers["path"] = k.header;
    // The options travel as plain JSON in a header because the body holds the file's bytes; 15 is
    // the local data folder.
    r.headers["options"] = R"({"baseDir":15})";
    json reply = envelope(send(c, std::move(r)));
    EXPECT_EQ(reply["ok"], k.written != nullptr) << k.header << ": " << reply.dump();
    if (k.written) {
      EXPECT_EQ(slurp(local(k.written)), "BYTES") << k.header;
    }
  }
  // Decoding the third name twice would give "photos/../escape.jpg", which lands exactly here.
  EXPECT_FALSE(fs::exists(local("escape.jpg")));
  // The fourth name climbs two levels from `photos`, which would put the file beside the local
  // data folder.
  EXPECT_FALSE(fs::exists(tmp / "home/.local/share/escape.jpg"));
}

TEST_F(RequestCoreTest, EventsGoToTheSinkOrTravelInTheReply) {
  // A router of its own that permits one made-up command, so the handler can emit known events
  // without the real plugins.
  Router events(Acl({"test|events"}), 1);
  events.add("test|events", Exec::Worker, [](Invocation& inv) -> json {
    inv.emit(4, json{{"event", "Started"}});
    inv.emit(4, json{{"event", "Finished"}});
    return "done";
  });
  // Default options mean no token, so the posts below need none.
  RequestCore c(events, paths, {});
  // No push channel (the test server): the events come inside the reply, in order.
  Response bundled = send(c, post("/__ipc/test%7Cevents", "{}"));
  // Each bundled event is a pair of channel number and payload, in the order in which the handler
  // emitted them.
  EXPECT_EQ(envelope(bundled), json::parse(R"({"ok":true,"value":"done","events":[
      [4,{"event":"Started"}],[4,{"event":"Finished"}]]})"));
  // A push channel (the window): the events go there and the reply stays plain.
  std::vector<json> pushed;
  // The sink is called from wherever the handler runs, which is a worker here and not the test's
  // own thread.
  std::mutex mu;
  Response plain =
      send(c, post("/__ipc/test%7Cevents", "{}"), [&](std::uint64_t channel, const json& payload) {
        std::lock_guard lock(mu);
        pushed.push_back(json::array({channel, payload}));
      });
  EXPECT_EQ(envelope(plain), json::parse(R"({"ok":true,"value":"done"})"));
  // The handler emits both events before it returns its value, so they must have arrived by the
  // time the reply is here.
  EXPECT_EQ(pushed.size(), 2u);
  events.shutdown();
}

// Pages accept the token in the address, in the cookie or in a header, but a command accepts it in
// the header alone. Browsers attach cookies by themselves, whichever page starts a request, while
// the header has to be set on purpose by code that knows the token.
TEST_F(RequestCoreTest, TokenRules) {
  const std::string token(64, 'a');
  RequestCore c = core(token);
  auto request = [](std::string method, std::string target,
                    std::map<std::string, std::string> headers = {}) {
    Request r;
    r.method = std::move(method);
    r.target = std::move(target);
    r.headers = std::move(headers);
    // `emplace` adds the content type only if the case did not bring its own.
    r.headers.emplace("content-type", "application/json");
    r.body = R"({"directory":15})";
    return r;
  };
  const std::string cmd = "/__ipc/plugin%3Apath%7Cresolve_directory";
  const std::string cookie = "sorvel_token=" + token;
  struct Case {
    const char* name;
    Request request;
    int status;
    // True just for the page opened with the token in its address: from then on the cookie lets
    // the page's scripts and images load without repeating it.
    bool setsCookie;
  };
  const Case cases[] = {
      {"page without token", request("GET", "/"), 403, false},
      {"page with a wrong token", request("GET", "/?sorvel_token=" + std::string(64, '0')), 403,
       false},
      {"page with the token in the address", request("GET", "/?sorvel_token=" + token), 200, true},
      {"page with the cookie", request("GET", "/assets/app.js", {{"cookie", "x=1; " + cookie}}),
       200, false},
      {"page with the header", request("GET", "/", {{"x-sorvel-token", token}}), 200, false},
      {"command with the cookie alone", request("POST", cmd, {{"cookie", cookie}}), 403, false},
      {"command with the token in the address", request("POST", cmd + "?sorvel_token=" + token),
       403, false},
      {"command with the header", request("POST", cmd, {{"x-sorvel-token", token}}), 200, false},
      {"photo without token", request("GET", "/__photo/%2Fetc%2Fpasswd"), 403, false},
  };
  for (const auto& k : cases) {
    Response r = send(c, k.request);
    EXPECT_EQ(r.status, k.status) << k.name;
    // The refusal reads the same whether the token was absent or wrong. For the photo it also
    // comes before the path is looked at: without a token rule, that address gives 404 in the next
    // test.
    if (k.status == 403) {
      EXPECT_EQ(r.body, "forbidden: missing or wrong token") << k.name;
      EXPECT_THAT(r.type, HasSubstr("text/plain")) << k.name;
    }
    std::string set = headerOf(r, "Set-Cookie");
    EXPECT_EQ(!set.empty(), k.setsCookie) << k.name;
    if (k.setsCookie) {
      EXPECT_EQ(set, cookie + "; HttpOnly; SameSite=Strict; Path=/");
    }
  }
}

TEST_F(RequestCoreTest, PageLookupAndPhotoAddresses) {
  fs::create_directories(local("photos/sub"));
  spit(local("photos/sub/a b.png"), "PNG");
  // Sits in the local data folder but outside `photos`, so serving it would show that the folder
  // limit is too wide.
  spit(local("sorvel.db"), "DB");
  RequestCore c = core();
  auto get = [&](std::string target) {
    Request r;
    r.method = "GET";
    r.target = std::move(target);
    return send(c, std::move(r));
  };
  struct Case {
    const char* target;
    int status;
    const char* body;
    const char* cache;
  };
  // An address without a matching page falls back to the start page, which lets the page's own
  // routes be opened directly. "/about" finds "/about.html", "/docs" finds "/docs/index.html", and
  // "%61" is decoded to "a" before the lookup.
  const Case cases[] = {
      {"/", 200, "<head></head>start+bridge", "no-store"},
      {"/operations/production?x=1", 200, "<head></head>start+bridge", "no-store"},
      {"/about", 200, "about", "no-cache"},
      {"/docs/", 200, "docs", "no-cache"},
      {"/docs", 200, "docs", "no-cache"},
      {"/assets/app.js", 200, "js", "no-cache"},
      {"/assets/%61pp.js", 200, "js", "no-cache"},
      {"/bad%zz", 400, "bad address", "no-store"},
  };
  for (const auto& k : cases) {
    Response r = get(k.target);
    EXPECT_EQ(r.status, k.status) << k.target;
    EXPECT_EQ(r.body, k.body) << k.target;
    // The start page is adjusted on its way out and must not be stored; other pages may be stored
    // but have to be checked again before reuse.
    EXPECT_EQ(headerOf(r, "Cache-Control"), k.cache) << k.target;
    EXPECT_EQ(headerOf(r, "X-Content-Type-Options"), "nosniff") << k.target;
  }

  // Slashes are encoded too, so the absolute path forms a single segment: "/x/a b.png" becomes
  // "%2Fx%2Fa%20b.png".
  const std::string photo = "/__photo/" + [&] {
    std::string out;
    for (char ch : local("photos/sub/a b.png").string()) {
      if (ch == '/')
        out += "%2F";
      else if (ch == ' ')
        out += "%20";
      else
        out.push_back(ch);
    }
    return out;
  }();
  Response served = get(photo);
  EXPECT_EQ(served.status, 200);
  EXPECT_EQ(served.type, "image/png");
  // A photo reply names the file on disk instead of carrying its bytes. The assertion guards the
  // dereference that follows.
  ASSERT_TRUE(served.file.has_value());
  EXPECT_EQ(*served.file, local("photos/sub/a b.png"));
  // Covers a file beside `photos`, a path that enters `photos` and climbs out again, a system
  // file, and a valid photo address spoiled by a zero byte or a broken escape.
  const std::string outsides[] = {"/__photo/" + local("sorvel.db").string(),
                                  "/__photo/" + local("photos/../sorvel.db").string(),
                                  "/__photo/%2Fetc%2Fpasswd", photo + "%00", photo + "%zz"};
  for (const std::string& outside : outsides) {
    Response r = get(outside);
    // All of these get the same 404, so the reply does not tell whether a file outside the folder
    // exists.
    EXPECT_EQ(r.status, 404) << outside;
    EXPECT_FALSE(r.file.has_value()) << outside;
  }
}

}  // namespace
}  // namespace sorvel::testing

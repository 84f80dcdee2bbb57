// The GIF upload: a multipart form with the file, the credential, the account's name and the
// tags, sent to a server on the loopback address; the link comes from the answer's id. A
// failing or unreachable host, an answer without an id and a refused address end in a failure
// with the reason; the credential never reaches the log.

#include <gtest/gtest.h>

#include <fstream>

#include "ServicesTestSupport.h"
#include "core/Log.h"
#include "services/BackgroundTask.h"
#include "services/Giphy.h"
#include "services/HttpClient.h"
#include "support/LoopbackHttpServer.h"

using namespace nitro;

namespace {

// Searched for in every captured log line, so it must be a text that cannot turn up there by
// chance.
constexpr const char* kKey = "k3y-that-must-stay-secret";

// Holds what the two callbacks of an upload brought. Both texts stay empty until one of them is
// called, which is how over() tells that an answer came.
struct Outcome {
    std::string link, failure;
    bool over() const { return !link.empty() || !failure.empty(); }
};

class GiphyTest : public test::ServicesTest {
  protected:
    // The base class has already built the engine, so its data folder can be used here. The bytes
    // are no real picture, which is enough because the upload passes them on as they are. The
    // temporary stream closes at the end of its statement, before an upload reads the file.
    GiphyTest() {
        file = t.dataDir() + "/clip.gif";
        std::ofstream(file, std::ios::binary) << "GIF89a-not-really-but-bytes";
    }
    Outcome upload(GiphyUpload r) {
        Outcome o;
        // Both callbacks write to the local o by reference, so the answer has to arrive before
        // this function returns.
        Giphy::upload(
            std::move(r), nullptr, [&](const std::string& l) { o.link = l; },
            [&](const std::string& f) { o.failure = f; });
        // A headless engine answers a background task at a fixed frame, so running exactly this
        // many frames is enough, however fast the worker was. With fewer, the check below would
        // fail and a late callback would write to an Outcome that is gone.
        t.frames(BackgroundTask::kHeadlessFrames);
        EXPECT_TRUE(o.over());
        return o;
    }
    std::string file;
};

}  // namespace

TEST_F(GiphyTest, TheFormReachesTheServerAndTheAnswersIdBecomesTheLink) {
    LogCapture log;
    // The handler gives the same reply to whatever is sent; the request itself is examined
    // afterwards through requests().
    test::LoopbackHttpServer server([](const test::HttpRequest&) {
        return test::HttpReply{200,
                               R"({"data":{"id":"Abc123xyz"},"meta":{"status":200,"msg":"OK"}})"};
    });
    Outcome o = upload({.filePath = file,
                        .tags = "golf,nitrolane",
                        .username = "nitrolane",
                        .apiKey = kKey,
                        .uploadUrl = server.url("/v1/gifs")});
    EXPECT_EQ(o.failure, "");
    // The reply holds only an id, so the link must be the default prefix with "Abc123xyz" added,
    // whatever address the upload went to.
    EXPECT_EQ(o.link, std::string(Giphy::kDefaultLinkPrefix) + "Abc123xyz");
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // Refers into the local copy of the list, so later uploads do not affect it. The at() calls
    // below throw when a form field is missing, which fails the test as well.
    const test::HttpRequest& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/v1/gifs") << "the credential is not in the address";
    EXPECT_EQ(r.fields.at("api_key").data, kKey);
    EXPECT_EQ(r.fields.at("username").data, "nitrolane");
    EXPECT_EQ(r.fields.at("tags").data, "golf,nitrolane");
    EXPECT_EQ(r.fields.at("file").data, "GIF89a-not-really-but-bytes");
    EXPECT_EQ(r.fields.at("file").contentType, "image/gif");
    EXPECT_TRUE(log.contains("giphy: uploading " + file + " to " + server.url("/v1/gifs")));
    EXPECT_TRUE(log.contains("giphy: uploaded: " + o.link));
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;

    // Without an account name the form carries none.
    upload({.filePath = file, .apiKey = kKey, .uploadUrl = server.url("/v1/gifs")});
    // The server keeps its earlier request, so the second upload is found at index 1.
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].fields.count("username"), 0u);
    EXPECT_EQ(server.requests()[1].fields.count("tags"), 0u);
}

TEST_F(GiphyTest, FailuresSayWhyAndNeverShowTheCredential) {
    LogCapture log;
    // Three cases below name this server, but only the one with both a credential and an existing
    // file may arrive. The single request counted at the end shows that the other two stopped
    // before sending.
    test::LoopbackHttpServer refusing([](const test::HttpRequest&) {
        return test::HttpReply{401, R"({"meta":{"status":401,"msg":"Unauthorized"}})"};
    });
    // An id with slashes, dots and a query would change where the link leads, so it is treated as
    // if the answer held none.
    test::LoopbackHttpServer odd([](const test::HttpRequest&) {
        return test::HttpReply{200, R"({"data":{"id":"../../evil?x=1"}})"};
    });
    // The body is not JSON, so there is no message to add and the reason begins with the bare
    // status.
    test::LoopbackHttpServer broken([](const test::HttpRequest&) {
        return test::HttpReply{500, "<html>oops</html>", "text/html"};
    });
    // Nothing listens on this port, so the connection fails on this machine without needing an
    // outside network.
    std::string nowhere = "http://127.0.0.1:" + std::to_string(test::unusedLoopbackPort()) + "/up";
    struct Case {
        GiphyUpload request;
        std::string failure;  // the start of the reason
    } cases[] = {
        {{.filePath = file, .apiKey = kKey, .uploadUrl = refusing.url("/")},
         "HTTP 401 (Unauthorized)"},
        {{.filePath = file, .apiKey = kKey, .uploadUrl = odd.url("/")},
         "the service's answer holds no link"},
        {{.filePath = file, .apiKey = kKey, .uploadUrl = broken.url("/")}, "HTTP 500"},
        {{.filePath = file, .apiKey = kKey, .uploadUrl = nowhere}, "Failed to connect"},
        {{.filePath = file, .apiKey = "", .uploadUrl = refusing.url("/")},
         "no account credential is set"},
        {{.filePath = file + ".missing", .apiKey = kKey, .uploadUrl = refusing.url("/")},
         "no file at"},
        {{.filePath = file, .apiKey = kKey, .uploadUrl = "http://example.com/up"},
         "http://example.com/up: plain http is only for this machine"},
        {{.filePath = file, .apiKey = kKey, .uploadUrl = "file:///etc/passwd"},
         "file:///etc/passwd: only http and https"},
    };
    for (const Case& c : cases) {
        Outcome o = upload(c.request);
        EXPECT_EQ(o.link, "");
        // rfind with position 0 can match only at the start, which makes this a prefix test. The
        // rest of a reason, such as the details of a failed connection, may vary.
        EXPECT_EQ(o.failure.rfind(c.failure, 0), 0u) << o.failure;
        // The log has to carry the full reason that the callback received, not just the expected
        // beginning.
        EXPECT_TRUE(log.contains("giphy: upload failed: " + o.failure));
    }
    // Only the first two reached a server; the refused requests never left the machine.
    EXPECT_EQ(refusing.requests().size(), 1u);
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST(HttpClient, SpeaksHttpsAnywhereAndPlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {{"https://upload.giphy.com/v1/gifs", true},
                 {"http://127.0.0.1:8080/x", true},
                 {"http://localhost/x", true},
                 {"http://[::1]:99/x", true},
                 {"http://upload.giphy.com/v1/gifs", false},
                 {"ftp://example.com/x", false},
                 {"https://exa mple.com", false},
                 {"not an address", false},
                 {"", false}};
    for (const Case& c : cases) EXPECT_EQ(HttpClient::acceptable(c.url, nullptr), c.ok) << c.url;
}

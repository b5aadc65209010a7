/*
 * Runs HTTP GET requests against servers on the loopback interface and checks the status, body,
 * error text and duration of the answers. TestServer gives real answers from a thread of its own,
 * while SilentServer accepts connections and leaves them waiting, which lets a test choose the
 * timeout that must fire. The name lookup test instead forks a child with its own view of the
 * resolver settings and gets the result back through a pipe. Error texts are mostly compared
 * whole, so rewording one in the client means changing it here too.
 */
#include "engine/platform/desktop/curl_http.h"
#include "engine/platform/platform.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A server of the test's own on a free port of 127.0.0.1.
class TestServer {
 public:
  TestServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server_.Get("/teapot", [](const httplib::Request&, httplib::Response& res) {
      res.status = 418;
      res.set_content("short and stout", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(100000, 'x'), "text/plain");
    });
    // No length is declared and the body never ends: only the cap stops the download.
    server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      // The result of write is handed back so that the provider stops once the client has hung up;
      // returning true regardless would keep it going after the connection is gone.
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        std::string chunk(8192, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    // Has no leading slash, so it resolves against the folder of the request: /dir/relative leads
    // to /dir/ok. That body is "dir" and not "hello", which tells it apart from a jump to /ok.
    server_.Get("/dir/relative", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ok"); });
    server_.Get("/dir/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("dir", "text/plain"); });
    server_.Get("/loop-a", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop-b"); });
    server_.Get("/loop-b", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop-a"); });
    server_.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", "ftp://x/");
    });
    // Binding also listens, so requests queue until the thread starts accepting.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~TestServer() {
    // Must come before the join, since the thread stays inside listen_after_bind until the server
    // is stopped.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Completes connections in the kernel's backlog but never reads or answers.
class SilentServer {
 public:
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero here, so the kernel picks a free one; getsockname below reads back
    // which.
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // Listening is enough for the kernel to finish the handshake without an accept. The client
    // therefore gets past its connect timeout and ends up waiting for data.
    listen(fd_, 8);
    socklen_t length = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentServer() { close(fd_); }
  std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Url() const { return Origin() + "/"; }
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The read timeout is well below the total one, so a silent server trips it first. The cap of 4096
// bytes is smaller than a single 8192 byte chunk of /endless and far below the 100000 bytes of
// /big.
const hh::HttpOptions kFast{.connectTimeout = 0.3, .readTimeout = 0.3, .totalTimeout = 2, .maxBodyBytes = 4096};

TEST(HttpGet, ReportsStatusBodyAndErrorPerAnswer) {
  struct Case {
    std::string path;
    bool ok;
    int status;
    std::string body;
    std::string error;
  };
  // An HTTP error keeps its status and body, while a body over the cap gives status 0 and no
  // partial text. From /loop-a five redirects are followed, ending at /loop-b; its answer would be
  // the sixth, so the request fails with that 302 as its status.
  const std::vector<Case> cases = {
      {"/ok", true, 200, "hello", ""},
      {"/missing", false, 404, "", "HTTP status 404"},
      {"/teapot", false, 418, "short and stout", "HTTP status 418"},
      {"/moved", true, 200, "hello", ""},
      {"/dir/relative", true, 200, "dir", ""},
      {"/loop-a", false, 302, "", "too many redirects (more than 5)"},
      {"/to-ftp", false, 302, "", "redirect to a malformed or unsupported URL: \"ftp://x/\""},
      {"/big", false, 0, "", "body larger than 4096 bytes"},
      {"/endless", false, 0, "", "body larger than 4096 bytes"},
  };
  TestServer server;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto expect = [&c](const hh::HttpResult& result) {
      EXPECT_EQ(result.ok, c.ok);
      EXPECT_EQ(result.status, c.status);
      EXPECT_EQ(result.body, c.body);
      EXPECT_EQ(result.error, c.error);
    };
    expect(hh::HttpGet(server.Url(c.path), kFast));
    // The platform's request, answered beside the caller, gives the same.
    std::unique_ptr<hh::HttpRequest> request = hh::NativePlatform().StartHttpGet(server.Url(c.path), kFast);
    // Wait comes before Result, so the answer is complete when it is compared.
    ASSERT_TRUE(request->Wait());
    EXPECT_TRUE(request->Done());
    expect(request->Result());
  }
}

TEST(HttpGet, SilentServerIsEndedByTheReadTimeout) {
  SilentServer server;
  auto start = std::chrono::steady_clock::now();
  hh::HttpResult result = hh::HttpGet(server.Url(), kFast);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.status, 0);
  // The message names the origin without the path, hence Origin() and not Url().
  EXPECT_EQ(result.error, "request to " + server.Origin() + " failed: timed out, no data for 0.3 s");
  // The bound lies under the total timeout of 2 s, so a request ended by that one would fail here.
  EXPECT_LT(SecondsSince(start), 1.5);
}

TEST(HttpGet, TotalTimeoutEndsARequestThatOtherwiseWaitsLonger) {
  SilentServer server;
  auto start = std::chrono::steady_clock::now();
  // The reverse of the test above: the connect and read limits of 5 s are out of reach, which
  // leaves the total of 0.3 s to end the request.
  hh::HttpResult result = hh::HttpGet(server.Url(), {.connectTimeout = 5, .readTimeout = 5, .totalTimeout = 0.3});
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "timed out: no answer within the total timeout of 0.3 s");
  EXPECT_LT(SecondsSince(start), 1.5);
}

TEST(HttpGet, RefusedConnectionSaysSo) {
  int port = 0;
  {
    SilentServer closed;  // the port is free again once it is gone
    port = closed.Port();
  }
  hh::HttpResult result = hh::HttpGet("http://127.0.0.1:" + std::to_string(port) + "/", kFast);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "connection refused by 127.0.0.1:" + std::to_string(port));
}

// A name server that takes every query and never answers, in a child process whose own mount
// namespace puts it in /etc/resolv.conf: the lookup must end with the request's deadline. Needs root
// (a mount namespace, port 53); elsewhere the test is skipped.
TEST(HttpGet, NameLookupEndsWithTheTotalTimeout) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root for a mount namespace and port 53";
  // The exit code with which the child asks the parent to skip; it differs from the 0 and 1 used
  // for a finished run.
  constexpr int kSkip = 77;
  // An address of its own on loopback, so that parallel runs do not share a port.
  std::string nameServer = "127.53." + std::to_string(getpid() % 250 + 1) + ".1";
  std::string resolv = "/tmp/hh-resolv-" + std::to_string(getpid());
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(53);
    inet_pton(AF_INET, nameServer.c_str(), &addr.sin_addr);
    int silent = socket(AF_INET, SOCK_DGRAM, 0);
    bool ready = silent >= 0 && bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    // The order matters: first a mount namespace of the child's own, then private propagation for
    // the whole tree. Without the second step the bind mount below could spread to the namespace
    // the parent lives in.
    ready = ready && unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (ready) {
      FILE* file = fopen(resolv.c_str(), "w");
      // Closing is part of the check, as it flushes the line to the file before the resolver reads
      // it.
      ready = file && fprintf(file, "nameserver %s\n", nameServer.c_str()) > 0 && fclose(file) == 0;
    }
    ready = ready && mount(resolv.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) == 0;
    // Uses _exit so that the forked copy does not run the test program's exit handlers or flush
    // output buffers inherited from the parent.
    if (!ready) _exit(kSkip);
    auto start = std::chrono::steady_clock::now();
    hh::HttpResult result = hh::HttpGet("http://adconfig.hushhouse.test/adconfig.json",
                                        {.connectTimeout = 5, .readTimeout = 5, .totalTimeout = 0.5});
    // One line of the form "seconds error"; the parent takes it apart again with stod and find.
    std::string line = std::to_string(SecondsSince(start)) + " " + result.error;
    ssize_t written = write(report[1], line.data(), line.size());
    _exit(written > 0 ? 0 : 1);
  }
  // The parent has to drop its own write end, or the read loop below would not see end of file
  // after the child exits.
  close(report[1]);
  std::string line;
  char chunk[512];
  for (ssize_t n; (n = read(report[0], chunk, sizeof chunk)) > 0;) line.append(chunk, static_cast<size_t>(n));
  close(report[0]);
  int status = 0;
  // The child is reaped before its resolver file is removed and before any skip or failure
  // returns, so neither a zombie nor the file is left behind.
  waitpid(child, &status, 0);
  unlink(resolv.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == kSkip) GTEST_SKIP() << "no mount namespace or port 53 here";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  // stod stops at the space after the number, so the error text behind it does no harm.
  double seconds = std::stod(line);
  EXPECT_LT(seconds, 1.5) << line;
  EXPECT_NE(line.find("timed out"), std::string::npos) << line;
}

TEST(HttpGet, HttpsToAPlainServerFailsCleanly) {
  TestServer server;
  hh::HttpResult result = hh::HttpGet(server.Url("/ok", "https"), kFast);
  EXPECT_FALSE(result.ok);
  // The rest of the message comes from the TLS library and may differ between its versions, so a
  // part of it is compared.
  EXPECT_NE(result.error.find("SSL"), std::string::npos) << result.error;
}

TEST(HttpGet, RefusesMalformedAndUnsupportedUrls) {
  // Covers an empty text, another scheme, a missing host, a space in the host, user information, a
  // port above 65535, a port that is no number and an unclosed IPv6 bracket.
  const std::vector<std::string> urls = {"",          "ftp://example.org/", "http://",
                                         "http:///x", "http://a b/",        "http://user:pw@127.0.0.1/",
                                         "http://127.0.0.1:99999/", "http://127.0.0.1:x/", "http://[::1/"};
  for (const auto& url : urls) {
    hh::HttpResult result = hh::HttpGet(url, kFast);
    EXPECT_FALSE(result.ok) << url;
    EXPECT_EQ(result.error, "malformed or unsupported URL: \"" + url + "\"");
  }
}

}  // namespace

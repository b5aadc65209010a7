// A platform for tests, made the active one for its lifetime: folders under a scratch root, opened
// addresses, vibrations and whole-file writes recorded, a clock the test sets, and HTTP requests
// that stay unanswered until the test answers them and never block (as in the browser, unless
// `canWait` is set, which answers a waited-for request with `waitAnswer`). Frames in a plain loop.
#pragma once

#include "engine/platform/platform.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hh::testing {

class FakePlatform : public Platform {
 public:
  struct Request {
    std::string url;
    HttpOptions options;
    std::optional<HttpResult> answer;
  };

  explicit FakePlatform(std::filesystem::path root) : root_(std::move(root)) { SetActivePlatform(this); }
  ~FakePlatform() override { SetActivePlatform(nullptr); }
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  std::filesystem::path DataFolder() const override { return root_ / "data"; }
  std::filesystem::path CacheFolder() const override { return root_ / "cache"; }
  void FileWritten(const std::filesystem::path& file) override { written.push_back(file); }
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  double Now() const override { return now; }
  bool OpenHaptics() override { return true; }
  bool Vibrate(int ms) override {
    pulses.push_back(ms);
    return true;
  }
  std::unique_ptr<HttpRequest> StartHttpGet(const std::string& url, const HttpOptions& options) override {
    requests.push_back(std::make_shared<Request>(Request{url, options, std::nullopt}));
    return std::make_unique<PendingRequest>(requests.back(), *this);
  }
  int RunFrames(FrameLoop loop) override {
    while (loop.frame()) ++frames;
    return loop.finish();
  }

  void Tell(LifecycleEvent event) const { NotifyLifecycle(event); }

  double now = 0;
  bool canWait = false;
  HttpResult waitAnswer;
  int frames = 0;
  std::vector<std::string> opened;
  std::vector<int> pulses;
  std::vector<std::filesystem::path> written;
  std::vector<std::shared_ptr<Request>> requests;

 private:
  class PendingRequest : public HttpRequest {
   public:
    PendingRequest(std::shared_ptr<Request> request, const FakePlatform& platform)
        : request_(std::move(request)), platform_(platform) {}
    bool Done() override { return request_->answer.has_value(); }
    bool Wait() override {
      if (!Done() && platform_.canWait) request_->answer = platform_.waitAnswer;
      return Done();
    }
    HttpResult Result() override { return request_->answer.value_or(HttpResult{.error = "not answered"}); }

   private:
    std::shared_ptr<Request> request_;
    const FakePlatform& platform_;
  };

  std::filesystem::path root_;
};

}  // namespace hh::testing

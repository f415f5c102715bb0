#pragma once
// Web requests with libcurl on one worker thread: HTTPS only (redirects too),
// certificates and host names verified, a total timeout and a cap on the bytes
// read. The frame thread only starts requests and polls them.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services/web_request.h"

namespace platform {

class CurlWebClient : public eng::WebClient {
 public:
  // caFile: a certificate authority to trust besides the system's ones (may be empty).
  explicit CurlWebClient(std::string caFile = {});
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  std::shared_ptr<eng::WebRequest> Get(eng::WebRequestOptions options) override;

  struct Job;

 private:
  void Work();

  std::string caFile_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::shared_ptr<Job> current_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform

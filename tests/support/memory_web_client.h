#pragma once
// A web client for tests: requests wait until the test answers them, or a
// responder answers them at once.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/services/web_request.h"

namespace eng {

class MemoryWebRequest : public WebRequest {
 public:
  explicit MemoryWebRequest(WebRequestOptions o) : options(std::move(o)) {}
  bool IsDone() const override { return done_ && !aborted; }
  const WebResponse& response() const override { return response_; }
  void Abort() override { aborted = true; }
  void Finish(WebResponse r) {
    response_ = std::move(r);
    done_ = true;
  }

  const WebRequestOptions options;
  bool aborted = false;

 private:
  bool done_ = false;
  WebResponse response_;
};

class MemoryWebClient : public WebClient {
 public:
  std::shared_ptr<WebRequest> Get(WebRequestOptions options) override;
  // Answers each request as it is made, unless it gives nothing.
  std::function<std::optional<WebResponse>(const WebRequestOptions&)> responder;
  std::vector<std::shared_ptr<MemoryWebRequest>> requests;
};

WebResponse OkResponse(std::string body);
WebResponse FailedResponse(std::string error, long status = 0);

}  // namespace eng

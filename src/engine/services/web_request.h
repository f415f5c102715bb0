#pragma once
// An outside web request: started on the frame thread, answered on another one,
// and polled by the frame thread, which never waits for it.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct WebRequestOptions {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  double timeoutSeconds = 1.0;      // the whole exchange, redirects included
  size_t maxBytes = 64 * 1024;      // a longer body fails the request
  bool wantBody = true;             // false: only ask whether the page is there
};

struct WebResponse {
  bool ok = false;     // a 2xx answer with the whole body
  long status = 0;     // the final HTTP status, 0 when no answer came
  std::string body;
  std::string error;   // why it failed, for the log
};

class WebRequest {
 public:
  virtual ~WebRequest() = default;
  virtual bool IsDone() const = 0;
  // Only once IsDone() is true.
  virtual const WebResponse& response() const = 0;
  // Stops waiting; the answer, if one comes, is dropped.
  virtual void Abort() = 0;
};

class WebClient {
 public:
  virtual ~WebClient() = default;
  virtual std::shared_ptr<WebRequest> Get(WebRequestOptions options) = 0;
};

}  // namespace eng

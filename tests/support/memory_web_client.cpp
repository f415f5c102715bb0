/*
 * Hands out requests that stay unfinished until answered, and builds the responses to answer them
 * with.
 */
#include "support/memory_web_client.h"

namespace eng {

std::shared_ptr<WebRequest> MemoryWebClient::Get(WebRequestOptions options) {
  auto r = std::make_shared<MemoryWebRequest>(std::move(options));
  // Listed before the responder runs, so the responder already finds its own request here.
  requests.push_back(r);
  if (responder)
    if (auto answer = responder(r->options)) r->Finish(std::move(*answer));
  return r;
}

WebResponse OkResponse(std::string body) {
  WebResponse r;
  r.ok = true;
  r.status = 200;
  r.body = std::move(body);
  return r;
}

WebResponse FailedResponse(std::string error, long status) {
  WebResponse r;
  r.status = status;
  r.error = std::move(error);
  return r;
}

}  // namespace eng

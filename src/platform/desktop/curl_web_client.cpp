/*
 * Fetches web answers on one background thread, one request at a time in the order they were asked
 * for. Get queues a job under the mutex and hands the same shared object to the caller, so it
 * lives as long as either side needs it. The worker takes jobs from the front, lets curl fill the
 * result and then sets the done flag that callers poll. Destruction aborts what is queued or
 * running and joins the thread.
 */
#include "platform/desktop/curl_web_client.h"

#include <curl/curl.h>

#include <atomic>

namespace platform {

struct CurlWebClient::Job : eng::WebRequest {
  explicit Job(eng::WebRequestOptions o) : options(std::move(o)) {}
  // Pairs with the release store in Work: whoever reads true here also sees the finished result.
  bool IsDone() const override { return done.load(std::memory_order_acquire); }
  const eng::WebResponse& response() const override { return result; }
  void Abort() override { aborted.store(true, std::memory_order_relaxed); }

  const eng::WebRequestOptions options;
  eng::WebResponse result;  // written by the worker before `done`, read after it
  std::atomic<bool> done{false};
  std::atomic<bool> aborted{false};
  // A plain bool will do: WriteBody sets it and Perform reads it, both on the worker.
  bool tooLarge = false;
};

namespace {

std::once_flag curlInit;

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<CurlWebClient::Job*>(user);
  size_t n = size * count;
  // Checked before appending, so the body never outgrows the cap: with a cap of 1000 and 900
  // stored, a piece of 200 is refused whole.
  if (job->result.body.size() + n > job->options.maxBytes) {
    job->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  job->result.body.append(data, n);
  return n;
}

// Curl calls this during the transfer; a non-zero return ends it with an error, which is how Abort
// reaches a running request.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* job = static_cast<CurlWebClient::Job*>(user);
  return job->aborted.load(std::memory_order_relaxed) ? 1 : 0;
}

void Perform(CurlWebClient::Job& job, const std::string& caFile) {
  eng::WebResponse& r = job.result;
  // Checked here too, so a plain-http address never reaches the network.
  if (job.options.url.rfind("https://", 0) != 0) {
    r.error = "only https addresses are fetched";
    return;
  }
  CURL* h = curl_easy_init();
  if (!h) {
    r.error = "curl_easy_init failed";
    return;
  }
  char errorText[CURL_ERROR_SIZE] = {0};
  long ms = long(job.options.timeoutSeconds * 1000);
  // Curl takes 0 as no timeout, so 0.0004 seconds, cut to 0 ms, must become 1.
  if (ms < 1) ms = 1;
  curl_slist* headers = nullptr;
  for (auto& [k, v] : job.options.headers) headers = curl_slist_append(headers, (k + ": " + v).c_str());

  curl_easy_setopt(h, CURLOPT_URL, job.options.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  // The system's authorities stay trusted through their folder; this file adds one.
  if (!caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
  // Keeps curl from using signals for its timeouts, which does not suit a process with several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, ms);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, ms);
  // Stops early when the server announces too large a size; WriteBody counts the bytes that really
  // arrive.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(job.options.maxBytes));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(h, CURLOPT_NOBODY, job.options.wantBody ? 0L : 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &job);
  // Progress reporting is off by default, and without it Progress would not be called and aborts
  // would go unnoticed.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &job);

  CURLcode code = curl_easy_perform(h);
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.status);
  // Tested first, because a stop by WriteBody otherwise reads as a mere write error.
  if (job.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "the answer is larger than " + std::to_string(job.options.maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    r.error = std::string(curl_easy_strerror(code)) + (errorText[0] ? std::string(": ") + errorText : "");
  } else if (r.status < 200 || r.status > 299) {
    r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.ok = true;
  }
  // A failed request never hands out a partial or error-page body.
  if (!r.ok) r.body.clear();
  // Curl does not copy the list, so it may be freed only after the transfer.
  curl_slist_free_all(headers);
  curl_easy_cleanup(h);
}

}  // namespace

CurlWebClient::CurlWebClient(std::string caFile) : caFile_(std::move(caFile)) {
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // Started last, since Work uses the queue, mutex and condition variable at once.
  worker_ = std::thread([this] { Work(); });
}

CurlWebClient::~CurlWebClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (auto& j : queue_) j->Abort();
    if (current_) current_->Abort();
  }
  wake_.notify_all();
  worker_.join();  // the request in flight ends within its timeout, or at once when aborted
}

std::shared_ptr<eng::WebRequest> CurlWebClient::Get(eng::WebRequestOptions options) {
  auto job = std::make_shared<Job>(std::move(options));
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(job);
  }
  wake_.notify_one();
  return job;
}

void CurlWebClient::Work() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = queue_.front();
      queue_.pop_front();
      // Lets the destructor reach the job that has left the queue but is still running.
      current_ = job;
    }
    // The log is the frame thread's: whoever polls the answer logs its error.
    if (!job->aborted.load(std::memory_order_relaxed)) Perform(*job, caFile_);
    // Also reached by a job aborted while it waited, so its poller does not wait forever.
    job->done.store(true, std::memory_order_release);
    std::lock_guard lock(mutex_);
    current_.reset();
  }
}

}  // namespace platform

/*
 * Runs texture drawing functions on worker threads and hands over their results by key. The jobs
 * sit in one map kept in the engine's resources, made on the first DrawAhead. TakeDrawnAhead
 * removes an entry and waits for its result, or draws on the calling thread, while DrawingAhead
 * copies the futures and leaves the map as it is.
 */
#include "content/art/drawn_ahead.h"

#include <future>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace content::art {
namespace {

constexpr const char* kJobsName = "pictures drawn ahead";

// The pictures being drawn, by key. Only the main thread touches the map; the
// workers only run their drawing function. Teardown waits for unfinished ones.
struct DrawnAhead {
  std::map<std::string, std::shared_future<eng::TexturePtr>> jobs;
};

DrawnAhead& Jobs(eng::Engine& engine) {
  auto jobs = engine.resources().Get<DrawnAhead>(kJobsName);
  if (!jobs) {
    jobs = std::make_shared<DrawnAhead>();
    engine.resources().Add<DrawnAhead>(kJobsName, jobs);
  }
  return *jobs;
}

}  // namespace

void DrawAhead(eng::Engine& engine, const std::string& key, DrawTexture draw) {
  // Replacing a job whose last future is the one in the map blocks until that job ends, since
  // futures from std::async wait when released. The new job has already started by then.
  Jobs(engine).jobs[key] = std::async(std::launch::async, std::move(draw)).share();
}

eng::TexturePtr TakeDrawnAhead(eng::Engine& engine, const std::string& key, const DrawTexture& draw) {
  auto jobs = engine.resources().Get<DrawnAhead>(kJobsName);
  if (jobs) {
    auto it = jobs->jobs.find(key);
    if (it != jobs->jobs.end()) {
      // The entry leaves the map before the wait, so the key is free even if get() rethrows what
      // the drawing threw. A null result falls through to drawing here.
      std::shared_future<eng::TexturePtr> job = std::move(it->second);
      jobs->jobs.erase(it);
      if (eng::TexturePtr t = job.valid() ? job.get() : nullptr) return t;
    }
  }
  eng::log::Debug("TakeDrawnAhead: \"{}\" was not drawn ahead; drawing it now", key);
  return draw();
}

std::vector<std::shared_future<eng::TexturePtr>> DrawingAhead(eng::Engine& engine) {
  std::vector<std::shared_future<eng::TexturePtr>> out;
  if (auto jobs = engine.resources().Get<DrawnAhead>(kJobsName))
    for (const auto& [key, job] : jobs->jobs) out.push_back(job);
  return out;
}

void DropDrawnAhead(eng::Engine& engine) {
  if (auto jobs = engine.resources().Get<DrawnAhead>(kJobsName)) jobs->jobs.clear();
}

}  // namespace content::art

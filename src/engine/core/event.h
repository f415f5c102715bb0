#pragma once
// A multicast event: handlers are called in subscription order. Unsubscribing is by
// the token that Subscribe returned, or by the owner pointer given at subscription.
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  Token Subscribe(Handler h, const void* owner = nullptr) {
    Token t = ++next_;
    handlers_.push_back({t, owner, std::move(h)});
    return t;
  }
  void Unsubscribe(Token t) {
    std::erase_if(handlers_, [t](const Entry& e) { return e.token == t; });
  }
  void UnsubscribeOwner(const void* owner) {
    if (!owner) return;
    std::erase_if(handlers_, [owner](const Entry& e) { return e.owner == owner; });
  }
  void Clear() { handlers_.clear(); }
  size_t Count() const { return handlers_.size(); }
  bool Empty() const { return handlers_.empty(); }

  // Handlers may subscribe or unsubscribe while the event runs; the call walks a copy.
  void Invoke(Args... args) const {
    if (handlers_.empty()) return;
    auto snapshot = handlers_;
    for (auto& e : snapshot) e.fn(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    Token token;
    const void* owner;
    Handler fn;
  };
  std::vector<Entry> handlers_;
  Token next_ = 0;
};

}  // namespace eng

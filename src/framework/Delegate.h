// A multicast callback: every function added is called, in the order added, synchronously.
// Assigning a function replaces whatever was there, which is how an action changes owner.
#pragma once

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

namespace framework {

template <class... Args>
class Delegate {
  public:
    Delegate() = default;
    template <class F>
    requires std::invocable<F&, Args...> &&
        (!std::same_as<std::decay_t<F>, Delegate>)Delegate(F fn) {
        handlers_.emplace_back(std::move(fn));
    }

    Delegate& operator+=(std::function<void(Args...)> fn) {
        handlers_.push_back(std::move(fn));
        return *this;
    }
    explicit operator bool() const { return !handlers_.empty(); }

    // Handlers may reassign this delegate while it runs: they run from a copy.
    void operator()(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& handler : handlers) handler(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace framework

// The two halves every network client of the engine has: a worker thread running an io_context,
// on which all its network work happens in order, and the way back, events handed to the main
// thread's queue, each run only while the object that connected lives and its handler has not
// been let go.
#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <functional>
#include <memory>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Weak.h"

namespace engine {

class SceneObject;

class IoThread {
  public:
    IoThread() : thread_([this] { io_.run(); }) {}
    IoThread(const IoThread&) = delete;
    IoThread& operator=(const IoThread&) = delete;
    ~IoThread() { Join(); }

    boost::asio::io_context& Context() { return io_; }
    template <class Fn>
    void Post(Fn fn) {
        boost::asio::post(io_, std::move(fn));
    }
    // Lets the thread finish what has been posted, then waits for it. The owner calls it before
    // anything the posted work uses is destroyed.
    void Join() {
        work_.reset();
        if (thread_.joinable())
            thread_.join();
    }

  private:
    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_ =
        boost::asio::make_work_guard(io_);
    std::thread thread_;
};

template <class Event>
class MainThreadEvents {
  public:
    using Handler = std::function<void(const Event&)>;

    explicit MainThreadEvents(MainThreadQueue& queue) : queue_(queue) {}

    void Reset(Weak<SceneObject> owner, std::weak_ptr<Handler> handler) {
        owner_ = std::move(owner);
        handler_ = std::move(handler);
    }
    void Deliver(Event event) {
        queue_.Post(owner_, [handler = handler_, event = std::move(event)] {
            if (auto live = handler.lock())
                (*live)(event);
        });
    }
    // Any other work for the main thread, run while the owner lives.
    void Post(std::function<void()> fn) { queue_.Post(owner_, std::move(fn)); }

  private:
    MainThreadQueue& queue_;
    Weak<SceneObject> owner_;
    std::weak_ptr<Handler> handler_;
};

}  // namespace engine

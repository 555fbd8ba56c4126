// The network view of an object: remote calls by method name go out through it, and the
// methods registered on it run when a call arrives. A view placed in the scene belongs to the
// room's master client; the view of a network-instantiated object belongs to its maker.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/net/RoomData.h"

namespace fairo {

class RoomView : public engine::Component {
  public:
    // Runs `method` with arguments of exactly these types (std::string, int, float,
    // engine::Vec2), in order: view.On<int>("Turn", [](int actor) {...}). A call whose
    // arguments differ is dropped with a log line, never converted.
    template <class... Args, class Fn>
    void On(const std::string& method, Fn fn) {
        handlers_[method] = [fn = std::move(fn)](const engine::RoomArguments& args) {
            return Apply<Args...>(fn, args, std::index_sequence_for<Args...>());
        };
    }

    // Sends the call to the room. With target All it also runs here, at once, inside this
    // call; the others run it in the order this client sent its calls.
    template <class... Args>
    void Call(const std::string& method, engine::RoomCallTarget target, const Args&... args) {
        Send(method, target, {ToArgument(args)...});
    }

    // True only on the client that controls the view.
    bool IsMine() const;
    // The maker's actor number for an instantiated object; 0 for a view placed in the scene.
    int OwnerActorNumber() const { return owner_; }
    // The room's number of an instantiated object; 0 until the service has answered, and for
    // a view placed in the scene.
    int ObjectId() const { return objectId_; }

  protected:
    void OnCreate() override;

  private:
    friend class RoomNetwork;
    using Handler = std::function<bool(const engine::RoomArguments&)>;

    template <class... Args, class Fn, std::size_t... I>
    static bool Apply(const Fn& fn, const engine::RoomArguments& args, std::index_sequence<I...>) {
        if (args.size() != sizeof...(Args) || !(std::holds_alternative<Args>(args[I]) && ...))
            return false;
        fn(std::get<Args>(args[I])...);
        return true;
    }

    static engine::RoomArgument ToArgument(const std::string& v) { return v; }
    static engine::RoomArgument ToArgument(const char* v) { return std::string(v); }
    static engine::RoomArgument ToArgument(int v) { return v; }
    static engine::RoomArgument ToArgument(float v) { return v; }
    static engine::RoomArgument ToArgument(engine::Vec2 v) { return v; }

    void Send(const std::string& method, engine::RoomCallTarget target, engine::RoomArguments args);
    // Whether a method of that name is registered here; runs it when the arguments match.
    bool Receive(const std::string& method, const engine::RoomArguments& args);

    std::map<std::string, Handler> handlers_;
    int owner_ = 0;
    int objectId_ = 0;
};

}  // namespace fairo

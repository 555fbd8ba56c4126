/*
 * Joins a view to its runtime's RoomNetwork: the view registers itself on creation, hands outgoing
 * calls over, and finds the handler for an incoming call by its name.
 */
#include "scribble/RoomView.h"

#include "engine/core/Runtime.h"
#include "scribble/RoomNetwork.h"

namespace fairo {

void RoomView::OnCreate() {
    GetRuntime().GetService<RoomNetwork>().AddView(*this);
}

bool RoomView::IsMine() const {
    const RoomNetwork& network = GetRuntime().GetService<RoomNetwork>();
    // Control of a scene view (owner 0) moves with the master role; an instantiated one keeps its
    // maker.
    return owner_ == 0 ? network.IsMasterClient() : owner_ == network.LocalActorNumber();
}

void RoomView::Send(const std::string& method, engine::RoomCallTarget target,
                    engine::RoomArguments args) {
    GetRuntime().GetService<RoomNetwork>().Call(method, target, std::move(args));
}

bool RoomView::Receive(const std::string& method, const engine::RoomArguments& args) {
    const auto it = handlers_.find(method);
    if (it == handlers_.end())
        return false;
    if (!it->second(args))
        GetRuntime().GetLog().Warning("Dropped the call " + method +
                                      ": its arguments are not of the expected types");
    // True even after dropped arguments: the result reports a registered name, not a handler that
    // ran.
    return true;
}

}  // namespace fairo

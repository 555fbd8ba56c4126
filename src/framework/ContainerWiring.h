// What the containers share: taking over their children's completion, reaching every child
// that still exists, and releasing them.
#pragma once

#include <vector>

#include "engine/core/Weak.h"
#include "framework/CAction.h"

namespace framework {

// Points every child's completion at `onChild` of `owner` (held weakly: a child that outlives
// its container reports to no one) and returns the children as weak references.
template <class Owner>
std::vector<engine::Weak<CAction>> adoptChildren(Owner& owner, const ActionList& actions,
                                                 void (Owner::*onChild)(CAction&)) {
    std::vector<engine::Weak<CAction>> children;
    children.reserve(actions.size());
    const engine::Weak<Owner> self = engine::WeakRef(owner);
    for (CAction& child : actions) {
        child.internalAnimationCallBack = [self, onChild](CAction& completed) {
            if (Owner* o = self.Get())
                (o->*onChild)(completed);
        };
        children.push_back(engine::WeakRef(child));
    }
    return children;
}

inline void removeChildrenRelease(const ActionList& actions) {
    for (CAction& child : actions) child.removeAutoRelease();
}

template <class Fn>
void forEachChild(const std::vector<engine::Weak<CAction>>& children, Fn fn) {
    for (const auto& weak : children)
        if (CAction* child = weak.Get())
            fn(*child);
}

// Nested containers release their own children in turn.
inline void releaseChildren(const std::vector<engine::Weak<CAction>>& children) {
    forEachChild(children, [](CAction& child) { child.autoReleaseAfterCompletion(child); });
}

}  // namespace framework

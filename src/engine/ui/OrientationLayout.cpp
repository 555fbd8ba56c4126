/*
 * Applies one of two stored placements to each registered widget. Add does so at once, and
 * OnUpdate compares the screen's orientation with the one last applied, so that widgets are placed
 * again only when it differs.
 */
#include "engine/ui/OrientationLayout.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiRect.h"

namespace engine {

void OrientationLayout::Add(UiRect& rect, Placement portrait, Placement landscape) {
    applied_ = GetRuntime().GetScreen().GetOrientation();
    entries_.push_back({WeakRef(rect), portrait, landscape});
    Apply(entries_.back(), applied_);
}

void OrientationLayout::Apply(const Entry& entry, Orientation orientation) const {
    // The entry holds the widget weakly: one that has been destroyed is skipped and its entry
    // stays in the list.
    if (UiRect* rect = entry.rect.Get()) {
        const Placement& p =
            orientation == Orientation::Portrait ? entry.portrait : entry.landscape;
        rect->Place(p.anchor, p.size, p.offset);
    }
}

void OrientationLayout::OnUpdate() {
    const Orientation now = GetRuntime().GetScreen().GetOrientation();
    if (now == applied_)
        return;
    applied_ = now;
    for (const Entry& entry : entries_) Apply(entry, now);
}

}  // namespace engine

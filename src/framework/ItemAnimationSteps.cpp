/*
 * Builds the timed actions that move, scale and recolour a menu item, and makes the same changes
 * at once when no easing is asked for. A timed step makes a holder object, puts its actions on it
 * and starts them in a sequence that ends with the caller's callback. AnimateItemTo is the full
 * path: it stops the old holder, shows and colours the item, then either places it directly or
 * goes through ChangeItemPose. The caller's weak handle links one run to the next, and StopHolder
 * ends a run through it.
 */
#include "framework/ItemAnimationSteps.h"

#include "engine/core/Runtime.h"
#include "engine/ui/GuiText.h"
#include "engine/ui/GuiTexture.h"
#include "framework/CCallFunc.h"
#include "framework/CChangeColorGUITexture.h"
#include "framework/CChangeColorMat.h"
#include "framework/CDelayTime.h"
#include "framework/CEaseCubic.h"
#include "framework/CEaseElastic.h"
#include "framework/CEaseExponential.h"
#include "framework/CEaseNone.h"
#include "framework/CMoveTo.h"
#include "framework/CScaleTo.h"
#include "framework/CSequence.h"
#include "framework/CSpawnAction.h"

namespace framework {

namespace {

// Wraps an action in an ease component on the same holder and returns the wrapper, which has to be
// run in place of `inner`. Types without a case here take CEaseNone, where `easeType` has no
// effect.
CAction& Eased(engine::SceneObject& holder, CAction& inner, EaseActionType actionType,
               EaseType easeType) {
    switch (actionType) {
        case EaseActionType::EaseCubic: {
            auto& ease = holder.AddComponent<CEaseCubic>();
            ease.actionWithAction(inner, easeType);
            return ease;
        }
        case EaseActionType::EaseExponential: {
            auto& ease = holder.AddComponent<CEaseExponential>();
            ease.actionWithAction(inner, easeType);
            return ease;
        }
        case EaseActionType::EaseElastic: {
            auto& ease = holder.AddComponent<CEaseElastic>();
            ease.actionWithAction(inner, easeType);
            return ease;
        }
        default: {
            auto& ease = holder.AddComponent<CEaseNone>();
            ease.actionWithAction(inner);
            return ease;
        }
    }
}

// The existing object serves to reach the scene; the new object is not attached to it unless it is
// also passed as `parent`.
engine::SceneObject& Holder(engine::SceneObject& anyObject, engine::SceneObject* parent,
                            std::string name) {
    return anyObject.GetScene().CreateObject(std::move(name), parent);
}

}  // namespace

// Under a parent at (2, 0, 0) without rotation or scale, (0.5, 0.5, 0) becomes (2.5, 0.5, 0).
// Without a parent the position is taken as world space already.
engine::Vec3 WorldFromScreen(const engine::SceneObject& item, engine::Vec3 position) {
    const engine::SceneObject* screen = item.Parent();
    return screen ? screen->GetTransform().TransformPoint(position) : position;
}

engine::Vec3 ScreenFromWorld(const engine::SceneObject& item, engine::Vec3 position) {
    const engine::SceneObject* screen = item.Parent();
    return screen ? screen->GetTransform().InverseTransformPoint(position) : position;
}

void ShowItemElements(engine::SceneObject& item, bool visible) {
    if (auto* picture = item.GetComponent<engine::GuiTexture>())
        picture->SetEnabled(visible);
    if (auto* text = item.GetComponent<engine::GuiText>())
        text->SetEnabled(visible);
}

void ColorItemElements(engine::SceneObject& item, engine::Color color) {
    if (auto* picture = item.GetComponent<engine::GuiTexture>())
        picture->SetColor(color);
    if (auto* text = item.GetComponent<engine::GuiText>())
        text->GetMaterial().color = color;
}

void PlaceItem(engine::SceneObject& item, engine::Vec3 position, engine::Vec2 scale) {
    engine::Transform& transform = item.GetTransform();
    // Only x and y of the converted point are used; z is read back from the item in world space,
    // so the target's z does not set the depth.
    const engine::Vec3 world = WorldFromScreen(item, position);
    transform.SetPosition({world.x, world.y, transform.Position().z});
    ScaleItem(item, scale);
}

void ScaleItem(engine::SceneObject& item, engine::Vec2 scale) {
    engine::Transform& transform = item.GetTransform();
    transform.SetLocalScale({scale.x, scale.y, transform.LocalScale().z});
}

void StopHolder(engine::Weak<engine::SceneObject>& holder) {
    // Destruction waits for the end of the frame, so this can be called from a callback running on
    // the very holder being stopped. A handle that is empty, or whose object is gone, is simply
    // reset.
    if (engine::SceneObject* o = holder.Get()) {
        o->SetActive(false);
        o->GetRuntime().Destroy(*o);
    }
    holder.Reset();
}

engine::SceneObject& CallAfterDelay(engine::SceneObject& item, engine::SceneObject* parent,
                                    std::string holderName, float delay, std::function<void()> fn) {
    engine::SceneObject& holder = Holder(item, parent, std::move(holderName));
    CSequence& sequence = CCallFunc::createCallAfterDelay(holder, std::move(fn), delay);
    sequence.runAction();
    return holder;
}

engine::SceneObject& ChangeItemPose(engine::SceneObject& item, engine::SceneObject* parent,
                                    std::string holderName, const ItemPose& to, float duration,
                                    EaseActionType actionType, EaseType easeType,
                                    std::function<void()> done) {
    engine::SceneObject& holder = Holder(item, parent, std::move(holderName));
    // The target is converted to world space once, here, so a parent that moves during the
    // animation does not carry the target along.
    auto& move =
        CMoveTo::create(holder, item.Handle(), WorldFromScreen(item, to.position).XY(), duration);
    // The two-float scale keeps the item's z scale.
    auto& scale = CScaleTo::create(holder, item.Handle(), to.scale, duration);
    // Position and scale get an ease each, while the colour change below joins the list without
    // one. All parts are given the same `duration`.
    ActionList parts{Eased(holder, move, actionType, easeType),
                     Eased(holder, scale, actionType, easeType)};
    // An item with neither picture nor text has no colour to change.
    if (auto* picture = item.GetComponent<engine::GuiTexture>()) {
        auto& change = holder.AddComponent<CChangeColorGUITexture>();
        change.actionWith(engine::WeakRef(*picture), to.color, duration);
        parts.push_back(change);
    } else if (auto* text = item.GetComponent<engine::GuiText>()) {
        auto& change = holder.AddComponent<CChangeColorMat>();
        change.actionWith(engine::Weak<engine::Material>(text->SharedMaterial()), to.color,
                          duration);
        parts.push_back(change);
    }
    auto& spawn = holder.AddComponent<CSpawnAction>();
    spawn.actionWithActions(parts);
    RunThenCall(holder, spawn, std::move(done));
    return holder;
}

void AnimateItemTo(engine::SceneObject& item, engine::Weak<engine::SceneObject>& holder,
                   std::string holderName, engine::Color startColour, const ItemPose& to,
                   float duration, EaseActionType actionType, EaseType easeType,
                   std::function<void()> done) {
    StopHolder(holder);
    ShowItemElements(item, true);
    ColorItemElements(item, startColour);
    // Without easing the final pose is in place before `done` runs, so the callback sees the
    // finished item. `done` is called unchecked here and must not be empty.
    if (actionType == EaseActionType::EaseNone) {
        PlaceItem(item, to.position, to.scale);
        ColorItemElements(item, to.color);
        done();
        return;
    }
    holder = ChangeItemPose(item, &item, std::move(holderName), to, duration, actionType, easeType,
                            std::move(done))
                 .Handle();
}

void RunThenCall(engine::SceneObject& holder, CAction& action, std::function<void()> done) {
    CSequence::create(holder, {action, CCallFunc::create(holder, std::move(done))}).runAction();
}

}  // namespace framework

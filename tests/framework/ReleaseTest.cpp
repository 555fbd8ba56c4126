// Release of holders: self-held actions take their holder with them at the end of the frame
// they complete in; holder-given ones stay; containers release their children.
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/ui/GuiTexture.h"
#include "engine/ui/QuadRenderer.h"
#include "framework/CBezierBy.h"
#include "framework/CBezierTo.h"
#include "framework/CCallFunc.h"
#include "framework/CCallFuncWithObj.h"
#include "framework/CChangeColorGUITexture.h"
#include "framework/CChangeColorMat.h"
#include "framework/CDelayTime.h"
#include "framework/CEaseCubic.h"
#include "framework/CEaseElastic.h"
#include "framework/CEaseExponential.h"
#include "framework/CEaseNone.h"
#include "framework/CMoveBy.h"
#include "framework/CMoveTo.h"
#include "framework/CRepeat.h"
#include "framework/CRotateBy.h"
#include "framework/CRotateFromTo.h"
#include "framework/CRotateTo.h"
#include "framework/CScaleTo.h"
#include "framework/CScreenChangeColor.h"
#include "framework/CSequence.h"
#include "framework/CSpawnAction.h"

namespace framework::test {
namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::Weak;

// Steps actions to completion and then looks at which holder objects are left. An action created
// with the scene gets a holder of its own and takes it along on completion; one created with an
// object uses that object, and the creator decides whether it is released. Containers keep their
// children's holders until they complete themselves. Holders are followed through weak handles,
// since references to released actions dangle. One eighth is exact in binary, so durations fall
// precisely on frame ends.
constexpr float kEighth = 0.125f;

class ReleaseTest : public ActionFixture {};

// Nothing is run here: the holder's name and the release callback must be in place as soon as the
// creator returns.
TEST_F(ReleaseTest, SelfHeldActionsLiveOnAHolderNamedAfterTheirClass) {
    SceneObject& target = object("target");
    auto& quad = target.AddComponent<engine::QuadRenderer>();
    auto& picture = target.AddComponent<engine::GuiTexture>();
    engine::Scene& s = scene();
    // Held by the target, it serves as the inner action for the repeat and the eases. Their own
    // holders must still be new objects.
    CAction& inner = CDelayTime::create(target, 1);
    const Weak<SceneObject> t = target.Handle();
    // The creators are wrapped in functions so that each action is made in the loop, next to its
    // checks. The written return type matters: a deduced one would drop the reference and copy the
    // action.
    const std::vector<std::pair<std::string, std::function<CAction&()>>> cases = {
        {"CDelayTime",
         [&]() -> CAction& {
             return CDelayTime::create(s, 1);
         }},
        {"CCallFunc",
         [&]() -> CAction& {
             return CCallFunc::create(s, [] {});
         }},
        {"CCallFuncWithObj",
         [&]() -> CAction& {
             return CCallFuncWithObj::create(
                 s, [](SceneObject*) {}, t);
         }},
        {"CSequence",
         [&]() -> CAction& {
             return CSequence::create(s, {});
         }},
        {"CSpawnAction",
         [&]() -> CAction& {
             return CSpawnAction::create(s, {});
         }},
        {"CRepeat",
         [&]() -> CAction& {
             return CRepeat::create(s, inner, 1);
         }},
        {"CMoveTo",
         [&]() -> CAction& {
             return CMoveTo::create(s, t, {1, 1}, 1);
         }},
        {"CMoveBy",
         [&]() -> CAction& {
             return CMoveBy::create(s, t, {1, 1}, 1);
         }},
        {"CBezierBy",
         [&]() -> CAction& {
             return CBezierBy::create(s, t, {}, {}, {}, 1);
         }},
        {"CBezierTo",
         [&]() -> CAction& {
             return CBezierTo::create(s, t, {}, {}, {}, 1);
         }},
        {"CRotateTo",
         [&]() -> CAction& {
             return CRotateTo::create(s, t, {}, 1);
         }},
        {"CRotateBy",
         [&]() -> CAction& {
             return CRotateBy::create(s, t, {}, 1);
         }},
        {"CRotateFromTo",
         [&]() -> CAction& {
             return CRotateFromTo::create(s, t, {}, {}, 1);
         }},
        {"CScaleTo",
         [&]() -> CAction& {
             return CScaleTo::create(s, t, Vec3{}, 1);
         }},
        {"CChangeColorMat",
         [&]() -> CAction& {
             return CChangeColorMat::create(s, quad.SharedMaterial(), {}, 1);
         }},
        {"CChangeColorGUITexture",
         [&]() -> CAction& {
             return CChangeColorGUITexture::create(s, engine::WeakRef(picture), {}, 1);
         }},
        {"CScreenChangeColor",
         [&]() -> CAction& {
             return CScreenChangeColor::create(s, {}, 1);
         }},
        {"CEaseNone",
         [&]() -> CAction& {
             return CEaseNone::create(s, inner);
         }},
        {"CEaseCubic",
         [&]() -> CAction& {
             return CEaseCubic::create(s, inner, EaseType::EaseIn);
         }},
        {"CEaseElastic",
         [&]() -> CAction& {
             return CEaseElastic::create(s, inner, EaseType::EaseIn);
         }},
        {"CEaseExponential",
         [&]() -> CAction& {
             return CEaseExponential::create(s, inner, EaseType::EaseIn);
         }},
    };
    for (const auto& [name, create] : cases) {
        CAction& action = create();
        EXPECT_EQ(action.Object().Name(), name);
        EXPECT_NE(&action.Object(), &target) << name;
        EXPECT_TRUE(action.autoReleaseCallBack) << name;
    }
}

TEST_F(ReleaseTest, SelfHeldHolderGoesAtTheEndOfTheCompletingFrameAndHolderGivenStays) {
    SceneObject& given = object("given");
    CDelayTime& kept = CDelayTime::create(given, kEighth);
    CDelayTime& released = CDelayTime::create(scene(), kEighth);
    // Taken before the run, as the released action and its holder are gone after the frame.
    const Weak<SceneObject> selfHolder = released.Object().Handle();
    bool holderAliveInCallback = false;
    // Runs while the action completes. The holder is still there because its removal waits for the
    // end of the frame, so a callback may use the action.
    released.internalAnimationCallBack = [&](CAction&) {
        holderAliveInCallback = !selfHolder.Empty();
    };
    kept.runAction();
    released.runAction();

    frames(1, kEighth);

    EXPECT_TRUE(holderAliveInCallback);
    EXPECT_TRUE(selfHolder.Empty());
    EXPECT_EQ(kept.meState, ActionState::ActionComplete);
    EXPECT_EQ(given.GetComponent<CDelayTime>(), &kept);
}

// Whether a given holder is released depends on the creator: the rotation and the ease take it
// along, the move and the scaling leave it. The target is a separate object, so it outlives the
// released holders and serves each case.
TEST_F(ReleaseTest, HolderGivenCreatorsThatReleaseAndThoseThatDoNot) {
    SceneObject& target = object("target");
    struct Case {
        std::string name;
        std::function<CAction&(SceneObject& holder)> create;
        bool releases;
    };
    const std::vector<Case> cases = {
        {"CRotateTo",
         [&](SceneObject& h) -> CAction& {
             return CRotateTo::create(h, target.Handle(), {0, 0, 90}, kEighth);
         },
         true},
        {"CMoveTo",
         [&](SceneObject& h) -> CAction& {
             return CMoveTo::create(h, target.Handle(), {1, 0}, kEighth);
         },
         false},
        {"CScaleTo",
         [&](SceneObject& h) -> CAction& {
             return CScaleTo::create(h, target.Handle(), Vec2{2, 2}, kEighth);
         },
         false},
        {"CEaseExponential",
         [&](SceneObject& h) -> CAction& {
             // The move alone would leave the holder, as the case above shows; wrapping it in the
             // ease makes the holder go.
             CMoveTo& move = CMoveTo::create(h, target.Handle(), {2, 0}, kEighth);
             return CEaseExponential::create(h, move, EaseType::EaseOut);
         },
         true},
    };
    for (const Case& c : cases) {
        // A new holder for each case; those kept by earlier cases share the name, so the handle
        // tells them apart.
        SceneObject& holder = object("holder");
        const Weak<SceneObject> handle = holder.Handle();
        c.create(holder).runAction();
        frames(1, kEighth);
        EXPECT_EQ(handle.Empty(), c.releases) << c.name;
    }
}

TEST_F(ReleaseTest, SequenceOfSelfHeldChildrenReleasesEveryHolderWhenItCompletesAndNotBefore) {
    CDelayTime& first = CDelayTime::create(scene(), kEighth);
    CDelayTime& second = CDelayTime::create(scene(), 2 * kEighth);
    CSequence& sequence = CSequence::create(scene(), {first, second});
    const std::vector<Weak<SceneObject>> holders = {
        first.Object().Handle(), second.Object().Handle(), sequence.Object().Handle()};
    sequence.runAction();

    // The first delay completes in frame 1; the second, stepped after it in that same frame, is
    // halfway then and completes in frame 2.
    frames(1, kEighth);
    EXPECT_EQ(first.meState, ActionState::ActionComplete);
    // The first child is done, yet its holder waits for the sequence, so the child can still be
    // read here.
    for (const auto& holder : holders) EXPECT_FALSE(holder.Empty());

    // The second delay reaches 0.25 here, which completes the sequence and releases the three
    // holders together.
    frames(1, kEighth);
    for (const auto& holder : holders) EXPECT_TRUE(holder.Empty());
}

TEST_F(ReleaseTest, NestedSelfHeldContainersReleaseTheirChildren) {
    bool called = false;
    // The call follows the delay inside a sequence, and that sequence sits inside the spawn, so
    // release has to pass down two levels.
    CSequence& callAfterDelay = CCallFunc::createCallAfterDelay(
        scene(), [&] { called = true; }, kEighth);
    CSpawnAction& spawn = CSpawnAction::create(scene(), {callAfterDelay});
    spawn.runAction();

    // The delay ends and the call runs within this one frame.
    frames(1, kEighth);

    EXPECT_TRUE(called);
    // The test made no object of its own, so an empty scene proves that no holder was left behind
    // at either level.
    EXPECT_TRUE(scene().Objects().empty());
}

}  // namespace
}  // namespace framework::test

#include <gtest/gtest.h>

#include <filesystem>

#include "Recorder.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

using test::Recorder;
using Journal = std::vector<std::string>;

RuntimeOptions QuietOptions() {
    return {.dataDir = std::filesystem::temp_directory_path() / "fairo-lifecycle",
            .echoLog = false};
}

TEST(Lifecycle, HandlersRunInFrameOrder) {
    Journal journal;  // outlives the runtime, whose objects report into it as they go
    Runtime rt(QuietOptions());
    SceneObject& a = rt.CurrentScene().CreateObject("a");
    a.AddComponent<Recorder>(journal);
    EXPECT_EQ(journal, (Journal{"a:create", "a:enable"}));

    rt.Step(0.016f);
    rt.Step(0.016f);
    EXPECT_EQ(journal, (Journal{"a:create", "a:enable", "a:start", "a:update", "a:after",
                                "a:update", "a:after"}));
}

TEST(Lifecycle, InactiveObjectStartsOnlyOnceActivated) {
    Journal journal;  // outlives the runtime, whose objects report into it as they go
    Runtime rt(QuietOptions());
    SceneObject& parent = rt.CurrentScene().CreateObject("parent");
    SceneObject& child = rt.CurrentScene().CreateObject("child", &parent);
    parent.SetActive(false);
    child.AddComponent<Recorder>(journal);
    rt.Step(0.016f);
    EXPECT_EQ(journal, (Journal{"child:create"}));

    parent.SetActive(true);
    rt.Step(0.016f);
    parent.SetActive(false);
    EXPECT_EQ(journal, (Journal{"child:create", "child:enable", "child:start", "child:update",
                                "child:after", "child:disable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
}

TEST(Lifecycle, SceneLoadDestroysOldObjectsThenBuildsAtFrameEnd) {
    Journal journal;  // outlives the runtime, whose objects report into it as they go
    Runtime rt(QuietOptions());
    rt.RegisterScene("First",
                     [&](Scene& s) { s.CreateObject("old").AddComponent<Recorder>(journal); });
    rt.RegisterScene("Second", [&](Scene& s) {
        journal.push_back("build Second");
        s.CreateObject("new").AddComponent<Recorder>(journal);
    });
    rt.LoadScene("First");
    rt.Step(0.016f);
    SceneObject& kept = rt.CurrentScene().CreateObject("kept");
    kept.AddComponent<Recorder>(journal);
    rt.KeepAcrossLoads(kept);
    rt.Step(0.016f);
    journal.clear();

    rt.LoadScene("Second");
    EXPECT_EQ(rt.CurrentScene().Name(), "First");  // not before the frame ends
    rt.Step(0.016f);
    EXPECT_EQ(rt.CurrentScene().Name(), "Second");
    EXPECT_EQ(journal,
              (Journal{"old:update", "kept:update", "old:after", "kept:after", "old:disable",
                       "old:destroy", "build Second", "new:create", "new:enable"}));
    EXPECT_NE(rt.CurrentScene().Find("kept"), nullptr);
    EXPECT_EQ(rt.CurrentScene().Find("old"), nullptr);

    journal.clear();
    rt.Step(0.016f);
    EXPECT_EQ(journal,
              (Journal{"new:start", "kept:update", "new:update", "kept:after", "new:after"}));
}

TEST(Lifecycle, DestroyTakesEffectAtFrameEndAndEmptiesHandles) {
    Journal journal;  // outlives the runtime, whose objects report into it as they go
    Runtime rt(QuietOptions());
    SceneObject& parent = rt.CurrentScene().CreateObject("parent");
    SceneObject& child = rt.CurrentScene().CreateObject("child", &parent);
    auto& recorder = child.AddComponent<Recorder>(journal);
    Weak<SceneObject> parentHandle = parent.Handle();
    Weak<Recorder> componentHandle = WeakRef(recorder);
    rt.Step(0.016f);

    struct Destroyer : Component {
        Weak<SceneObject> target;
        void OnUpdate() override {
            if (SceneObject* t = target.Get())
                GetRuntime().Destroy(*t);
        }
    };
    rt.CurrentScene().CreateObject("destroyer").AddComponent<Destroyer>().target = parentHandle;
    journal.clear();
    rt.Step(0.016f);
    // Destroyed during the update pass, the child still ran its after-update step.
    EXPECT_EQ(journal, (Journal{"child:update", "child:after", "child:disable", "child:destroy"}));
    EXPECT_TRUE(parentHandle.Empty());
    EXPECT_TRUE(componentHandle.Empty());
    EXPECT_EQ(rt.CurrentScene().Find("child"), nullptr);
}

TEST(Lifecycle, OneComponentGoesAtFrameEndAndItsObjectStays) {
    Journal journal;  // outlives the runtime, whose objects report into it as they go
    Runtime rt(QuietOptions());
    SceneObject& o = rt.CurrentScene().CreateObject("o");
    auto& going = o.AddComponent<Recorder>(journal);
    o.AddComponent<Recorder>(journal);
    rt.Step(0.016f);
    Weak<Recorder> goingHandle = WeakRef(going);
    journal.clear();
    rt.Destroy(going);
    rt.Destroy(going);  // once is enough
    EXPECT_FALSE(goingHandle.Empty());
    rt.Step(0.016f);
    EXPECT_EQ(journal,
              (Journal{"o:update", "o:update", "o:after", "o:after", "o:disable", "o:destroy"}));
    EXPECT_TRUE(goingHandle.Empty());
    EXPECT_EQ(o.Components().size(), 1u);
    journal.clear();
    rt.Step(0.016f);
    EXPECT_EQ(journal, (Journal{"o:update", "o:after"}));
    // A component whose object goes in the same frame goes with it, once.
    rt.Destroy(*o.GetComponent<Recorder>());
    rt.Destroy(o);
    journal.clear();
    rt.Step(0.016f);
    EXPECT_EQ(journal, (Journal{"o:update", "o:after", "o:disable", "o:destroy"}));
}

TEST(Lifecycle, QuitRunsQuitHandlersOnce) {
    Journal journal;  // outlives the runtime, whose objects report into it as they go
    Runtime rt(QuietOptions());
    rt.CurrentScene().CreateObject("a").AddComponent<Recorder>(journal);
    journal.clear();
    rt.Quit();
    rt.Quit();
    EXPECT_EQ(journal, (Journal{"a:quit"}));
    EXPECT_TRUE(rt.QuitRequested());
}

}  // namespace
}  // namespace engine

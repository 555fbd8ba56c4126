// One running app: the current scene, the objects kept across loads, the frame loop and the
// services. There is no process-wide runtime; several may run side by side in one process.
//
// A frame (Step): read input; user-interface events; queued background completions; fixed
// physics steps; OnStart of new components; OnUpdate; due timers and waits; OnAfterUpdate;
// end-of-frame waits; destruction; a requested scene load.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Screen.h"
#include "engine/core/Service.h"

namespace engine {

struct RuntimeOptions {
    // Where the stores keep their files.
    std::filesystem::path dataDir;
    // Where authored content is read from by resource name.
    std::filesystem::path assetsDir = "assets";
    // An organiser's folder whose files replace the assets of the same name; empty: none.
    std::filesystem::path contentDir{};
    std::uint32_t seed = 0;  // 0: seeded from the device
    bool echoLog = true;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    const std::filesystem::path& DataDir() const { return options_.dataDir; }
    const std::filesystem::path& AssetsDir() const { return options_.assetsDir; }
    const std::filesystem::path& ContentDir() const { return options_.contentDir; }
    Clock& GetClock() { return clock_; }
    Input& GetInput() { return input_; }
    Screen& GetScreen() { return screen_; }
    Random& GetRandom() { return random_; }
    Log& GetLog() { return log_; }
    Scheduler& GetScheduler() { return scheduler_; }
    MainThreadQueue& GetMainThreadQueue() { return mainThreadQueue_; }

    // The service of type T, made with T(Runtime&) on first request.
    template <class T>
    T& GetService() {
        const std::type_index key(typeid(T));
        if (auto it = serviceIndex_.find(key); it != serviceIndex_.end())
            return static_cast<T&>(*services_[it->second]);
        services_.push_back(std::make_unique<T>(*this));
        serviceIndex_.emplace(key, services_.size() - 1);
        return static_cast<T&>(*services_.back());
    }

    // Scene catalogue and loading by name.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return catalogue_.contains(name); }
    // Loads at the end of the current frame (the last request wins).
    void LoadScene(std::string name);
    Scene& CurrentScene() { return *scene_; }
    // The name of the scene that the current one replaced (empty for the first).
    const std::string& PreviousSceneName() const { return previousScene_; }
    // Called with the scene's name each time a scene has been built.
    void OnSceneLoaded(std::function<void(const std::string&)> listener);
    // The object (a root) and its children survive scene loads.
    void KeepAcrossLoads(SceneObject& object);

    void Destroy(SceneObject& object);
    // Removes one component from its object at the end of the frame (OnDisable, OnDestroy);
    // the object and its other components stay.
    void Destroy(Component& component);

    void Step(float seconds);
    // Steps frames of `frameTime` until `seconds` have passed.
    void RunFor(float seconds, float frameTime = 1.0f / 60.0f);

    // Runs every OnQuit handler once and asks the shell to stop.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

  private:
    friend class SceneObject;
    friend class Component;

    void Register(Component& component);
    void StartNewComponents();
    void RunUpdates(std::vector<Component*>& list, bool after);
    void FlushDestroyed();
    void DestroyNow(std::vector<SceneObject*> objects);
    void PerformLoad(const std::string& name);
    void CompactLists();

    RuntimeOptions options_;
    Clock clock_;
    Input input_;
    Screen screen_;
    Random random_;
    Log log_;
    Scheduler scheduler_{clock_};
    MainThreadQueue mainThreadQueue_;
    std::vector<std::unique_ptr<Service>> services_;
    std::map<std::type_index, std::size_t> serviceIndex_;

    std::map<std::string, SceneBuilder> catalogue_;
    std::vector<std::function<void(const std::string&)>> loadListeners_;
    std::unique_ptr<Scene> scene_;
    std::string previousScene_;
    std::string pendingLoad_;
    bool loadRequested_ = false;

    // Components waiting for their first frame, and those that have started and (as far as
    // is known) have work in each of the two per-frame phases.
    std::vector<Component*> starting_;
    std::vector<Component*> updating_;
    std::vector<Component*> afterUpdating_;
    bool listsDirty_ = false;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<std::shared_ptr<Component>> componentDestroyQueue_;
    bool quitRequested_ = false;
};

}  // namespace engine

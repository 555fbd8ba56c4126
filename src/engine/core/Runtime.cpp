/*
 * Drives an app's frames and owns the life cycle of scenes, objects and components. Requests to
 * destroy objects or load a scene are only recorded when made; Step carries them out after all
 * updates, so handlers can keep using their pointers during the frame. A new component waits in
 * starting_, then enters both update lists and leaves each one once its handler there proves idle.
 * These lists hold raw pointers, so dead components must be dropped from them before the owning
 * scene releases its objects.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/DataDirectory.h"

namespace engine {

// The nameless first scene makes CurrentScene() usable before anything is loaded.
Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), scene_(std::make_unique<Scene>(*this, "")) {
    if (options_.dataDir.empty())
        options_.dataDir = DefaultDataDirectory();
    if (options_.seed != 0)
        random_.Seed(options_.seed);
    log_.SetEcho(options_.echoLog);
}

// Objects go while scene_ and the services still exist, because their OnDisable and OnDestroy
// handlers may use both.
Runtime::~Runtime() {
    DestroyNow(scene_->Objects());
    CompactLists();
    scene_.reset();
    // Services go last and newest first: later ones may use earlier ones.
    while (!services_.empty()) services_.pop_back();
}

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
    catalogue_[std::move(name)] = std::move(builder);
}

void Runtime::LoadScene(std::string name) {
    pendingLoad_ = std::move(name);
    loadRequested_ = true;
}

void Runtime::OnSceneLoaded(std::function<void(const std::string&)> listener) {
    loadListeners_.push_back(std::move(listener));
}

// PerformLoad looks for the flag on the root of each hierarchy only, so the object is detached
// from its parent first.
void Runtime::KeepAcrossLoads(SceneObject& object) {
    object.SetParent(nullptr);
    object.keptAcrossLoads_ = true;
}

// The flag lets an object enter the queue once: destroying a child and then its parent skips the
// child the second time.
void Runtime::Destroy(SceneObject& object) {
    if (object.beingDestroyed_)
        return;
    object.beingDestroyed_ = true;
    destroyQueue_.push_back(&object);
    for (SceneObject* child : object.children_) Destroy(*child);
}

void Runtime::Destroy(Component& component) {
    componentDestroyQueue_.push_back(component.shared_from_this());
}

void Runtime::Register(Component& component) {
    starting_.push_back(&component);
}

void Runtime::Step(float seconds) {
    input_.BeginFrame();
    clock_.Advance(seconds);
    // Indexed because a hook may request a new service, which can reallocate services_; that
    // service then gets its hook in this same pass.
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->HandleInput();
    mainThreadQueue_.Drain();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->BeforeUpdate();
    StartNewComponents();
    RunUpdates(updating_, false);
    scheduler_.RunDue();
    RunUpdates(afterUpdating_, true);
    scheduler_.RunEndOfFrame();
    FlushDestroyed();
    if (loadRequested_) {
        // Cleared before loading, so a LoadScene call from a builder or listener stays pending
        // until the end of the next Step.
        loadRequested_ = false;
        PerformLoad(std::move(pendingLoad_));
    }
}

// Rounds to whole frames: 1 second at 0.25 runs four steps, since 0.75 + 0.125 is below 1 and 1 +
// 0.125 is not; 0.1 seconds at 0.25 runs none.
void Runtime::RunFor(float seconds, float frameTime) {
    // A small slack keeps float sums from adding one frame too many.
    for (double elapsed = 0; elapsed + frameTime * 0.5 < seconds; elapsed += frameTime)
        Step(frameTime);
}

void Runtime::StartNewComponents() {
    // A component added during this pass starts next frame; an inactive one waits.
    auto waiting = std::move(starting_);
    starting_.clear();
    for (Component* c : waiting) {
        if (c->dead_)
            continue;
        if (!c->IsActiveAndEnabled()) {
            starting_.push_back(c);
            continue;
        }
        c->started_ = true;
        c->OnStart();
        // Listed before RunUpdates is called, so the first OnUpdate follows OnStart in the same
        // frame.
        updating_.push_back(c);
        afterUpdating_.push_back(c);
    }
}

void Runtime::RunUpdates(std::vector<Component*>& list, bool after) {
    // Indexing, not iterators: handlers may start new components.
    const std::size_t count = list.size();
    bool idleFound = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // live_ mirrors IsActiveAndEnabled() without reading the object: this is the hot loop.
        if (!c->live_)
            continue;
        if (after)
            c->OnAfterUpdate();
        else
            c->OnUpdate();
        // The base handler ran: this component has nothing to do in this phase.
        if (after ? c->noAfterUpdate_ : c->noUpdate_) {
            // Nulled rather than erased, so the remaining indices stay right until the single
            // sweep after the loop.
            list[i] = nullptr;
            idleFound = true;
        }
    }
    if (idleFound)
        std::erase(list, nullptr);
}

// Works in passes over the whole batch: every OnDisable runs before the first OnDestroy, and links
// are cut only afterwards, so handlers still find the hierarchy intact. The batch should hold
// complete subtrees, as children_ is cleared without updating the children.
void Runtime::DestroyNow(std::vector<SceneObject*> objects) {
    for (SceneObject* o : objects) o->beingDestroyed_ = true;
    for (SceneObject* o : objects) {
        // Iterates over a copy, since a handler may change the object's component list.
        for (const auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) {
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
        }
    }
    for (SceneObject* o : objects) {
        for (const auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) {
            c->OnDestroy();
            c->dead_ = true;
        }
    }
    listsDirty_ = true;
    const std::set<SceneObject*> going(objects.begin(), objects.end());
    for (SceneObject* o : objects) {
        if (o->parent_ && !going.contains(o->parent_))
            std::erase(o->parent_->children_, o);
        o->parent_ = nullptr;
        o->children_.clear();
    }
    // Must precede the erase below, which can free components whose dead_ flag this call reads.
    CompactLists();
    std::erase_if(scene_->objects_, [&](const auto& o) { return going.contains(o.get()); });
}

void Runtime::FlushDestroyed() {
    // Single components first: an object going in the same frame takes the rest.
    // The queue keeps them alive until the frame's lists no longer point at them.
    const auto components = std::exchange(componentDestroyQueue_, {});
    for (const auto& c : components) {
        // A component queued twice is already dead at its second entry.
        if (c->dead_)
            continue;
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
        c->OnDestroy();
        c->dead_ = true;
        std::erase(c->object_->components_, c);
        listsDirty_ = true;
    }
    CompactLists();
    // OnDestroy handlers may destroy further objects: go on until nothing is left.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        // Leaves an empty queue for handlers to add to while the batch is processed.
        destroyQueue_.clear();
        DestroyNow(std::move(batch));
    }
}

void Runtime::CompactLists() {
    if (!listsDirty_)
        return;
    listsDirty_ = false;
    auto dead = [](const Component* c) {
        return c->dead_;
    };
    std::erase_if(starting_, dead);
    std::erase_if(updating_, dead);
    std::erase_if(afterUpdating_, dead);
}

// An unknown name is logged and leaves the current scene running.
void Runtime::PerformLoad(const std::string& name) {
    auto it = catalogue_.find(name);
    if (it == catalogue_.end()) {
        log_.Error("No scene named \"" + name + "\"");
        return;
    }
    // Kept objects (and their children) move to the new scene; the rest go.
    std::set<SceneObject*> kept;
    for (const auto& o : scene_->objects_) {
        const SceneObject* root = o.get();
        while (root->parent_) root = root->parent_;
        if (root->keptAcrossLoads_)
            kept.insert(o.get());
    }
    std::vector<SceneObject*> going;
    for (const auto& o : scene_->objects_)
        if (!kept.contains(o.get()))
            going.push_back(o.get());
    DestroyNow(going);
    destroyQueue_.clear();

    auto next = std::make_unique<Scene>(*this, name);
    // Only kept objects remain by now; they move before the old scene is deleted, or they would go
    // with it.
    next->objects_ = std::move(scene_->objects_);
    previousScene_ = scene_->Name();
    scene_ = std::move(next);
    log_.Info("Loaded scene " + name);
    // The new scene is already current here, so CurrentScene() called by the builder returns the
    // one being filled.
    it->second(*scene_);
    for (const auto& listener : loadListeners_) listener(name);
}

void Runtime::Quit() {
    if (quitRequested_)
        return;
    // Set before the handlers run, so an OnQuit that calls Quit again returns at once.
    quitRequested_ = true;
    for (SceneObject* o : scene_->Objects())
        for (const auto& c : std::vector<std::shared_ptr<Component>>(o->components_))
            if (c->IsActiveAndEnabled())
                c->OnQuit();
}

}  // namespace engine

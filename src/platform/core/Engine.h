#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Template.h"

namespace engine {

// Engine-side subsystems (physics world, input, audio) hang off the engine as
// services, so they are made fresh with every app and die with it.
class EngineService {
  public:
    virtual ~EngineService() = default;
};

// Where a subsystem can hook into the frame.
enum class FramePhase {
    FrameStart,      // first thing in a frame, before the fixed steps (input latches what came in)
    AfterFixedStep,  // after each fixed step's FixedUpdates: the physics step and its trigger events
    AfterUpdate,     // after Update, before the due routines and scheduled calls
    EndOfFrame,      // after PostUpdate, before destruction and scene switches
};

// The running game world: scenes, the lifecycle of their components, the frame
// order and the scheduler. One exists per app; making one resets every
// app-lifetime static, so each test starts like a fresh launch.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // One frame, minus input (before) and rendering (after), which the app shell does.
    void RunFrame(double realSeconds);

    Scheduler& scheduler() { return scheduler_; }

    // ---- scenes ----
    void RegisterScene(std::string name, SceneBuilder builder);
    int SceneCount() const { return static_cast<int>(builds_.size()); }
    int SceneIndex(std::string_view name) const;
    const std::string& SceneName(int index) const { return builds_[index].name; }
    void LoadScene(int index);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int index);
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    void KeepAcrossScenes(Node& node);
    Node* FindNode(std::string_view path) const;
    // Loads the first scene in build order now (what an app does at launch).
    void LoadFirstScene();

    // ---- objects ----
    void QueueDestroy(Object& object);
    void DestroyAfter(Node& node, double seconds);
    template <class T>
    T* FindFirst() const;
    template <class T>
    std::vector<T*> FindAll() const;
    // Every root of the active scene, then the kept ones.
    template <class Visit>
    void ForEachRoot(Visit&& visit) const;

    // ---- subsystems ----
    int AddListener(FramePhase phase, std::function<void()> listener);
    void RemoveListener(int id);
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

    // ---- lifecycle (used by Node, Component and Spawn) ----
    void SyncTree(Node& node);
    void SyncComponent(Component& component);
    // Places a node that belongs to no tree (a pooled instance) under `parent`, or as a root of
    // `scene` when there is none.
    Node& PutInTree(std::unique_ptr<Node> node, Scene& scene, Node* parent);
    void SuspendHooks() { ++suspended_; }
    void ResumeHooks() { --suspended_; }
    uint64_t NextRoutineId() { return ++routineIds_; }
    int LiveComponentCount() const;

  private:
    struct Build {
        std::string name;
        SceneBuilder builder;
    };
    struct AsyncLoad {
        int index = -1;
        std::shared_ptr<SceneLoad> load;
        std::unique_ptr<Scene> scene;
        SceneSteps steps;
        size_t next = 0;
        // Frame ends seen since the build finished (the switch waits for two).
        int builtFrames = 0;
    };
    struct Listener {
        int id;
        FramePhase phase;
        std::function<void()> call;
    };

    void RunFixedSteps();
    void RunPendingStarts();
    enum FrameHook { kUpdate, kPostUpdate, kFixedUpdate, kFrameHooks };
    void CallLive(FrameHook hook);
    void CompactLive(FrameHook hook);
    void Notify(FramePhase phase);
    void EndOfFrame();
    void DestroyQueued();
    void DestroyNow(Node& node);
    std::unique_ptr<Node> TakeOutOfTree(Node& node);
    void DestroyNow(Component& component);
    void RetireComponent(Component& component);
    void RetireTree(Node& node);
    void RetireTree(Scene& scene);
    void SwitchTo(std::unique_ptr<Scene> scene);
    std::unique_ptr<Scene> BuildNow(int index);
    void StepAsyncLoad();
    void AddLive(Component& component);
    void RemoveLive(Component& component);

    std::vector<Build> builds_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    int pendingLoad_ = -1;
    std::unique_ptr<AsyncLoad> asyncLoad_;

    Scheduler scheduler_;
    // The enabled components in the order they were enabled, one list per frame hook; a component
    // whose class does nothing in a hook leaves that list after its first call. Cleared when: each
    // component leaves its lists as it is disabled.
    struct LiveList {
        std::vector<Component*> members;
        bool holes = false;
    };
    LiveList live_[kFrameHooks];
    int liveCount_ = 0;
    std::vector<ObjectId> pendingStart_;
    std::vector<ObjectId> startBatch_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> destroyBatch_;
    double fixedAccumulator_ = 0.0;
    int suspended_ = 0;
    uint64_t routineIds_ = 0;

    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> services_;

    friend class Component;
};

template <class T>
T* FindFirst() {
    return Engine::Get().FindFirst<T>();
}
template <class T>
std::vector<T*> FindAll() {
    return Engine::Get().FindAll<T>();
}
template <class T>
T& Service() {
    return Engine::Get().Service<T>();
}

// ---- template definitions ----

namespace detail {
template <class T>
T* FindFirstIn(const Node& node) {
    if (!node.IsActiveInHierarchy()) {
        return nullptr;
    }
    if (T* match = node.GetComponent<T>()) {
        return match;
    }
    for (const auto& child : node.children()) {
        if (T* match = FindFirstIn<T>(*child)) {
            return match;
        }
    }
    return nullptr;
}
}  // namespace detail

template <class Visit>
void Engine::ForEachRoot(Visit&& visit) const {
    if (active_) {
        for (size_t i = 0; i < active_->roots().size(); ++i) {
            visit(*active_->roots()[i]);
        }
    }
    for (size_t i = 0; i < persistent_->roots().size(); ++i) {
        visit(*persistent_->roots()[i]);
    }
}

template <class T>
T* Engine::FindFirst() const {
    T* found = nullptr;
    ForEachRoot([&](Node& root) {
        if (!found) {
            found = detail::FindFirstIn<T>(root);
        }
    });
    return found;
}

template <class T>
std::vector<T*> Engine::FindAll() const {
    std::vector<T*> found;
    ForEachRoot([&](Node& root) {
        for (T* match : root.GetComponentsInChildren<T>()) {
            found.push_back(match);
        }
    });
    return found;
}

template <class T>
T& Engine::Service() {
    if (T* existing = FindService<T>()) {
        return *existing;
    }
    auto made = std::make_unique<T>();
    T& ref = *made;
    services_.emplace_back(std::type_index(typeid(T)), std::move(made));
    return ref;
}

template <class T>
T* Engine::FindService() const {
    for (const auto& [type, service] : services_) {
        if (type == std::type_index(typeid(T))) {
            return static_cast<T*>(service.get());
        }
    }
    return nullptr;
}

}  // namespace engine

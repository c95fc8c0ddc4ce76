/*
 * Drives the game frame by frame and owns the scenes, the component lifecycle and deferred
 * destruction. RunFrame advances the clock, then runs fixed steps, pending starts, updates,
 * scheduled calls and post-updates, and leaves deletions and scene changes to EndOfFrame.
 * SyncComponent compares what a component should be with what it was last told and delivers the
 * missing hooks. Two scenes can be live together: the active one, replaced by SwitchTo, and the
 * persistent one, which lasts as long as the engine. The free functions at the end forward to the
 * running engine.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/AppStatics.h"
#include "platform/core/GameClock.h"
#include "platform/core/Log.h"
#include "platform/core/SpawnPool.h"

namespace engine {
namespace {
// Cleared when: the engine is destroyed.
Engine* current = nullptr;
// More fixed steps than this in one frame means the frame was a stall; the
// rest are dropped instead of spiralling.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// The current pointer is set first, so the resets below can already reach the engine through Get.
// The persistent scene is live from the start and has build index -1, which no registered scene
// can have.
Engine::Engine() {
    assert(current == nullptr && "only one engine runs at a time");
    current = this;
    Object::ResetRegistry();
    GameClock::Reset();
    AppStatics::ResetAll();
    persistent_ = std::make_unique<Scene>("KeptAcrossScenes", -1);
    persistent_->live_ = true;
}

// Both trees are retired before either is freed, so teardown hooks in one scene can still reach
// nodes in the other. Get keeps working until the last service is gone.
Engine::~Engine() {
    if (active_) {
        RetireTree(*active_);
    }
    RetireTree(*persistent_);
    active_.reset();
    persistent_.reset();
    asyncLoad_.reset();
    scheduler_.Clear();
    // Services go last: components may talk to them while they are torn down.
    while (!services_.empty()) {
        // Popping from the back destroys the services in reverse order of their place in the list.
        services_.pop_back();
    }
    current = nullptr;
}

Engine& Engine::Get() {
    assert(current && "no engine is running: make an App (or an Engine in a test) first");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

// ---------------------------------------------------------------- frame

void Engine::RunFrame(double realSeconds) {
    // A negative duration becomes 0 and a long stall is cut to kMaxFrameTime. Game time is then
    // scaled by speed, while real time is not.
    const double clamped = std::clamp(realSeconds, 0.0, GameClock::kMaxFrameTime);
    ++GameClock::frameCount;
    GameClock::realFrameTime = clamped;
    GameClock::realNow += clamped;
    const double scaled = clamped * GameClock::speed;
    GameClock::now += scaled;
    Notify(FramePhase::FrameStart);

    fixedAccumulator_ += scaled;
    RunFixedSteps();
    // RunFixedSteps leaves frameTime at the fixed step, so it must be set again before the
    // per-frame hooks read it.
    GameClock::frameTime = scaled;

    RunPendingStarts();
    CallLive(kUpdate);
    Notify(FramePhase::AfterUpdate);
    scheduler_.RunDue();
    CallLive(kPostUpdate);
    Notify(FramePhase::EndOfFrame);
    EndOfFrame();
}

void Engine::RunFixedSteps() {
    int steps = 0;
    GameClock::frameTime = GameClock::kFixedStep;
    // The small tolerance lets a step run when rounding leaves the sum just short of it. With 2.5
    // steps accumulated, two run and the half is carried to the next frame.
    while (fixedAccumulator_ >= GameClock::kFixedStep - 1e-12) {
        // Eight steps run at most; if a ninth is due, the whole remainder is thrown away.
        if (++steps > kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;
            break;
        }
        fixedAccumulator_ -= GameClock::kFixedStep;
        CallLive(kFixedUpdate);
        Notify(FramePhase::AfterFixedStep);
    }
}

// An OnStart may enable further components. They land in the emptied pendingStart_ and are started
// by the next turn of the loop, still ahead of this frame's Update.
void Engine::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        startBatch_.swap(pendingStart_);
        for (ObjectId id : startBatch_) {
            auto* component = static_cast<Component*>(Object::Resolve(id));
            if (!component) {
                continue;
            }
            // Cleared even when the start is skipped, so SyncComponent can queue the component
            // again once it is enabled.
            component->startQueued_ = false;
            // One disabled before its start waits until it is enabled again.
            if (component->started_ || !component->delivered_) {
                continue;
            }
            component->started_ = true;
            component->OnStart();
        }
        startBatch_.clear();
    }
}

// A removal during the pass only empties a slot, so positions stay valid while hooks enable and
// disable components. Destroy merely queues, so the pointer still holds after its hook returns.
void Engine::CallLive(FrameHook hook) {
    static_assert(Component::kLacksUpdate == 1 << kUpdate &&
                  Component::kLacksPostUpdate == 1 << kPostUpdate &&
                  Component::kLacksFixedUpdate == 1 << kFixedUpdate);
    LiveList& list = live_[hook];
    // Components enabled during the pass are appended and wait for their OnStart.
    const size_t count = list.members.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list.members[i];
        if (!component || !component->started_) {
            continue;
        }
        switch (hook) {
            case kUpdate:
                component->Update();
                break;
            case kPostUpdate:
                component->PostUpdate();
                break;
            default:
                component->FixedUpdate();
                break;
        }
        // The default hook ran: this class has nothing to do here, now or later.
        if ((component->lacksHooks_ & (1 << hook)) && list.members[i] == component) {
            list.members[i] = nullptr;
            component->liveIndex_[hook] = -1;
            list.holes = true;
        }
    }
    CompactLive(hook);
}

// Closes the gaps in order and rewrites the stored positions: from A, empty, C, the entry C moves
// to index 1 and the size becomes 2. It runs after a pass, when no loop is using the old
// positions.
void Engine::CompactLive(FrameHook hook) {
    LiveList& list = live_[hook];
    if (!list.holes) {
        return;
    }
    size_t kept = 0;
    for (Component* component : list.members) {
        if (component) {
            component->liveIndex_[hook] = static_cast<int>(kept);
            list.members[kept++] = component;
        }
    }
    list.members.resize(kept);
    list.holes = false;
}

// Counts the component once, however many hook lists it joins. Hooks already known to be the
// defaults are skipped, so enabling it again does not bring them back.
void Engine::AddLive(Component& component) {
    ++liveCount_;
    for (int hook = 0; hook < kFrameHooks; ++hook) {
        if (component.lacksHooks_ & (1 << hook)) {
            continue;
        }
        LiveList& list = live_[hook];
        component.liveIndex_[hook] = static_cast<int>(list.members.size());
        list.members.push_back(&component);
    }
}

void Engine::RemoveLive(Component& component) {
    --liveCount_;
    for (int hook = 0; hook < kFrameHooks; ++hook) {
        LiveList& list = live_[hook];
        const int at = component.liveIndex_[hook];
        if (at >= 0 && at < static_cast<int>(list.members.size()) && list.members[at] == &component) {
            // Emptied rather than erased, since CallLive may be walking this list by index.
            list.members[at] = nullptr;
            list.holes = true;
        }
        component.liveIndex_[hook] = -1;
    }
}

int Engine::LiveComponentCount() const {
    return liveCount_;
}

int Engine::AddListener(FramePhase phase, std::function<void()> listener) {
    // Ids come from a rising counter, not from positions, so they still fit after other listeners
    // are removed.
    const int id = nextListener_++;
    listeners_.push_back(Listener{id, phase, std::move(listener)});
    return id;
}

void Engine::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Engine::Notify(FramePhase phase) {
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].phase == phase) {
            listeners_[i].call();
        }
    }
}

void Engine::EndOfFrame() {
    // Destruction comes first, so nodes queued during the frame are gone before a scene is built
    // or switched.
    DestroyQueued();
    if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        // Cleared before the switch, so a LoadScene called by the new scene's first hooks is kept
        // for the next frame's end. A direct load also discards an asynchronous one in progress.
        pendingLoad_ = -1;
        asyncLoad_.reset();
        SwitchTo(BuildNow(index));
    } else if (asyncLoad_) {
        StepAsyncLoad();
    }
}

// ---------------------------------------------------------------- lifecycle

void Engine::SyncComponent(Component& component) {
    // Nothing is delivered while hooks are suspended; whoever resumes them must sync the tree to
    // catch up, as Spawn does.
    if (suspended_ > 0 || component.destroying_) {
        return;
    }
    Node& node = component.node();
    const bool nodeLive = node.scene() && node.scene()->live() && node.IsActiveInHierarchy();
    // The enabled flag plays no part here: a disabled component on an active node still gets
    // OnFirstActive.
    if (nodeLive && !component.firstActiveDone_) {
        component.firstActiveDone_ = true;
        component.OnFirstActive();
    }
    // The hook above may have changed anything; look again.
    const bool wanted = component.enabled_ && !component.destroying_ && node.scene() &&
                        node.scene()->live() && node.IsActiveInHierarchy();
    if (wanted && !component.delivered_) {
        // The flags and lists change before the hook is called, so a sync triggered from inside
        // OnEnable does not deliver it twice. The disabling branch keeps the same order.
        component.delivered_ = true;
        AddLive(component);
        if (!component.started_ && !component.startQueued_) {
            component.startQueued_ = true;
            pendingStart_.push_back(component.id());
        }
        component.OnEnable();
    } else if (!wanted && component.delivered_) {
        component.delivered_ = false;
        RemoveLive(component);
        component.OnDisable();
    }
}

void Engine::SyncTree(Node& node) {
    if (suspended_ > 0) {
        return;
    }
    // Looped by index with the size read each time, because hooks may add components while the
    // loop runs. The children below are handled the same way, after their parent's components.
    for (size_t i = 0; i < node.components_.size(); ++i) {
        SyncComponent(*node.components_[i]);
    }
    if (!node.IsActiveInHierarchy()) {
        // Hiding an object ends its components' routines; their scheduled calls go on.
        for (size_t i = 0; i < node.components_.size(); ++i) {
            node.components_[i]->StopRoutines();
        }
    }
    for (size_t i = 0; i < node.children_.size(); ++i) {
        SyncTree(*node.children_[i]);
    }
}

void Engine::QueueDestroy(Object& object) {
    // Stores the id, not a pointer: an object deleted earlier along with its parent is then found
    // missing instead of being touched.
    destroyQueue_.push_back(object.id());
}

void Engine::DestroyAfter(Node& node, double seconds) {
    Ref<Node> target(node);
    scheduler_.Schedule(
        ObjectId{},
        [this, target] {
            if (Node* n = target.get()) {
                QueueDestroy(*n);
            }
        },
        seconds);
}

void Engine::DestroyQueued() {
    // OnDestroy may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        destroyBatch_.swap(destroyQueue_);
        for (ObjectId id : destroyBatch_) {
            Object* object = Object::Resolve(id);
            if (auto* node = dynamic_cast<Node*>(object)) {
                DestroyNow(*node);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                DestroyNow(*component);
            }
        }
        destroyBatch_.clear();
    }
}

// Runs the closing hooks once without freeing anything. OnDisable comes before OnDestroy, and
// OnDestroy is left out if OnFirstActive never ran. Once destroying_ is set, SyncComponent ignores
// the component, so OnDestroy cannot enable it again.
void Engine::RetireComponent(Component& component) {
    if (component.destroying_) {
        return;
    }
    if (component.delivered_) {
        component.delivered_ = false;
        RemoveLive(component);
        component.OnDisable();
    }
    component.destroying_ = true;
    component.StopRoutines();
    scheduler_.CancelAll(component.id());
    if (component.firstActiveDone_) {
        component.OnDestroy();
    }
}

void Engine::RetireTree(Node& node) {
    node.destroying_ = true;
    for (size_t i = 0; i < node.components_.size(); ++i) {
        RetireComponent(*node.components_[i]);
    }
    for (size_t i = 0; i < node.children_.size(); ++i) {
        RetireTree(*node.children_[i]);
    }
}

void Engine::RetireTree(Scene& scene) {
    // Set first, so a sync caused by a teardown hook finds the scene not live and enables nothing
    // in it.
    scene.live_ = false;
    for (size_t i = 0; i < scene.roots_.size(); ++i) {
        RetireTree(*scene.roots_[i]);
    }
}

void Engine::DestroyNow(Node& node) {
    // Retired while still in the tree, so the hooks can reach parents and siblings. Ownership then
    // passes to the pool code.
    RetireTree(node);
    SpawnPool::KeepOrDrop(TakeOutOfTree(node));
}

// Hands the node's ownership to the caller, from its parent's children or from the scene's roots.
// The result is null when the node is not found there or has neither parent nor scene.
std::unique_ptr<Node> Engine::TakeOutOfTree(Node& node) {
    if (Node* parent = node.parent()) {
        auto it = std::find_if(parent->children_.begin(), parent->children_.end(),
                               [&](const std::unique_ptr<Node>& child) { return child.get() == &node; });
        if (it == parent->children_.end()) {
            return nullptr;
        }
        std::unique_ptr<Node> owned = std::move(*it);
        parent->children_.erase(it);
        return owned;
    }
    Scene* scene = node.scene();
    return scene ? scene->ReleaseRoot(node) : nullptr;
}

// A given parent decides the scene, and the scene argument serves only nodes without one. No
// lifecycle hooks are run here, so the caller must sync the tree afterwards.
Node& Engine::PutInTree(std::unique_ptr<Node> node, Scene& scene, Node* parent) {
    Node& placed = *node;
    placed.SetSceneRecursive(parent ? parent->scene() : &scene);
    placed.parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(node));
    } else {
        scene.AdoptRoot(std::move(node));
    }
    return placed;
}

void Engine::DestroyNow(Component& component) {
    RetireComponent(component);
    Node& node = component.node();
    // Looked up after the hooks have run, since they may have changed the list. Erasing the entry
    // deletes the component, so the reference must not be used after that.
    auto it = std::find_if(node.components_.begin(), node.components_.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (it != node.components_.end()) {
        node.components_.erase(it);
    }
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    // The position in this list is the build index, so the order of registration matters:
    // LoadFirstScene takes index 0.
    builds_.push_back(Build{std::move(name), std::move(builder)});
}

// If a name was registered twice, the earlier entry is found.
int Engine::SceneIndex(std::string_view name) const {
    for (size_t i = 0; i < builds_.size(); ++i) {
        if (builds_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Engine::LoadScene(int index) {
    if (index < 0 || index >= SceneCount()) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(index));
        return;
    }
    // Only noted here and carried out in EndOfFrame, so the calling component is not deleted under
    // its own hook. The last request in a frame wins.
    pendingLoad_ = index;
}

// A bad index still returns a SceneLoad, not null. A valid one replaces any load in progress. The
// builder is called at once to fill the list of steps, which StepAsyncLoad then runs one per
// frame.
std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int index) {
    auto load = std::make_shared<SceneLoad>();
    if (index < 0 || index >= SceneCount()) {
        Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(index));
        return load;
    }
    asyncLoad_ = std::make_unique<AsyncLoad>();
    asyncLoad_->index = index;
    asyncLoad_->load = load;
    asyncLoad_->scene = std::make_unique<Scene>(builds_[index].name, index);
    builds_[index].builder(asyncLoad_->steps);
    return load;
}

void Engine::LoadFirstScene() {
    if (SceneCount() == 0) {
        Log::Error("no scenes registered");
        return;
    }
    // Switches at once instead of waiting for a frame's end.
    SwitchTo(BuildNow(0));
}

// The scene is not live while its steps run, so its components get no hooks until SwitchTo.
std::unique_ptr<Scene> Engine::BuildNow(int index) {
    auto scene = std::make_unique<Scene>(builds_[index].name, index);
    SceneSteps steps;
    builds_[index].builder(steps);
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i](*scene);
    }
    return scene;
}

void Engine::StepAsyncLoad() {
    AsyncLoad& async = *asyncLoad_;
    if (async.next < async.steps.size()) {
        async.steps[async.next++](*async.scene);
    }
    const size_t total = async.steps.size();
    if (async.next < total) {
        // Building fills the range up to 0.9: after 3 of 10 steps the progress is 0.27.
        async.load->progress = 0.9f * static_cast<float>(async.next) / static_cast<float>(total);
        return;
    }
    // A built scene reports 0.9 through one whole frame, its updates and its drawing, before it
    // goes live: whoever watches the load gets to show it complete (a full ring), even when
    // activation was allowed from the start.
    constexpr int kFramesShownBuilt = 2;
    // Counting from 0, the frame that runs the last step makes the count 1, the next makes it 2,
    // and the third may switch. Without allowActivation the scene waits here, built, for as long
    // as needed.
    if (async.builtFrames < kFramesShownBuilt || !async.load->allowActivation) {
        async.load->progress = 0.9f;
        ++async.builtFrames;
        return;
    }
    // Both are moved out before the reset, which destroys what async refers to. With asyncLoad_
    // empty, the new scene's first hooks can start another load without it being wiped out here.
    std::shared_ptr<SceneLoad> load = async.load;
    std::unique_ptr<Scene> scene = std::move(async.scene);
    asyncLoad_.reset();
    SwitchTo(std::move(scene));
    load->progress = 1.0f;
    load->isDone = true;
}

void Engine::SwitchTo(std::unique_ptr<Scene> scene) {
    // The old scene is retired and freed before the new one goes live, so the two never run side
    // by side.
    if (active_) {
        RetireTree(*active_);
        active_.reset();
    }
    active_ = std::move(scene);
    // Must precede the walk below, because SyncComponent delivers nothing to a scene that is not
    // live.
    active_->live_ = true;
    // A root may move itself to the kept scene from its first hook, so walk a copy of the list.
    std::vector<Ref<Node>> roots;
    roots.reserve(active_->roots_.size());
    for (const auto& root : active_->roots_) {
        roots.emplace_back(root.get());
    }
    for (const Ref<Node>& root : roots) {
        if (Node* node = root.get()) {
            SyncTree(*node);
        }
    }
}

void Engine::KeepAcrossScenes(Node& node) {
    if (node.scene() == persistent_.get()) {
        return;
    }
    // Only a root can be released from a scene, so a child is detached from its parent first.
    if (node.parent()) {
        node.SetParent(nullptr, true);
    }
    Scene* from = node.scene();
    if (!from) {
        return;
    }
    std::unique_ptr<Node> owned = from->ReleaseRoot(node);
    if (!owned) {
        return;
    }
    owned->SetSceneRecursive(persistent_.get());
    persistent_->AdoptRoot(std::move(owned));
}

// The active scene is searched first, so its node hides a kept one at the same path.
Node* Engine::FindNode(std::string_view path) const {
    if (active_) {
        if (Node* found = active_->Find(path)) {
            return found;
        }
    }
    return persistent_->Find(path);
}

// ---------------------------------------------------------------- free functions

void RegisterScene(std::string name, SceneBuilder builder) {
    Engine::Get().RegisterScene(std::move(name), std::move(builder));
}

void LoadScene(std::string_view name) {
    const int index = Engine::Get().SceneIndex(name);
    if (index < 0) {
        Log::Error("LoadScene: no scene named " + std::string(name));
        return;
    }
    Engine::Get().LoadScene(index);
}

void LoadScene(int buildIndex) {
    Engine::Get().LoadScene(buildIndex);
}

std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name) {
    // An unknown name gives index -1, which the engine logs before returning a load that never
    // starts.
    return Engine::Get().LoadSceneAsync(Engine::Get().SceneIndex(name));
}

std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex) {
    return Engine::Get().LoadSceneAsync(buildIndex);
}

Scene* ActiveScene() {
    return Engine::Get().activeScene();
}

int ActiveSceneIndex() {
    Scene* scene = Engine::Get().activeScene();
    return scene ? scene->buildIndex() : -1;
}

std::string ActiveSceneName() {
    Scene* scene = Engine::Get().activeScene();
    return scene ? scene->name() : std::string();
}

int SceneCountInBuild() {
    return Engine::Get().SceneCount();
}

void KeepAcrossScenes(Node& node) {
    Engine::Get().KeepAcrossScenes(node);
}

Scene& SceneForOverlays() {
    if (Scene* active = ActiveScene()) {
        return *active;
    }
    return Engine::Get().persistentScene();
}

void KeepOverScenes(Node& node) {
    if (node.scene() != &Engine::Get().persistentScene()) {
        KeepAcrossScenes(node);
    }
}

Node* FindNode(std::string_view path) {
    return Engine::Get().FindNode(path);
}

void Destroy(Node& node) {
    Engine::Get().QueueDestroy(node);
}
void Destroy(Node& node, double seconds) {
    if (seconds <= 0.0) {
        Engine::Get().QueueDestroy(node);
    } else {
        Engine::Get().DestroyAfter(node, seconds);
    }
}
void Destroy(Component& component) {
    Engine::Get().QueueDestroy(component);
}

// Each call makes a new pool. Copies of the returned template share it, while the template passed
// in is left as it was.
Template ReuseInstances(Template objectTemplate) {
    objectTemplate.pool = std::make_shared<SpawnPool>();
    return objectTemplate;
}

Node& Spawn(const Template& objectTemplate, glm::vec3 position, glm::quat rotation, Node* parent) {
    Engine& engine = Engine::Get();
    Scene* scene = parent ? parent->scene() : engine.activeScene();
    if (!scene) {
        scene = &engine.persistentScene();
    }
    // Hooks are held back until the node is built and placed, so OnFirstActive and OnEnable see
    // the final position and rotation.
    engine.SuspendHooks();
    std::unique_ptr<Node> kept = objectTemplate.pool ? objectTemplate.pool->Take() : nullptr;
    Node* node = kept ? &engine.PutInTree(std::move(kept), *scene, parent) : nullptr;
    if (!node) {
        node = parent ? &parent->CreateChild(objectTemplate.name) : &scene->CreateNode(objectTemplate.name);
        // An instance taken from the pool skips this and keeps the components it was built with.
        if (objectTemplate.build) {
            objectTemplate.build(*node);
        }
        if (objectTemplate.pool) {
            SpawnPool::Remember(objectTemplate.pool, *node);
        }
    }
    node->SetPosition(position);
    node->SetRotation(rotation);
    engine.ResumeHooks();
    // Delivers the hooks held back above. If an outer Spawn still has them suspended, this does
    // nothing and the outer call's own sync reaches nodes placed under its node.
    engine.SyncTree(*node);
    return *node;
}

}  // namespace engine

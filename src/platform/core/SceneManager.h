#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Scene;

// The steps a scene builder adds; a synchronous load runs them all at once, an
// asynchronous one runs one a frame so its progress is real.
class SceneSteps {
  public:
    using Step = std::function<void(Scene&)>;
    void Add(Step step) { steps_.push_back(std::move(step)); }
    size_t size() const { return steps_.size(); }
    const Step& operator[](size_t i) const { return steps_[i]; }

  private:
    std::vector<Step> steps_;
};

using SceneBuilder = std::function<void(SceneSteps&)>;

// An asynchronous load in progress.
struct SceneLoad {
    // 0 to 0.9 while building; exactly 0.9f through at least one whole frame after
    // the build, and for as long as activation is not allowed; 1 once the scene is live.
    float progress = 0.0f;
    bool isDone = false;
    bool allowActivation = true;
};

// Scene operations the game calls. They act on the running engine.
void RegisterScene(std::string name, SceneBuilder builder);
void LoadScene(std::string_view name);
void LoadScene(int buildIndex);
std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
Scene* ActiveScene();
int ActiveSceneIndex();
std::string ActiveSceneName();
int SceneCountInBuild();
// Moves a root node to the scene that outlives loads.
void KeepAcrossScenes(Node& node);
// Where a screen over everything (an advert, a sign-in) is made: the active scene, or the kept
// one while none is loaded. Keep it with KeepOverScenes, so a load under it does not take it.
Scene& SceneForOverlays();
// Keeps a root node across scenes unless it is made in the kept scene already.
void KeepOverScenes(Node& node);
// A node by path, in the active scene first and then among the kept ones.
Node* FindNode(std::string_view path);

}  // namespace engine

// Scenes: a scene owns its game objects. SceneManager maps scene names to builders and switches the
// current scene at the end of a frame.
#pragma once

#include "engine/core/game_object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hh {

class Runtime;

class Scene {
 public:
  // A scene of `runtime` (the runtime makes its own); a loose scene has none.
  explicit Scene(std::string name, Runtime* runtime = nullptr) : name_(std::move(name)), runtime_(runtime) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  Runtime* GetRuntime() const { return runtime_; }
  // Creates a root object in this scene; lifecycle steps run as the runtime says (see Runtime).
  GameObject* CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  std::vector<GameObject*> Roots() const;
  GameObject* FindByPath(std::string_view path) const;  // "Root/Child/Grandchild"

 private:
  friend class Runtime;
  std::unique_ptr<GameObject> Take(GameObject* object);
  void Adopt(std::unique_ptr<GameObject> object);

  std::string name_;
  Runtime* runtime_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

// The state of a background scene load.
struct SceneLoad {
  std::string name;
  bool isDone = false;
  float progress = 0;
};

class SceneManager {
 public:
  // A builder fills a new scene; returning false refuses the scene (it is discarded whole).
  using Builder = std::function<bool(Scene&)>;
  using Observer = std::function<void(const std::string&)>;

  explicit SceneManager(Runtime& runtime) : runtime_(runtime) {}

  void Register(const std::string& name, Builder builder);
  bool Has(const std::string& name) const { return builders_.count(name) != 0; }
  // In place of the current scene, after the current frame.
  void LoadScene(const std::string& name);
  // In the background: the switch happens at the end of the next frame and then isDone turns true.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  const std::string& CurrentName() const;
  void AddStartedObserver(Observer observer) { observers_.push_back(std::move(observer)); }

 private:
  friend class Runtime;
  Runtime& runtime_;
  std::map<std::string, Builder> builders_;
  std::vector<Observer> observers_;
  std::string pending_;
  std::shared_ptr<SceneLoad> pendingAsync_;
  uint64_t asyncRequestFrame_ = 0;
};

}  // namespace hh

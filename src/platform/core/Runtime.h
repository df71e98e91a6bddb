#pragma once
// The runtime the game stands on: it owns the objects of the loaded scenes, steps the
// frame (fixed steps, Update, delayed calls, sequences, LateUpdate, end-of-frame destroy
// and scene loads), and keeps the registries of scenes and prefabs.
#include "platform/core/Clock.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneLoad.h"
#include "platform/core/Time.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rl {

class Runtime {
 public:
  // The scene id of objects kept alive across scene loads.
  static constexpr int kKeepAliveScene = 0;

  explicit Runtime(std::unique_ptr<Clock> clock = std::make_unique<ManualClock>());
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime the game is running in (the most recently created one still alive).
  static Runtime& current();
  static bool exists();

  // --- frames ---
  // Runs one frame, reading the clock for its length.
  void step();
  // With a ManualClock: advances it by dt and runs one frame.
  void stepFrame(double dt = 1.0 / 60.0);
  // Runs frames of dt until `seconds` of clock time have passed.
  void runFor(double seconds, double dt = 1.0 / 60.0);
  Time& time() { return time_; }
  Clock& clock() { return *clock_; }
  ManualClock* manualClock() { return dynamic_cast<ManualClock*>(clock_.get()); }
  MainThreadQueue& mainThread() { return mainThread_; }

  // --- objects ---
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  GameObject& instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  GameObject& instantiate(const Prefab& prefab, Transform* parent = nullptr);
  // Destroyed at the end of the frame (or after `delay` seconds of game time).
  void destroy(GameObject& object, float delay = 0.0f);
  void destroy(Component& component);
  // Moves the object's root into the scene that survives loads.
  void dontDestroyOnLoad(GameObject& object);
  std::size_t objectCount() const { return objects_.size(); }
  // Components called by a per-frame hook list (0 FixedUpdate, 1 Update, 2 LateUpdate).
  std::size_t hookedCount(int list) const {
    return hookLists_[list].items.size() - hookLists_[list].holes;
  }

  // While a builder runs, new components wait to wake until the outermost builder ends,
  // so what the builder sets up is visible in Awake and OnEnable.
  void beginBuild();
  void endBuild();

  // --- finding ---
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
  GameObject* find(std::string_view name) const;
  template <class T>
  T* findObjectOfType() const {
    for (const auto& o : objects_)
      if (!o->dead_ && o->activeInHierarchy())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (!o->dead_ && o->activeInHierarchy())
        for (T* t : o->getComponents<T>()) out.push_back(t);
    return out;
  }
  // Every object of the loaded scenes, in creation order.
  std::vector<GameObject*> allObjects() const;
  // Grows each time an object is made or an object is given a component: while it stays
  // the same, a search by component type would find nothing new.
  uint64_t structureCount() const { return structureCount_; }

  // --- prefabs ---
  void registerPrefab(Prefab prefab);
  const Prefab* findPrefab(std::string_view name) const;

  // --- scenes ---
  using SceneBuilder = std::function<void(Runtime&)>;
  // `prepare` (optional) runs first during an asynchronous load, e.g. to read data files.
  void registerScene(std::string name, SceneBuilder build, std::function<void()> prepare = {});
  bool hasScene(std::string_view name) const;
  std::vector<std::string> sceneNames() const;
  // Replaces the active scene at the end of this frame. False for an unknown scene.
  bool loadScene(const std::string& name);
  // Builds the scene at once, outside any frame: a run's first scene, so that the first
  // frame already steps and draws it. False for an unknown scene.
  bool loadSceneNow(const std::string& name);
  // Null for an unknown scene.
  std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
  const std::string& activeSceneName() const { return activeSceneName_; }
  int activeSceneId() const { return activeSceneId_; }
  // Wall-clock milliseconds the last scene load took: the old scene's teardown and the
  // new one's builder (the Awakes); Starts run in the frame after.
  double lastSceneLoadMs() const { return lastSceneLoadMs_; }

  // --- engine systems (physics, audio, input, renderer) ---
  template <class S>
  S& system() {
    auto it = systems_.find(typeid(S));
    if (it != systems_.end()) return static_cast<S&>(*it->second);
    auto created = std::make_unique<S>(*this);
    S& ref = *created;
    addSystem(typeid(S), std::move(created));
    return ref;
  }
  template <class S>
  S* findSystem() const {
    auto it = systems_.find(typeid(S));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

 private:
  friend class Component;
  friend class GameObject;

  class HookList {
   public:
    void add(Component& c, int list);
    void remove(Component& c, int list);
    void compact(int list);
    std::vector<Component*> items;
    std::size_t holes = 0;
  };

  struct PendingInvoke {
    ObjectHandle component;
    MessageId method;
    double at;
    double repeat;  // < 0: once
    long long createdFrame;
    bool cancelled = false;
  };

  struct RunningSequence {
    ObjectHandle owner;
    uint64_t id;
    std::string name;
    Sequence::Handle handle;
    bool running = false;
    bool stopped = false;
  };

  struct SceneEntry {
    SceneBuilder build;
    std::function<void()> prepare;
  };

  struct PendingDestroy {
    ObjectHandle object;
    double at;
  };

  void addSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
  void runHooks(int list);
  void runPendingStarts();
  void runInvokes();
  void stepSequences();
  void endOfFrame();
  void destroyNow(GameObject& object);
  void destroyComponentNow(Component& component);
  void performSceneLoad(const std::string& name);
  void trackNewObject(GameObject& object);

  // Component services.
  void hookOn(Component& c);
  void hookOff(Component& c);
  void queueStart(Component& c);
  void addInvoke(Component& c, MessageId method, float delay, float repeat);
  void cancelInvokes(const Component& c, const MessageId* method);
  bool hasInvoke(const Component& c, const MessageId* method) const;
  SequenceHandle addSequence(Component& c, std::string name, Sequence sequence);
  void stopSequences(const Component& c, const std::string* name, uint64_t id);
  bool sequenceRunning(uint64_t id) const;
  void finishSequence(RunningSequence& s);

  std::unique_ptr<Clock> clock_;
  Runtime* previous_;
  Time time_;
  double lastClock_ = 0.0;
  double startClock_ = 0.0;
  double fixedAccumulator_ = 0.0;
  double lastFixedStep_ = 0.0;  // the fixed step of the frame before
  MainThreadQueue mainThread_;

  std::vector<std::unique_ptr<GameObject>> objects_;

  uint64_t structureCount_ = 0;
  std::vector<ObjectHandle> pendingStarts_;
  HookList hookLists_[hooks::kListCount];
  std::vector<PendingInvoke> invokes_;
  std::vector<std::unique_ptr<RunningSequence>> sequences_;
  uint64_t nextSequenceId_ = 1;
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<ObjectHandle> pendingComponentDestroys_;
  bool anyDead_ = false;

  int buildDepth_ = 0;
  std::vector<ObjectHandle> builtObjects_;

  std::map<std::string, Prefab, std::less<>> prefabs_;
  std::map<std::string, SceneEntry, std::less<>> scenes_;
  std::string activeSceneName_;
  int activeSceneId_ = 1;
  double lastSceneLoadMs_ = 0.0;
  int nextSceneId_ = 2;
  std::string pendingSceneLoad_;
  std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;

  std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> orderedSystems_;
  // The systems as they stand, to walk through: a system may make another one on its turn
  // (the first use of runtime.system<S>()), which would move the list under the walk. The
  // new one takes its turns from the next phase.
  std::vector<EngineSystem*> systemsNow() const { return orderedSystems_; }
};

// The current runtime's time.
inline Time& time() { return Runtime::current().time(); }

}  // namespace rl

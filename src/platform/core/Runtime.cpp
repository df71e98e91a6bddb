/*
 * Drives the game frame by frame and owns its objects, delayed calls, sequences, scenes and engine
 * systems. step() advances the time, runs starts, fixed steps, updates, invokes, sequences and
 * late updates in that order, and leaves queued destroys and scene loads to endOfFrame. Callbacks
 * may add or destroy things in the middle of a pass, so lists are walked by index and entries are
 * marked or nulled in place, to be swept out later. Delayed calls, sequences and queued destroys
 * hold handles rather than pointers and resolve them before use.
 */
#include "platform/core/Runtime.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <chrono>

namespace rl {

namespace {
Runtime* g_current = nullptr;
}

// The runtime that was current is remembered and put back by the destructor, so nested runtimes
// must end in reverse order.
Runtime::Runtime(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), previous_(g_current) {
  g_current = this;
  lastClock_ = startClock_ = clock_->now();
}

Runtime::~Runtime() {
  // Objects go first: their OnDestroy may still talk to the engine systems.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (!objects_[i]->dead_ && !objects_[i]->transform().parent()) destroyNow(*objects_[i]);
  // Catches what the root pass skips, such as an object that an OnDestroy handler creates under an
  // already dead parent.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (!objects_[i]->dead_) destroyNow(*objects_[i]);
  // Coroutine frames end before the objects are freed, since their locals may refer to them.
  for (auto& s : sequences_) finishSequence(*s);
  sequences_.clear();
  objects_.clear();
  orderedSystems_.clear();
  systems_.clear();
  g_current = previous_;
}

// Needs a live Runtime; ask exists() first where there may be none.
Runtime& Runtime::current() { return *g_current; }
bool Runtime::exists() { return g_current != nullptr; }

// ---------------------------------------------------------------- frames

void Runtime::step() {
  double now = clock_->now();
  // A stall is cut to the maximum and a clock that runs backwards counts as zero: with a maximum
  // of 0.1, a 3 s pause advances the game by 0.1 s. realtime_ below keeps the full 3 s.
  double dt = std::clamp(now - lastClock_, 0.0, static_cast<double>(time_.maximumDeltaTime_));
  lastClock_ = now;

  Time& t = time_;
  ++t.frameCount_;
  t.unscaledDeltaTime_ = static_cast<float>(dt);
  t.deltaTime_ = static_cast<float>(dt * t.timeScale_);
  t.time_ += t.deltaTime_;
  t.unscaledTime_ += dt;
  t.realtime_ = now - startClock_;

  mainThread_.drain();
  for (EngineSystem* s : systemsNow()) s->frameStart();
  runPendingStarts();

  // A finer fixed step (slow motion) takes over how far the coarser one had got, as a
  // share of a step: the time left over from a normal step would otherwise run as dozens
  // of fine steps in one frame.
  if (t.fixedDeltaTime_ < lastFixedStep_) fixedAccumulator_ *= t.fixedDeltaTime_ / lastFixedStep_;
  // With 0.015 s left over and the step cut from 0.02 to 0.001, the remainder becomes 0.00075 s
  // instead of fifteen steps' worth. A coarser step leaves the remainder as it is.
  lastFixedStep_ = t.fixedDeltaTime_;
  fixedAccumulator_ += t.deltaTime_;
  // The remainder carries over: 0.05 s at a step of 0.02 runs twice and keeps 0.01 s for the next
  // frame. The step must be above zero for the loop to end.
  while (fixedAccumulator_ >= t.fixedDeltaTime_) {
    fixedAccumulator_ -= t.fixedDeltaTime_;
    t.fixedTime_ += t.fixedDeltaTime_;
    t.inFixedStep_ = true;
    runHooks(0);
    for (EngineSystem* s : systemsNow()) s->fixedStep(t.fixedDeltaTime_);
    t.inFixedStep_ = false;
  }
  for (EngineSystem* s : systemsNow()) s->afterFixedSteps();

  // A second pass, so that components queued during the fixed steps get their Start before this
  // frame's Update.
  runPendingStarts();
  runHooks(1);
  runInvokes();
  stepSequences();
  // LateUpdate follows the invokes and sequences, so it sees what they changed this frame.
  runHooks(2);
  for (EngineSystem* s : systemsNow()) s->afterLateUpdate();
  endOfFrame();
}

void Runtime::stepFrame(double dt) {
  // Only a manual clock obeys dt; with another clock the frame takes whatever time that clock
  // reports.
  if (ManualClock* manual = manualClock()) manual->advance(dt);
  step();
}

void Runtime::runFor(double seconds, double dt) {
  // Whole frames; a little slack so 1.0 s at 1/60 is 60 frames, not 61.
  long long frames = static_cast<long long>(seconds / dt + 1e-6);
  // At least one frame runs, even for a duration of zero.
  if (frames < 1) frames = 1;
  for (long long i = 0; i < frames; ++i) stepFrame(dt);
}

// Each component stores its index in each list, negative when absent. Adding twice therefore does
// nothing, and removal needs no search.
void Runtime::HookList::add(Component& c, int list) {
  if (c.hookSlot_[list] >= 0) return;
  c.hookSlot_[list] = static_cast<int>(items.size());
  items.push_back(&c);
}

void Runtime::HookList::remove(Component& c, int list) {
  int slot = c.hookSlot_[list];
  if (slot < 0) return;
  // Nulled rather than erased: runHooks may be walking this list, and erasing would shift the
  // indices the other components have stored.
  items[slot] = nullptr;
  c.hookSlot_[list] = -1;
  ++holes;
}

// Closes the holes and renumbers the rest: A, null, C becomes A, C, and C's slot goes from 2 to 1.
// Must not run while runHooks is walking the list.
void Runtime::HookList::compact(int list) {
  if (holes == 0) return;
  std::erase(items, nullptr);
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->hookSlot_[list] = static_cast<int>(i);
  holes = 0;
}

void Runtime::runHooks(int list) {
  auto& items = hookLists_[list].items;
  std::size_t count = items.size();  // components hooked on during this pass wait a frame
  for (std::size_t i = 0; i < count; ++i) {
    // Read afresh by index, since an earlier callback may have grown the vector or nulled this
    // entry.
    Component* c = items[i];
    if (!c) continue;
    switch (list) {
      case 0: c->FixedUpdate(); break;
      case 1: c->Update(); break;
      default: c->LateUpdate(); break;
    }
  }
}

void Runtime::hookOn(Component& c) {
  // Bit n of hooks_ picks list n, in the numbering runHooks uses: 0 for FixedUpdate, 1 for Update,
  // 2 for LateUpdate.
  for (int list = 0; list < hooks::kListCount; ++list)
    if (c.hooks_ & (1u << list)) hookLists_[list].add(c, list);
}

void Runtime::hookOff(Component& c) {
  for (int list = 0; list < hooks::kListCount; ++list) hookLists_[list].remove(c, list);
}

void Runtime::queueStart(Component& c) { pendingStarts_.push_back(c.handle()); }

void Runtime::runPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<ObjectHandle> batch;
    // Start may queue further components. Swapping the queue out keeps this walk valid, and the
    // outer loop takes the newcomers before returning.
    batch.swap(pendingStarts_);
    for (ObjectHandle h : batch) {
      auto* c = static_cast<Component*>(Object::resolve(h));
      // A component that isn't live is dropped from the queue, not kept, so it has to be queued
      // again to get its Start.
      if (!c || c->started_ || !c->live_) continue;
      c->started_ = true;
      c->Start();
      // Checked again because Start itself may have changed live_.
      if (c->live_) hookOn(*c);
    }
  }
}

// ---------------------------------------------------------------- delayed calls

void Runtime::addInvoke(Component& c, MessageId method, float delay, float repeat) {
  const MessageTable* table = c.messageTable();
  const MessageTable::Entry* entry = table ? table->find(method) : nullptr;
  if (!entry) {
    log::error("cannot invoke \"{}\" on \"{}\": no such method", method.name(), c.name());
    return;
  }
  if (entry->takesArgument) {
    log::error("cannot invoke \"{}\" on \"{}\": it takes an argument", method.name(), c.name());
    return;
  }
  // A negative delay counts as none. The creation frame is stored so that runInvokes holds the
  // call back until a later frame, even with no delay.
  invokes_.push_back(PendingInvoke{c.handle(), method, time_.time_ + std::max(delay, 0.0f), repeat,
                                   time_.frameCount_});
}

void Runtime::cancelInvokes(const Component& c, const MessageId* method) {
  // Only marks the entries, because a method called by runInvokes may cancel while that loop is
  // under way. A null method matches all of the component's calls.
  for (auto& inv : invokes_)
    if (inv.component == c.handle() && (!method || inv.method == *method)) inv.cancelled = true;
}

bool Runtime::hasInvoke(const Component& c, const MessageId* method) const {
  for (const auto& inv : invokes_)
    if (!inv.cancelled && inv.component == c.handle() && (!method || inv.method == *method)) return true;
  return false;
}

void Runtime::runInvokes() {
  for (std::size_t i = 0; i < invokes_.size(); ++i) {
    PendingInvoke inv = invokes_[i];  // copied: the call may add invokes
    if (inv.cancelled || inv.createdFrame == time_.frameCount_ || time_.time_ < inv.at) continue;
    auto* c = static_cast<Component*>(Object::resolve(inv.component));
    // Only destruction drops a call; a component that is merely inactive still receives it.
    if (!c || c->destroyed_) {
      invokes_[i].cancelled = true;
      continue;
    }
    // Settled before the call, so inside it hasInvoke no longer counts a one-shot. A call due at
    // 2.0 repeating every 0.5 and run at 2.1 is next due at 2.5; run at 4.0 it is next due at 4.0,
    // so missed repeats aren't made up one by one. A repeat of 0 means every frame, a negative one
    // means once.
    if (inv.repeat >= 0.0) invokes_[i].at = std::max(inv.at + inv.repeat, time_.time_ + (inv.repeat > 0 ? 0.0 : 1e-9));
    else invokes_[i].cancelled = true;
    if (const MessageTable::Entry* e = c->messageTable()->find(inv.method)) e->invoke(*c, {});
  }
  std::erase_if(invokes_, [](const PendingInvoke& inv) { return inv.cancelled; });
}

// ---------------------------------------------------------------- sequences

SequenceHandle Runtime::addSequence(Component& c, std::string name, Sequence sequence) {
  if (!sequence.valid()) return {};
  if (!c.gameObject().activeInHierarchy() || c.destroyed_) {
    log::warn("sequence \"{}\" not started: \"{}\" is inactive", name, c.name());
    return {};
  }
  auto s = std::make_unique<RunningSequence>();
  s->owner = c.handle();
  s->id = nextSequenceId_++;
  s->name = std::move(name);
  // From here the entry owns the coroutine, and finishSequence destroys it.
  s->handle = sequence.release();
  // Resuming may start further sequences and move the vector's storage, but the entry stays where
  // it is on the heap.
  RunningSequence* raw = s.get();
  sequences_.push_back(std::move(s));
  // While this is set, stopSequences only marks the entry, because a coroutine can't be destroyed
  // while it is executing. The check after the resume then ends it.
  raw->running = true;
  raw->handle.resume();  // runs up to its first wait
  raw->running = false;
  if (raw->stopped || raw->handle.done()) {
    raw->stopped = true;
    finishSequence(*raw);
  }
  return SequenceHandle{raw->id};
}

void Runtime::finishSequence(RunningSequence& s) {
  if (s.handle) s.handle.destroy();
  // Clearing the handle makes a second call harmless.
  s.handle = {};
}

// A null name and an id of 0 each mean no filter, so passing both stops everything the component
// started.
void Runtime::stopSequences(const Component& c, const std::string* name, uint64_t id) {
  for (auto& s : sequences_) {
    if (s->stopped || s->owner != c.handle()) continue;
    if (name && s->name != *name) continue;
    if (id && s->id != id) continue;
    s->stopped = true;
    if (!s->running) finishSequence(*s);  // a running one is ended once it yields
  }
}

// An id no longer in the list reads as not running, just like a stopped one.
bool Runtime::sequenceRunning(uint64_t id) const {
  for (const auto& s : sequences_)
    if (s->id == id) return !s->stopped;
  return false;
}

void Runtime::stepSequences() {
  // The size is read each time round, so a sequence started during this pass is also stepped in
  // it, after addSequence has run it to its first wait.
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    RunningSequence* s = sequences_[i].get();
    if (s->stopped) continue;
    if (!Object::resolve(s->owner)) {
      s->stopped = true;
      finishSequence(*s);
      continue;
    }
    s->running = true;
    bool done = sequence_detail::step(s->handle);
    s->running = false;
    if (done || s->stopped) {
      s->stopped = true;
      finishSequence(*s);
    }
  }
  // An entry still marked as running is kept, since a caller further up the stack holds a pointer
  // to it.
  std::erase_if(sequences_, [](const auto& s) { return s->stopped && !s->running; });
}

// ---------------------------------------------------------------- objects

void Runtime::trackNewObject(GameObject& object) {
  ++structureCount_;
  // During a build the object is also noted for endBuild, which wakes its components once
  // everything is assembled.
  if (buildDepth_ > 0) {
    object.awaitingBuild_ = true;
    builtObjects_.push_back(object.handle());
  }
}

GameObject& Runtime::createObject(std::string name, Transform* parent) {
  // A child joins its parent's scene, which may not be the active one.
  int scene = parent ? parent->gameObject().sceneId() : activeSceneId_;
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), scene));
  GameObject& object = *objects_.back();
  trackNewObject(object);
  if (parent) object.transform().setParent(parent, false);
  return object;
}

GameObject& Runtime::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                 Transform* parent) {
  beginBuild();
  GameObject& root = createObject(prefab.name, parent);
  // Placed before the builder runs, so the builder sees the root where it was asked for.
  root.transform().setPositionAndRotation(position, rotation);
  if (prefab.build) prefab.build(root);
  else log::error("prefab \"{}\" has no builder", prefab.name);
  endBuild();
  return root;
}

GameObject& Runtime::instantiate(const Prefab& prefab, Transform* parent) {
  beginBuild();
  GameObject& root = createObject(prefab.name, parent);
  if (prefab.build) prefab.build(root);
  endBuild();
  return root;
}

void Runtime::beginBuild() { ++buildDepth_; }

void Runtime::endBuild() {
  // Only the outermost build wakes anything: a prefab instantiated inside another takes the depth
  // from 2 to 1 and returns here. A call without a matching beginBuild is ignored.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<ObjectHandle> built;
  // Emptied before anything wakes, so a build started from a waking component collects its own
  // list.
  built.swap(builtObjects_);
  std::vector<GameObject*> objects;
  for (ObjectHandle h : built)
    if (auto* o = static_cast<GameObject*>(Object::resolve(h))) {
      // The flag is cleared on the whole batch before the first component wakes.
      o->awaitingBuild_ = false;
      objects.push_back(o);
    }
  for (GameObject* o : objects)
    if (Object::resolve(o->handle()) && o->activeInHierarchy() && !o->dead_) o->wakeComponents();
}

void Runtime::destroy(GameObject& object, float delay) {
  if (object.dead_) return;
  // An immediate destroy is flagged at once, so RefList stops listing the object's components
  // although it lives until endOfFrame. A delayed one isn't flagged until its time comes.
  if (delay <= 0.0f) object.destroyPending_ = true;
  pendingDestroys_.push_back(PendingDestroy{object.handle(), time_.time_ + std::max(delay, 0.0f)});
}

void Runtime::destroy(Component& component) {
  pendingComponentDestroys_.push_back(component.handle());
}

void Runtime::dontDestroyOnLoad(GameObject& object) {
  // The whole tree is marked from its root, because performSceneLoad goes by the root's scene id
  // and takes the children along.
  object.transform().root().gameObject().setSceneRecursively(kKeepAliveScene);
}

// Ends an object and its descendants in three passes: collect them, mark them all dead, then send
// OnDestroy. Handlers thus find the whole subtree already dead, whichever part is told first. The
// memory stays until dead objects are swept from objects_, so pointers remain usable within the
// handlers.
void Runtime::destroyNow(GameObject& root) {
  if (root.dead_) return;
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->dead_) continue;
    subtree.push_back(o);
    for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
  }
  for (GameObject* o : subtree) {
    o->destroyPending_ = true;
    o->dead_ = true;
    for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->refreshLive();
  }
  for (GameObject* o : subtree)
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      // A component that never awoke gets no OnDestroy.
      if (c->awakened_) c->OnDestroy();
      cancelInvokes(*c, nullptr);
      stopSequences(*c, nullptr, 0);
    }
  root.transform().detachFromParent();
  // Tells endOfFrame that there are dead objects to free.
  anyDead_ = true;
}

void Runtime::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  c.refreshLive();
  if (c.awakened_) c.OnDestroy();
  cancelInvokes(c, nullptr);
  stopSequences(c, nullptr, 0);
  // The hook lists hold raw pointers and the component is freed just below, so it must leave them
  // first.
  hookOff(c);
  auto& list = c.owner_->components_;
  // This deletes the component; c must not be used afterwards.
  std::erase_if(list, [&](const auto& p) { return p.get() == &c; });
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->dead_ && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Runtime::findObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->dead_ && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

// A plain name matches any active object, the earliest created first. For "Robot/Arm/Hand", a root
// named Robot is asked for "Arm/Hand", and if it has none the search goes on to the next root of
// that name.
GameObject* Runtime::find(std::string_view name) const {
  auto slash = name.find('/');
  std::string_view first = name.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->dead_ || !o->activeInHierarchy() || o->name() != first) continue;
    if (slash == std::string_view::npos) return o.get();
    if (o->transform().parent()) continue;  // a path starts at a root
    if (Transform* t = o->transform().find(name.substr(slash + 1)))
      if (t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> Runtime::allObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->dead_) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- prefabs and scenes

void Runtime::registerPrefab(Prefab prefab) {
  std::string name = prefab.name;
  // Registering a name again replaces the earlier prefab.
  prefabs_[name] = std::move(prefab);
}

const Prefab* Runtime::findPrefab(std::string_view name) const {
  auto it = prefabs_.find(name);
  return it == prefabs_.end() ? nullptr : &it->second;
}

void Runtime::registerScene(std::string name, SceneBuilder build, std::function<void()> prepare) {
  scenes_[std::move(name)] = SceneEntry{std::move(build), std::move(prepare)};
}

bool Runtime::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> Runtime::sceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : scenes_) names.push_back(name);
  return names;
}

bool Runtime::loadSceneNow(const std::string& name) {
  if (!hasScene(name)) {
    log::error("cannot load scene \"{}\": no scene has that name", name);
    return false;
  }
  // Drops any queued load, which would otherwise replace this scene at the end of the frame. The
  // old scene's objects are freed before this returns, so pointers to them are then invalid.
  pendingSceneLoad_.clear();
  performSceneLoad(name);
  return true;
}

bool Runtime::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    log::error("cannot load scene \"{}\": no scene has that name", name);
    return false;
  }
  // Only queues the load for endOfFrame; when several are asked for in one frame, the last name
  // wins.
  pendingSceneLoad_ = name;
  return true;
}

std::shared_ptr<SceneLoad> Runtime::loadSceneAsync(const std::string& name) {
  if (!hasScene(name)) {
    log::error("cannot load scene \"{}\": no scene has that name", name);
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>(name);
  asyncLoads_.push_back(load);
  return load;
}

void Runtime::performSceneLoad(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  const auto began = std::chrono::steady_clock::now();
  // Systems hear of the unloading while the old objects still exist and the old id is current.
  for (EngineSystem* s : systemsNow()) s->sceneUnloading(activeSceneId_);
  // Indexed: an OnDestroy handler may create objects.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!o.dead_ && o.sceneId() == activeSceneId_ && !o.transform().parent()) destroyNow(o);
  }
  for (int list = 0; list < hooks::kListCount; ++list) hookLists_[list].compact(list);
  std::erase_if(objects_, [](const auto& o) { return o->dead_; });

  // Each load takes a new id, even for the same scene, so leftovers of the previous one aren't
  // taken for its objects.
  activeSceneId_ = nextSceneId_++;
  activeSceneName_ = name;
  log::info("scene \"{}\"", name);
  // The scene is built as one batch, so its components wake only after the builder has returned.
  beginBuild();
  it->second.build(*this);
  endBuild();
  lastSceneLoadMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

void Runtime::endOfFrame() {
  // Destroys that are due, including those their OnDestroy handlers ask for.
  for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
    PendingDestroy d = pendingDestroys_[i];
    if (d.at > time_.time_) continue;
    // Emptied before the call so the entry counts as done; the sweep below removes entries whose
    // index is 0. The copy above stays usable if a handler grows the list.
    pendingDestroys_[i].object = {};
    if (auto* o = static_cast<GameObject*>(Object::resolve(d.object))) destroyNow(*o);
  }
  std::erase_if(pendingDestroys_, [](const PendingDestroy& d) { return d.object.index == 0; });
  // Repeats until the queue stays empty, as an OnDestroy may ask for more component destroys.
  while (!pendingComponentDestroys_.empty()) {
    std::vector<ObjectHandle> batch;
    batch.swap(pendingComponentDestroys_);
    for (ObjectHandle h : batch)
      if (auto* c = static_cast<Component*>(Object::resolve(h))) destroyComponentNow(*c);
  }

  for (auto& load : asyncLoads_) {
    if (load->done_) continue;
    // Preparation and activation fall in different frames: a load prepared now can activate at the
    // end of the next frame at the earliest, and waits at 0.9 until allowSceneActivation is set.
    if (!load->prepared_) {
      if (auto& prepare = scenes_.find(load->scene_)->second.prepare) prepare();
      load->prepared_ = true;
      load->progress_ = 0.9f;
    } else if (load->allowSceneActivation) {
      load->progress_ = 1.0f;
      load->done_ = true;
      pendingSceneLoad_ = load->scene_;
    }
  }
  std::erase_if(asyncLoads_, [](const auto& l) { return l->done_; });

  if (!pendingSceneLoad_.empty()) {
    // The request is cleared before loading, so one made while the new scene is being built
    // survives for the next frame.
    std::string name = std::exchange(pendingSceneLoad_, {});
    performSceneLoad(name);
  }

  // Comes before the dead objects are freed, because compact writes to the components it keeps.
  for (int list = 0; list < hooks::kListCount; ++list) hookLists_[list].compact(list);
  if (anyDead_) {
    std::erase_if(objects_, [](const auto& o) { return o->dead_; });
    anyDead_ = false;
  }
  for (EngineSystem* s : systemsNow()) s->endOfFrame();
}

void Runtime::addSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  orderedSystems_.push_back(system.get());
  // A stable sort keeps systems with equal order() in the order they were added.
  std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
  systems_.emplace(type, std::move(system));
}

}  // namespace rl

/*
 * Tests how scenes are registered, loaded and replaced, and how prefabs are placed by name. A
 * scene is a name with a builder function, which the runtime calls when the load takes effect: at
 * the end of the frame for a normal load, at once for loadSceneNow, and when allowed for an
 * asynchronous one. The fixture registers two small scenes, and static fields record what happens
 * to components that the builders create out of the test's reach.
 */
#include "RuntimeFixture.h"

#include "platform/core/Log.h"

namespace rl::test {
namespace {

// The count is static because it must outlive the components it counts; the fixture sets it back
// to 0 for each test.
struct Marker : Component {
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

// Notes the frame number in which Start ran, for comparison with the runtime's own count.
struct StartFrame : Component {
  static inline long long at = -1;
  void Start() override { at = runtime().time().frameCount(); }
};

class ScenesTest : public RuntimeFixture {
 protected:
  ScenesTest() {
    Marker::destroyed = 0;
    rt().registerScene("menu", [](Runtime& r) { r.createObject("menu_root").addComponent<Marker>(); });
    rt().registerScene("mission", [](Runtime& r) {
      GameObject& root = r.createObject("mission_root");
      r.createObject("soldier", &root.transform()).addComponent<Marker>();
    });
  }
};

TEST_F(ScenesTest, LoadReplacesTheSceneAtEndOfFrame) {
  // True means that the name is known and the load is queued; the scene is not built until the
  // frame ends, so the search just below finds nothing.
  ASSERT_TRUE(rt().loadScene("menu"));
  EXPECT_EQ(rt().find("menu_root"), nullptr);
  frames(1);
  EXPECT_NE(rt().find("menu_root"), nullptr);
  EXPECT_EQ(rt().activeSceneName(), "menu");
  rt().loadScene("mission");
  frames(1);
  EXPECT_EQ(rt().find("menu_root"), nullptr);
  EXPECT_NE(rt().find("mission_root/soldier"), nullptr);
  // Only the menu's marker has died; the soldier's belongs to the scene now running.
  EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(ScenesTest, LoadNowBuildsTheSceneBeforeTheFirstFrameAndDropsAQueuedLoad) {
  rt().registerScene("first", [](Runtime& r) { r.createObject("first_root").addComponent<StartFrame>(); });
  // Queued but never carried out: the immediate load that follows takes its place.
  rt().loadScene("menu");
  ASSERT_TRUE(rt().loadSceneNow("first"));
  EXPECT_NE(rt().find("first_root"), nullptr);
  EXPECT_EQ(rt().activeSceneName(), "first");
  EXPECT_GE(rt().lastSceneLoadMs(), 0.0);
  frames(1);
  EXPECT_EQ(StartFrame::at, rt().time().frameCount()) << "started in the first frame";
  EXPECT_EQ(rt().activeSceneName(), "first") << "the load queued before is dropped";
  // An unknown name fails without touching the scene that is running.
  EXPECT_FALSE(rt().loadSceneNow("nowhere"));
  EXPECT_EQ(rt().activeSceneName(), "first");
}

TEST_F(ScenesTest, KeepAliveObjectsSurviveLoads) {
  GameObject& ads = rt().createObject("ads");
  GameObject& child = rt().createObject("child", &ads.transform());
  rt().dontDestroyOnLoad(child);  // keeps its whole root
  Ref<GameObject> adsRef(ads), childRef(child);
  rt().loadScene("menu");
  frames(1);
  rt().loadScene("mission");
  frames(1);
  EXPECT_TRUE(adsRef);
  EXPECT_TRUE(childRef);
  EXPECT_EQ(rt().objectCount(), 4u);  // ads, child, mission_root, soldier
}

TEST_F(ScenesTest, HeldAsyncLoadStaysAtNinetyPercentUntilAllowed) {
  bool prepared = false;
  // The last argument is a preparation step, separate from the builder. It runs in the first frame
  // even though the scene itself is held back.
  rt().registerScene("big", [](Runtime& r) { r.createObject("big_root"); }, [&] { prepared = true; });
  auto load = rt().loadSceneAsync("big");
  ASSERT_TRUE(load);
  // Cleared before any frame runs, so the load cannot finish on its own. Progress then goes from 0
  // to 0.9 after one frame and stays there for the 20 checked below.
  load->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  frames(1);
  EXPECT_TRUE(prepared);
  for (int i = 0; i < 20; ++i) {
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    frames(1);
  }
  EXPECT_EQ(rt().find("big_root"), nullptr);
  load->allowSceneActivation = true;
  frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_NE(rt().find("big_root"), nullptr);
  EXPECT_EQ(rt().activeSceneName(), "big");
}

TEST_F(ScenesTest, UnknownSceneIsRefusedWithAMessage) {
  log::Capture capture;
  EXPECT_FALSE(rt().loadScene("nowhere"));
  // An asynchronous load reports refusal with a null handle, where the plain load returns false.
  EXPECT_EQ(rt().loadSceneAsync("nowhere"), nullptr);
  EXPECT_TRUE(capture.contains("nowhere"));
  frames(1);
}

TEST_F(ScenesTest, PrefabsByNameAreInstantiatedWherePlaced) {
  rt().registerPrefab({"crate", [](GameObject& root) {
                         root.setTag("Prop");
                       }});
  const Prefab* crate = rt().findPrefab("crate");
  ASSERT_NE(crate, nullptr);
  GameObject& parent = rt().createObject("parent");
  parent.transform().setPosition({10, 0, 0});
  // The position is in world space: under a parent at x = 10 the object still ends up at (1, 2,
  // 3), not at (11, 2, 3).
  GameObject& a = rt().instantiate(*crate, Vec3(1, 2, 3), eulerToQuat({0, 90, 0}), &parent.transform());
  EXPECT_EQ(a.tag(), "Prop");
  EXPECT_NEAR(glm::distance(a.transform().position(), Vec3(1, 2, 3)), 0.0f, 1e-5f);
  EXPECT_EQ(a.transform().parent(), &parent.transform());
  EXPECT_EQ(rt().findPrefab("missing"), nullptr);
}

}  // namespace
}  // namespace rl::test

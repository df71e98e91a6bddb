#include "RuntimeFixture.h"

#include "combat/WeaponConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/WeaponModels.h"

#include <limits>

namespace rl::test {
namespace {

// Only the hand is given this layer here, so finding it on a model's meshes shows that building
// passed the parent's layer on.
constexpr int kWeaponLayer = 9;

class WeaponModelsTest : public RuntimeFixture {
 protected:
  // The hand is a reference, so it has to be bound here and not in SetUp. The layer is set before
  // any model is built. The offset from the origin makes a mix-up of world and hand coordinates
  // show: heights would be off by 1.
  WeaponModelsTest() : hand(rt().createObject("Hand")) {
    hand.setLayer(kWeaponLayer);
    hand.transform().setPosition({3, 1, -2});
  }

  // The model's extent in the parent's frame, from every mesh it draws.
  struct Box {
    // An empty box starts inside out, so the first vertex sets both corners. With no vertices the
    // size stays hugely negative and fails the minimum length.
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{-std::numeric_limits<float>::max()};
    Vec3 size() const { return max - min; }
  };
  Box extent(GameObject& model) {
    Box b;
    // Undoes the hand's own placement, so a vertex at the hand's origin measures as zero wherever
    // the hand stands.
    Mat4 toHand = hand.transform().worldToLocalMatrix();
    for (MeshRenderer* r : model.getComponentsInChildren<MeshRenderer>()) {
      Mat4 m = toHand * r->transform().localToWorldMatrix();
      for (const Vertex& v : r->mesh->vertices()) {
        Vec3 p = Vec3(m * Vec4(v.position, 1.0f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
      }
    }
    return b;
  }
  Vec3 inHand(Transform& node) { return hand.transform().inverseTransformPoint(node.position()); }

  GameObject& hand;
};

TEST_F(WeaponModelsTest, EveryWeaponBuildsWithItsNamedPointsAtReadableSize) {
  struct Expect {
    int number;
    float minLength, maxLength;  // along the barrel, metres (a mounted gun without its tripod)
    // Which nodes must exist: the shell ejection point, the scope, and for a mounted gun both the
    // pivot and the mount. False means the node must be absent.
    bool shells, scope, mounted;
  };
  // clang-format off
  const Expect all[] = {
      {1, 0.8f, 1.1f, true, false, false},  {2, 0.9f, 1.4f, true, false, false},
      {3, 0.9f, 1.3f, true, false, false},  {4, 1.0f, 1.4f, true, true, false},
      {5, 1.1f, 1.5f, true, true, false},   {6, 1.4f, 1.8f, true, true, false},
      {7, 1.1f, 1.6f, true, false, true},   {8, 1.3f, 1.8f, true, false, true},
      {9, 1.5f, 2.1f, true, false, true},   {kFlameThrowerNumber, 0.7f, 1.0f, false, false, false},
      {kGrenadeNumber, 0.05f, 0.12f, false, false, false},
      {kRocketLauncherNumber, 1.1f, 1.6f, false, false, false},
  };
  // clang-format on
  for (const Expect& e : all) {
    // Has to exist before the build, so that warnings logged while building are caught; a new one
    // for each weapon keeps the messages apart.
    log::Capture capture;
    GameObject& model = buildWeaponModel(rt(), e.number, hand.transform());
    SCOPED_TRACE("weapon " + std::to_string(e.number));
    EXPECT_TRUE(capture.warnings().empty());
    EXPECT_EQ(model.transform().parent(), &hand.transform());

    auto renderers = model.getComponentsInChildren<MeshRenderer>();
    ASSERT_FALSE(renderers.empty());
    for (MeshRenderer* r : renderers) {
      EXPECT_GT(r->mesh->triangleCount(), 0u);
      EXPECT_EQ(r->gameObject().layer(), kWeaponLayer) << r->gameObject().name();
    }
    Box box = extent(model);
    Transform* gun = findWeaponNode(model.transform(), kGunPivotNode);
    // Measured from the pivot down on a mounted gun, so the tripod's legs don't count towards the
    // length. Without a pivot the whole model is the gun.
    Box length = gun ? extent(gun->gameObject()) : box;
    EXPECT_GE(length.size().z, e.minLength);
    EXPECT_LE(length.size().z, e.maxLength);
    if (!e.mounted) {
      EXPECT_LT(box.size().y, 0.5f) << "it fits the lower right of the view";
    }

    Transform* muzzle = findWeaponNode(model.transform(), kMuzzleNode);
    ASSERT_NE(muzzle, nullptr);
    Vec3 m = inHand(*muzzle);
    if (e.number != kGrenadeNumber) {
      EXPECT_NEAR(m.z, length.max.z, 0.05f) << "the muzzle is at the front end";
      EXPECT_GT(m.y, box.min.y);
      EXPECT_LT(m.y, box.max.y);
    }
    EXPECT_EQ(findWeaponNode(model.transform(), kShellEjectNode) != nullptr, e.shells);
    // A detachable magazine comes with the fresh one a reload brings, hidden in its place.
    Transform* seated = findWeaponNode(model.transform(), kMagazineNode);
    Transform* fresh = findWeaponNode(model.transform(), kDummyMagazineNode);
    // Numbers 1 to 9 except 3 must have both magazines: 4 passes both conditions, while 3 fails
    // the first.
    const bool magazineFed = e.number != 3 && e.number <= 9;
    EXPECT_EQ(seated != nullptr, magazineFed);
    EXPECT_EQ(fresh != nullptr, magazineFed);
    if (seated && fresh) {
      EXPECT_TRUE(seated->gameObject().activeSelf());
      EXPECT_FALSE(fresh->gameObject().activeSelf());
      EXPECT_EQ(seated->parent(), fresh->parent());
      EXPECT_EQ(seated->localPosition(), fresh->localPosition());
      EXPECT_FALSE(seated->gameObject().getComponentsInChildren<MeshRenderer>().empty());
    }
    EXPECT_EQ(findWeaponNode(model.transform(), kRocketSpawnNode) != nullptr, e.number == kRocketLauncherNumber);

    Transform* scope = findWeaponNode(model.transform(), kScopeNode);
    EXPECT_EQ(scope != nullptr, e.scope);
    if (scope) {
      EXPECT_GT(inHand(*scope).y, m.y + 0.04f) << "the scope rides above the bore";
      EXPECT_FALSE(scope->gameObject().getComponentsInChildren<MeshRenderer>().empty());
    }

    Transform* mount = findWeaponNode(model.transform(), kMountNode);
    EXPECT_EQ(gun != nullptr, e.mounted);
    EXPECT_EQ(mount != nullptr, e.mounted);
    if (gun) {
      EXPECT_TRUE(muzzle->isChildOf(*gun)) << "the muzzle turns with the gun";
      // The hand's origin is taken as the pivot's height above the ground, so the lowest vertex
      // must lie that far below it.
      EXPECT_NEAR(box.min.y, -kMountedGunPivotHeight, 0.02f) << "the tripod stands on the ground";
      // Traversing the gun swings the muzzle and leaves the tripod where it stands.
      Vec3 before = muzzle->position(), tripod = mount->position();
      gun->setLocalEulerAngles({0, 90, 0});
      // A quarter turn moves a point at distance d from the axis by about 1.41 d, so a move over
      // 0.5 needs a muzzle more than about 0.35 from it.
      EXPECT_GT(glm::length(muzzle->position() - before), 0.5f);
      EXPECT_EQ(mount->position(), tripod);
    }
    rt().destroy(model);
    frames(1);
  }
}

TEST_F(WeaponModelsTest, UnknownNumberGivesAPlainRifleWithAMuzzleAndSaysSo) {
  // Values below and above the known numbers. Earlier models stay under the hand, but the lookups
  // start at the new model and can't find their nodes.
  for (int number : {0, 13, 42, -1}) {
    log::Capture capture;
    GameObject& model = buildWeaponModel(rt(), number, hand.transform());
    EXPECT_TRUE(capture.contains("there is no weapon " + std::to_string(number))) << number;
    EXPECT_EQ(model.name(), "WeaponPlain");
    EXPECT_NE(findWeaponNode(model.transform(), kMuzzleNode), nullptr) << number;
    EXPECT_FALSE(model.getComponentsInChildren<MeshRenderer>().empty());
  }
}

TEST_F(WeaponModelsTest, EachModelHasItsOwnMaterials) {
  // The weapon darkens its model in shade by tinting its materials; another weapon must
  // not darken with it.
  GameObject& a = buildWeaponModel(rt(), 4, hand.transform());
  GameObject& b = buildWeaponModel(rt(), 4, hand.transform());
  auto ra = a.getComponentsInChildren<MeshRenderer>();
  auto rb = b.getComponentsInChildren<MeshRenderer>();
  // Equal counts show that both builds gave the same set of meshes before the tints are compared.
  ASSERT_EQ(ra.size(), rb.size());
  for (MeshRenderer* r : ra) r->material->tint = {0.3f, 0.3f, 0.3f, 1};
  for (MeshRenderer* r : rb) EXPECT_EQ(r->material->tint, Vec4(1.0f));
}

}  // namespace
}  // namespace rl::test

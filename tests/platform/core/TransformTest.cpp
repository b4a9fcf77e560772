// Transform hierarchy: local and world poses, parenting, Euler angles.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/VectorNear.h"

using namespace platform;

namespace {

using test_support::ExpectNear;

// Checks the pose arithmetic and the parent links of transforms on two objects that start out as
// separate roots. A test places them, links them with SetParent and compares local and world
// values within a tolerance. The engine is declared first because the two objects are created in
// it while the fixture is being built.
class TransformTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.echoLog = false}};
    Transform& parent = GameObject::Create("parent").transform();
    Transform& child = GameObject::Create("child").transform();
};

TEST_F(TransformTest, ChildWorldPoseComposesParentTranslationRotationAndScale) {
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quat::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.position(), {12, 0, 0});  // +Z of a parent turned 90 degrees is +X, scaled by 2
    ExpectNear(child.forward(), {1, 0, 0});
    // The inverse undoes translation, turn and scale together, which gives back the local position
    // set above.
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseUnlessAskedNotTo) {
    parent.SetPosition({5, 0, 0});
    child.SetPosition({1, 2, 3});
    child.SetParent(&parent);
    ExpectNear(child.position(), {1, 2, 3});
    // The world pose is kept, so the local x becomes 1 - 5 = -4.
    ExpectNear(child.localPosition(), {-4, 2, 3});
    // With false the local values are kept instead, so (-4, 2, 3) is now read as a world position.
    child.SetParent(nullptr, false);
    ExpectNear(child.position(), {-4, 2, 3});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 euler;
    };
    const Case cases[] = {{{0, 0, 0}},  {{30, 0, 0}},   {{0, 45, 0}},
                          {{0, 0, 60}}, {{10, 20, 30}}, {{350, 200, 5}}};
    for (const auto& c : cases) {
        child.SetEulerAngles(c.euler);
        // Turned directions are compared instead of angles, since different angle triples can
        // describe the same rotation; forward and up together pin it down.
        ExpectNear(Quat::Euler(child.eulerAngles()) * Vec3::forward, Quat::Euler(c.euler) * Vec3::forward);
        ExpectNear(Quat::Euler(child.eulerAngles()) * Vec3::up, Quat::Euler(c.euler) * Vec3::up);
    }
    child.SetEulerAngles({0, 90, 0});
    ExpectNear(child.eulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST_F(TransformTest, LookAtFacesTheTargetAndFindWalksPaths) {
    child.SetPosition({0, 0, 0});
    child.LookAt(Vector3(0, 0, -5));
    ExpectNear(child.forward(), {0, 0, -1});
    auto& grandchild = GameObject::Create("grand", &child);
    child.SetParent(&parent);
    EXPECT_EQ(parent.Find("child/grand"), &grandchild.transform());
    // This path starts with the root's own name, while Transform::Find above starts below the
    // transform it is called on.
    EXPECT_EQ(GameObject::Find("parent/child/grand"), &grandchild);
    grandchild.SetActive(false);
    EXPECT_EQ(GameObject::Find("grand"), nullptr) << "Find only sees active objects";
    // The search through the transform still finds the inactive object.
    EXPECT_EQ(parent.Find("child/grand"), &grandchild.transform());
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    struct Flag : Behaviour {
        int disables = 0;
        void OnDisable() override { ++disables; }
    };
    auto& flag = child.gameObject().AddComponent<Flag>();
    parent.gameObject().SetActive(false);
    child.SetParent(&parent);
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    // The child's own switch was not touched; losing an active parent chain is enough to run
    // OnDisable, and it runs once.
    EXPECT_EQ(flag.disables, 1);
}

}  // namespace

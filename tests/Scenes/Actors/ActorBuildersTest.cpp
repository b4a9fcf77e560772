// What the actor builders promise the scenes that call them: one "Player"-tagged object (the sensor), a
// camera rig on the main camera, the seeker's and bots' volumes where the scripts look for them, and the
// pickup's child layout.
#include <gtest/gtest.h>

#include "NpcSystem/Npc/Npc.h"
#include "NpcSystem/PickUpSystem/NpcSensor.h"
#include "NpcSystem/PickUpSystem/PickUp.h"
#include "Scenes/Actors/ActorLayers.h"
#include "Scenes/Actors/BotBuilder.h"
#include "Scenes/Actors/ChildBuilder.h"
#include "Scenes/Actors/PickUpBuilders.h"
#include "Scenes/Actors/SeekerBuilder.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "Scripts/Player/ArrowPointer.h"
#include "Scripts/Player/PlayerSensor.h"
#include "TPS/Camera/MainCamera.h"
#include "TPS/Camera/TpsCamera.h"
#include "platform/gfx/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

// Each test gets its own fixture and so its own world, which keeps actors built in one test out of
// the tag and camera lookups of the next.
class ActorBuildersTest : public ::testing::Test {
  protected:
    TestWorld world;
};

TEST_F(ActorBuildersTest, TheChildHasOnePlayerTaggedObjectItsTriggerSensor) {
    // Declared outside the block because the checks read the parts after the build scope has
    // closed.
    ChildParts child;
    {
        BuildScope scope;
        child = BuildChild({});
    }
    const auto tagged = GameObject::FindGameObjectsWithTag("Player");
    // Exactly one: if the root or the body carried the tag too, a lookup by "Player" could return
    // the wrong object.
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_EQ(tagged[0], child.sensorObject);
    const auto colliders = child.sensorObject->GetComponents<Collider>();
    // A single collider means colliders[0] is the sensor's volume, so the pointer comparison below
    // is exact.
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_TRUE(colliders[0]->isTrigger());
    EXPECT_EQ(child.sensor->coolider.get(), colliders[0]);
    EXPECT_FALSE(child.arrow->gameObject().activeSelf());
    // The main camera is reached in two ways, by Camera::main and by MainCamera::Transform, and
    // both must lead to the rig that was just built.
    EXPECT_EQ(Camera::main(), child.cameraObject->GetComponent<Camera>());
    EXPECT_EQ(MainCamera::Transform(), &child.cameraObject->transform());
    // The rig follows the root, which moves the whole child, and not the sensor object.
    EXPECT_EQ(child.camera->target.get(), &child.root->transform());
}

// GetIgnoreLayerCollision is true when two layers pass through each other, so EXPECT_FALSE means
// they can meet and EXPECT_TRUE means they cannot. The layers are read from the built objects
// where possible, so the test checks what the builders really assign.
TEST_F(ActorBuildersTest, SeekerAndBotVolumesMeetEachOtherAndTheChildSensorButNotWalls) {
    SeekerParts seeker;
    BotParts bot;
    ChildParts child;
    {
        BuildScope scope;
        seeker = BuildSeeker({});
        bot = BuildBot({});
        ChildSettings c;
        // The layers under test need no camera, so the child is built without its rig.
        c.withCameraRig = false;
        child = BuildChild(c);
    }
    const int view = seeker.fieldOfView->gameObject().layer;
    EXPECT_TRUE(seeker.fieldOfView->aiCollider->isTrigger());
    EXPECT_EQ(bot.root->GetComponent<Npc>(), bot.npc) << "the bot's volume is on its Npc object";
    ASSERT_NE(bot.root->GetComponent<Collider>(), nullptr);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(view, bot.root->layer));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(view, child.sensorObject->layer));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(view, 0)) << "walls and props";
    // The bot's sensor has a layer of its own: it must meet pickups but not layer 0, or walls
    // would set it off.
    const int sensorLayer = bot.sensor->gameObject().layer;
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(sensorLayer, ActorLayers::kPickUp));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(sensorLayer, 0));
    // Body and sensor differ here: the root has to collide with layer 0 and the ground, while the
    // tagged sensor is the part the seeker's view must meet.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(child.root->layer, 0))
        << "the child's body bumps into walls";
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(child.root->layer, ActorLayers::kGround));
}

TEST_F(ActorBuildersTest, APickUpHasItsModelFreeMarkerAndOnTheTutorialItsMarker) {
    // Pointers, because the builders return references and a reference could not be declared here
    // and bound inside the block.
    GameObject* plain = nullptr;
    GameObject* tutorial = nullptr;
    {
        BuildScope scope;
        plain = &BuildPickUp(nullptr);
        tutorial = &BuildTutorialPickUp(nullptr);
    }
    // The order of the children is part of the promise, as they are read by index: FreeMarker at 1
    // and TutorialMarker at 2. A count of exactly 2 also shows that the plain pickup has no
    // tutorial marker.
    EXPECT_EQ(plain->transform().childCount(), 2);
    EXPECT_EQ(plain->transform().GetChild(1)->gameObject().name, "FreeMarker");
    EXPECT_EQ(tutorial->transform().GetChild(2)->gameObject().name, "TutorialMarker");
    EXPECT_EQ(plain->layer, ActorLayers::kPickUp);
    EXPECT_TRUE(plain->GetComponent<Collider>()->isTrigger());
    EXPECT_TRUE(plain->GetComponent<PickUp>()->IsFree());
}

}  // namespace

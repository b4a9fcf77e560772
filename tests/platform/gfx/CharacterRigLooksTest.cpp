// Shop looks on the rig: every band and disguise index builds a look of its own (no two alike, by their
// parts' meshes, sizes, colours and textures), indexes wrap around the catalogue, and what is worn on the
// hat slot never makes the character carry; only a shown load on the head or in the hand does.
#include "platform/gfx/CharacterRigLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/CharacterRig.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/testing/TestWorld.h"

namespace {

using namespace platform;

// What a look is made of, rounded, in a fixed order.
std::vector<std::tuple<int, int, int, int, int, int, int, int>> Signature(GameObject& look) {
    auto q = [](float v) { return static_cast<int>(std::lround(v * 100)); };
    std::vector<std::tuple<int, int, int, int, int, int, int, int>> out;
    for (const MeshRenderer* r : look.GetComponentsInChildren<MeshRenderer>(true))
        out.emplace_back(static_cast<int>(r->mesh), q(r->size.x), q(r->size.y), q(r->size.z),
                         q(r->material.color.r), q(r->material.color.g), q(r->material.color.b),
                         static_cast<int>(r->material.texture));
    std::sort(out.begin(), out.end());
    return out;
}

TEST(CharacterRigLooks, EveryBandAndDisguiseLooksDifferentAndIndexesWrap) {
    TestWorld world;
    auto& kid = GameObject::Create("Kid");
    auto& rig = CharacterRig::Build(kid, CharacterRig::Kind::Child, Color::red);
    auto& stage = GameObject::Create("Stage");
    struct Catalogue {
        const char* name;
        int count;
        GameObject& (*build)(CharacterRig&, Transform&, int);
        std::string_view (*look)(int);
    } catalogues[] = {
        {"bands", CharacterRigLooks::kBandLooks,
         [](CharacterRig& r, Transform&, int i) -> GameObject& {
             return CharacterRigLooks::BuildBand(*r.hatSlot(), i, r.headSize(), "Band");
         },
         &CharacterRigLooks::BandLook},
        {"disguises", CharacterRigLooks::kDisguiseLooks,
         [](CharacterRig&, Transform& t, int i) -> GameObject& {
             return CharacterRigLooks::BuildDisguise(t, i, "Prop");
         },
         &CharacterRigLooks::DisguiseLook},
    };
    for (const Catalogue& c : catalogues) {
        SCOPED_TRACE(c.name);
        std::set<decltype(Signature(kid))> seen;
        std::set<std::string_view> names;
        for (int i = 0; i < c.count; ++i) {
            GameObject& look = c.build(rig, stage.transform(), i);
            const auto signature = Signature(look);
            EXPECT_FALSE(signature.empty()) << i;
            EXPECT_TRUE(seen.insert(signature).second) << "look " << i << " repeats an earlier one";
            EXPECT_TRUE(names.insert(c.look(i)).second) << i;
        }
        EXPECT_EQ(Signature(c.build(rig, stage.transform(), c.count)),
                  Signature(c.build(rig, stage.transform(), 0)))
            << "past the catalogue the looks start over";
        EXPECT_EQ(c.look(-1), c.look(c.count - 1));
    }
    // The shop's first entries by name.
    EXPECT_EQ(CharacterRigLooks::BandLook(3), "Crown");
    EXPECT_EQ(CharacterRigLooks::DisguiseLook(5), "Teddy");
}

TEST(CharacterRigLooks, WornBandsAreNotALoadButAShownPickupIs) {
    TestWorld world;
    auto& kid = GameObject::Create("Kid");
    auto& rig = CharacterRig::Build(kid, CharacterRig::Kind::Child, Color::red);
    for (int i = 0; i < 3; ++i) CharacterRigLooks::BuildBand(*rig.hatSlot(), i, rig.headSize(), "Band");
    world.Advance(0.5f);
    EXPECT_EQ(rig.poseWeight(CharacterRig::Pose::Carry), 0.0f) << "bands on the hat slot";
    auto& pickup = GameObject::Create("Pickup", rig.headSlot());
    pickup.SetActive(false);
    world.Advance(0.5f);
    EXPECT_EQ(rig.poseWeight(CharacterRig::Pose::Carry), 0.0f) << "a hidden pickup is not held";
    pickup.SetActive(true);
    world.Advance(0.5f);
    EXPECT_GT(rig.poseWeight(CharacterRig::Pose::Carry), 0.5f);
    // The hat slot sits at the middle of the head, the head slot on top of it.
    EXPECT_GT(rig.headSlot()->position().y, rig.hatSlot()->position().y + rig.headSize() * 0.4f);
}

}  // namespace

/*
 * Turns a loaded level into game objects carrying meshes, box colliders and the sources a later
 * nav mesh bake reads. BuildGeometry makes one root object and sends the lists through BuildPiece,
 * with flags that choose the nav area and the layer. Ramps and water start as non-solid pieces and
 * then get colliders and nav sources of their own, because a plain solid box would not fit them.
 * The bake itself is the caller's step and has to come after this one.
 */
#include "Scenes/Levels/LevelBuilder.h"

#include "Scenes/Actors/ActorLayers.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace Scenes {

using platform::GameObject;
namespace Quat = platform::Quat;
using platform::Transform;

GameObject& LevelBuilder::BuildPiece(const LevelPiece& piece, Transform* parent, bool walkable, bool ground) {
    GameObject& go = GameObject::Create(piece.name, parent);
    go.transform().SetLocalPosition(piece.center);
    go.transform().SetLocalRotation(Quat::Euler(0, piece.yaw, 0));
    if (ground) go.layer = ActorLayers::kGround;
    // A piece that is not solid gets only its look: it neither stops bodies nor marks the nav
    // mesh, whatever walkable says.
    if (piece.solid) {
        go.AddComponent<platform::BoxCollider>().SetSize(piece.size);
        auto& source = go.AddComponent<platform::NavMeshSource>();
        source.SetBox(platform::Vector3(0), piece.size);
        source.area = walkable ? platform::NavMesh::WalkableArea : platform::NavMesh::NotWalkableArea;
    }
    auto& look = go.AddComponent<platform::MeshRenderer>();
    look.mesh = piece.look.mesh;
    look.size = piece.size;
    look.material = piece.look.material;
    return go;
}

namespace {

// A ramp: the wedge's look, and along its slope a thin slab on the ground layer that the child runs up
// and the nav mesh walks (its top face is the wedge's slope).
void BuildRamp(const LevelPiece& ramp, Transform* parent) {
    // The visible wedge is built from a non-solid copy, since a solid one would get an upright box
    // of the full size that blocks the slope.
    LevelPiece look = ramp;
    look.solid = false;
    GameObject& go = LevelBuilder::BuildPiece(look, parent, false, false);
    if (!ramp.solid) return;
    constexpr float kThickness = 0.1f;
    // The uphill direction in the wedge's own space. With a rise of 3 and a run of 4 it is (0,
    // 0.6, 0.8).
    const platform::Vector3 along =
        platform::Vec3::Normalized(platform::Vector3(0, ramp.size.y, ramp.size.z));
    const platform::Quaternion tilt = Quat::LookRotation(along);
    GameObject& slope = GameObject::Create(ramp.name + "Slope", &go.transform());
    slope.layer = ActorLayers::kGround;
    slope.transform().SetLocalRotation(tilt);
    // Lowered by half its thickness at right angles to the slope, so that the slab's top face, not
    // its middle, passes through the wedge's centre.
    slope.transform().SetLocalPosition(tilt * platform::Vector3(0, -kThickness * 0.5f, 0));
    // The slab is as long as the slope: a rise of 3 and a run of 4 give 5.
    const platform::Vector3 slab(ramp.size.x, kThickness, std::hypot(ramp.size.y, ramp.size.z));
    slope.AddComponent<platform::BoxCollider>().SetSize(slab);
    slope.AddComponent<platform::NavMeshSource>().SetBox(platform::Vector3(0), slab);
}

}  // namespace

LevelGeometry LevelBuilder::BuildGeometry(const LevelData& level, Transform* parent) {
    ActorLayers::NameLayers();
    LevelGeometry out;
    GameObject& root = GameObject::Create("Geometry", parent);
    out.root = &root;
    Transform* t = &root.transform();
    for (const auto& floor : level.floors) BuildPiece(floor, t, true, true);
    for (const auto& wall : level.walls) BuildPiece(wall, t, false, false);
    // The child may jump onto furniture and tables; the nav mesh goes round them.
    for (const auto& piece : level.furniture) BuildPiece(piece, t, false, true);
    // Pushed in file order, so an index into level.tables, such as the commode's, also fits
    // out.tables.
    for (const auto& piece : level.tables)
        out.tables.push_back(&BuildPiece(piece, t, false, true).transform());
    for (const auto& ramp : level.ramps) BuildRamp(ramp, t);
    for (const auto& prop : level.props) BuildPiece(prop, t, false, false);
    for (const auto& water : level.water) {
        LevelPiece volume = water;
        // Made non-solid so that BuildPiece adds no blocking collider or obstacle source; the
        // trigger and the bed below replace them.
        volume.solid = false;
        GameObject& go = BuildPiece(volume, t, false, false);
        go.tag = "Water";
        go.layer = 4;  // the built-in Water layer
        auto& trigger = go.AddComponent<platform::BoxCollider>();
        trigger.SetSize(water.size);
        trigger.SetIsTrigger(true);
        // The floor under it is the water's own nav area, the only ground the alligator walks.
        auto& bed = go.AddComponent<platform::NavMeshSource>();
        // The offset undoes the object's own height, putting the bed at height 0 of the parent:
        // for a centre at y = 0.4 the local y is -0.4.
        bed.SetBox(platform::Vector3(0, -water.center.y, 0),
                   platform::Vector3(water.size.x, 0.02f, water.size.z));
        bed.area = ActorLayers::kWaterNavArea;
    }
    GameObject& spawn = GameObject::Create("SpawnPoint", parent);
    spawn.transform().SetLocalPosition(level.spawn);
    spawn.transform().SetLocalRotation(Quat::Euler(0, level.spawnYaw, 0));
    out.spawnPoint = &spawn.transform();
    return out;
}

}  // namespace Scenes

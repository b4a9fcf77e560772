/*
 * Builds head bands and disguise props from coloured primitive meshes. The builders create one
 * named object under the given transform, wrap the look index and pass it to Band or Disguise,
 * whose switch adds the parts as children through Piece. Bands scale with the head's radius, while
 * props have fixed sizes and are laid out upwards from y = 0. The name lookups wrap the index the
 * same way, so the name tables and the switch cases must keep the same order.
 */
#include "platform/gfx/CharacterRigLooks.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/MeshRenderer.h"

namespace platform {

namespace {

// Position is the look index: entry 3 names what case 3 of Band builds. A missing name would still
// compile and leave an empty view at the end, so change the table, the count and the switch
// together.
constexpr std::string_view kBands[CharacterRigLooks::kBandLooks] = {
    "Plain", "Stripes", "Stars", "Crown", "Bunny", "Halo", "Headphones", "Antenna"};
constexpr std::string_view kDisguises[CharacterRigLooks::kDisguiseLooks] = {
    "Box", "Chair", "Lamp", "Barrel", "Plant", "Teddy", "Tyre", "Cabinet"};

// C++ keeps the sign of the dividend in a remainder, so negative results are shifted up by count:
// with 8 looks, 9 gives 1 and -1 gives 7. count must be positive.
int Wrap(int index, int count) {
    const int i = index % count;
    return i < 0 ? i + count : i;
}

// Size is the full extent of the part's box and at is its centre in the parent's space. The
// reference lets callers adjust the material or shadows after the part is made.
MeshRenderer& Piece(Transform& parent, const char* name, MeshKind mesh, Vector3 size, Vector3 at,
                    Color colour, TextureKind texture = TextureKind::None, Vector3 euler = Vector3(0)) {
    MeshRenderer& r = MeshRenderer::CreatePart(name, parent, mesh, size, at, colour, texture);
    // Rotation turns the part about its own centre, so at stays the centre whatever the angles
    // are.
    if (euler != Vector3(0)) r.transform().SetLocalEulerAngles(euler);
    return r;
}

// The ring every band but the halo has, around the forehead; r is the head's radius.
MeshRenderer& Ring(Transform& t, float r, Color colour, TextureKind texture = TextureKind::None) {
    // The torus fills its box, so the outer radius is 1.075r, just proud of a head of radius r,
    // and the second size value is the band's height.
    return Piece(t, "Ring", MeshKind::Torus, {r * 2.15f, r * 0.36f, r * 2.15f}, {0, r * 0.3f, 0}, colour,
                 texture);
}

// The origin is the head's centre, +Y is up and +Z is the face side. Each measure is a multiple of
// r, so a look keeps its proportions on any head.
void Band(Transform& t, int look, float r) {
    constexpr float kPi = 3.14159265f;
    switch (look) {
        case 0:  // Plain: a red sweatband
            Ring(t, r, Color(0.9f, 0.2f, 0.2f));
            break;
        case 1: {  // Stripes: blue and white
            auto& ring = Ring(t, r, Color(0.2f, 0.45f, 0.95f), TextureKind::Stripes);
            // Repeats the stripe texture eight times along the ring's circumference, which is the
            // mesh's u direction, and once around the tube.
            ring.material.textureScale = {8, 1};
            break;
        }
        case 2:  // Stars: a purple band with three glowing yellow studs in front
            Ring(t, r, Color(0.45f, 0.25f, 0.75f));
            for (int i = -1; i <= 1; ++i) {
                // Angles are in radians from +Z, so the studs sit at about -26, 0 and 26 degrees,
                // on a circle of 1.08r that leaves them standing out from the band.
                const float a = i * 0.45f;
                auto& star = Piece(t, "Star", MeshKind::Sphere, Vector3(r * 0.32f),
                                   {std::sin(a) * r * 1.08f, r * 0.32f, std::cos(a) * r * 1.08f},
                                   Color(1.0f, 0.85f, 0.15f));
                star.material.emissive = Color(0.5f, 0.4f, 0.0f);
            }
            break;
        case 3: {  // Crown: a gold drum with five spikes and a red jewel
            const Color gold(1.0f, 0.78f, 0.15f);
            // The drum spans 0.725r to 1.175r in height, so its lower part sinks into the head,
            // whose top is at r.
            Piece(t, "Crown", MeshKind::Cylinder, {r * 1.7f, r * 0.45f, r * 1.7f}, {0, r * 0.95f, 0}, gold)
                .material.smoothness = 0.8f;
            for (int i = 0; i < 5; ++i) {
                // Steps of 72 degrees, starting at the front. A spike's centre is 0.7r out and its
                // base radius 0.15r, which meets the drum's rim at 0.85r; its foot at 1.155r lies
                // slightly inside the drum, leaving no gap.
                const float a = i * 2 * kPi / 5;
                Piece(t, "Spike", MeshKind::Cone, {r * 0.3f, r * 0.45f, r * 0.3f},
                      {std::sin(a) * r * 0.7f, r * 1.38f, std::cos(a) * r * 0.7f}, gold);
            }
            // Centred just outside the drum's 0.85r radius, so about half of the jewel shows.
            Piece(t, "Jewel", MeshKind::Sphere, Vector3(r * 0.25f), {0, r * 0.95f, r * 0.86f},
                  Color(0.9f, 0.1f, 0.2f));
            break;
        }
        case 4:  // Bunny: a white band with two tall pink-lined ears
            Ring(t, r, Color(0.97f, 0.97f, 0.97f));
            for (float side : {-1.0f, 1.0f}) {
                // The side factor mirrors both the offset and the tilt, so one set of numbers
                // serves both ears.
                Piece(t, "Ear", MeshKind::Capsule, {r * 0.4f, r * 1.5f, r * 0.2f},
                      {side * r * 0.42f, r * 1.55f, 0}, Color(0.97f, 0.97f, 0.97f), TextureKind::None,
                      {0, 0, side * -12.0f});
                // The lining shares the ear's tilt and is moved forward by 0.1r. Its front reaches
                // 0.13r against the ear's 0.1r, so the pink shows only from the front.
                Piece(t, "EarInside", MeshKind::Capsule, {r * 0.22f, r * 1.1f, r * 0.06f},
                      {side * r * 0.44f, r * 1.55f, r * 0.1f}, Color(1.0f, 0.6f, 0.75f), TextureKind::None,
                      {0, 0, side * -12.0f});
            }
            break;
        case 5: {  // Halo: a glowing ring floating above the head, no band
            // The ring's underside is at 1.51r, about half a radius clear of the top of the head.
            auto& halo = Piece(t, "Halo", MeshKind::Torus, {r * 1.5f, r * 0.18f, r * 1.5f}, {0, r * 1.6f, 0},
                               Color(1.0f, 0.95f, 0.55f));
            halo.material.emissive = Color(0.8f, 0.7f, 0.2f);
            halo.castShadows = false;
            break;
        }
        case 6:  // Headphones: a black arc over the head and a cup at each ear
            Piece(t, "Arc", MeshKind::Torus, {r * 2.3f, r * 2.3f, r * 0.3f}, {0, r * 0.1f, 0},
                  Color(0.12f, 0.12f, 0.14f), TextureKind::None, {90, 0, 0});
            // Turning the cylinder by 90 degrees about Z lays its axis along X, so the 0.35r
            // height becomes the cup's thickness, from 0.875r to 1.225r out.
            for (float side : {-1.0f, 1.0f})
                Piece(t, "Cup", MeshKind::Cylinder, {r * 0.7f, r * 0.35f, r * 0.7f}, {side * r * 1.05f, 0, 0},
                      Color(0.1f, 0.75f, 0.85f), TextureKind::None, {0, 0, 90});
            break;
        default: {  // Antenna: a green band with a springy stalk and a glowing tip
            Ring(t, r, Color(0.25f, 0.8f, 0.3f));
            // Runs from 0.9r, inside the head, to 2.0r, inside the tip, so both ends are hidden.
            Piece(t, "Stalk", MeshKind::Cylinder, {r * 0.1f, r * 1.1f, r * 0.1f}, {0, r * 1.45f, 0},
                  Color(0.2f, 0.2f, 0.2f));
            auto& tip = Piece(t, "Tip", MeshKind::Sphere, Vector3(r * 0.4f), {0, r * 2.05f, 0},
                              Color(1.0f, 0.3f, 0.3f));
            tip.material.emissive = Color(0.6f, 0.1f, 0.1f);
            break;
        }
    }
}

// Props stand on y = 0, so a part that touches the floor is centred at half its height. Sizes are
// in the parent's units and face +Z; moving or resizing one part usually means adjusting its
// neighbours.
void Disguise(Transform& t, int look) {
    const Color wood(0.72f, 0.52f, 0.3f);
    const Color darkWood(0.5f, 0.34f, 0.18f);
    switch (look) {
        case 0:  // Box: a wooden crate with dark slats
            Piece(t, "Crate", MeshKind::Box, {0.8f, 0.8f, 0.8f}, {0, 0.4f, 0}, wood, TextureKind::Wood);
            // Slats are 0.04 wider than the crate, standing out 0.02 on each side so that their
            // faces don't coincide with the wood and flicker.
            for (float y : {0.15f, 0.65f})
                Piece(t, "Slat", MeshKind::Box, {0.84f, 0.08f, 0.84f}, {0, y, 0}, darkWood);
            break;
        case 1:  // Chair: a seat, a back and four legs
            Piece(t, "Seat", MeshKind::RoundedBox, {0.6f, 0.1f, 0.6f}, {0, 0.5f, 0},
                  Color(0.85f, 0.3f, 0.25f));
            // Starts at 0.55, the top of the seat, and its rear face is flush with the seat's rear
            // edge at z = -0.3.
            Piece(t, "Back", MeshKind::RoundedBox, {0.6f, 0.6f, 0.08f}, {0, 0.85f, -0.26f},
                  Color(0.85f, 0.3f, 0.25f));
            // Legs reach from the floor to 0.5, the middle of the seat's thickness, so their tops
            // are hidden.
            for (float x : {-0.25f, 0.25f})
                for (float z : {-0.25f, 0.25f})
                    Piece(t, "Leg", MeshKind::Cylinder, {0.06f, 0.5f, 0.06f}, {x, 0.25f, z}, darkWood);
            break;
        case 2: {  // Lamp: a round foot, a thin pole and a glowing shade
            Piece(t, "Foot", MeshKind::Cylinder, {0.4f, 0.06f, 0.4f}, {0, 0.03f, 0},
                  Color(0.25f, 0.25f, 0.28f));
            Piece(t, "Pole", MeshKind::Cylinder, {0.06f, 0.8f, 0.06f}, {0, 0.45f, 0},
                  Color(0.25f, 0.25f, 0.28f));
            // The shade covers heights 0.75 to 1.15 and hides the pole's top end at 0.85.
            auto& shade = Piece(t, "Shade", MeshKind::Cone, {0.55f, 0.4f, 0.55f}, {0, 0.95f, 0},
                                Color(0.98f, 0.88f, 0.45f));
            shade.material.emissive = Color(0.45f, 0.38f, 0.1f);
            break;
        }
        case 3:  // Barrel: staves with two iron hoops
            Piece(t, "Staves", MeshKind::Cylinder, {0.7f, 0.95f, 0.7f}, {0, 0.475f, 0}, wood,
                  TextureKind::Wood);
            // Hoops are 0.74 across against the barrel's 0.7, so they show as raised bands.
            for (float y : {0.2f, 0.75f})
                Piece(t, "Hoop", MeshKind::Torus, {0.74f, 0.07f, 0.74f}, {0, y, 0}, Color(0.3f, 0.3f, 0.32f));
            break;
        case 4:  // Plant: a clay pot and a round green bush
            Piece(t, "Pot", MeshKind::Cylinder, {0.5f, 0.45f, 0.5f}, {0, 0.225f, 0},
                  Color(0.8f, 0.42f, 0.25f));
            // The bush begins at 0.4, below the pot's rim at 0.45, which closes the gap between
            // them.
            Piece(t, "Bush", MeshKind::Sphere, {0.7f, 0.6f, 0.7f}, {0, 0.7f, 0}, Color(0.25f, 0.65f, 0.25f),
                  TextureKind::Dots);
            Piece(t, "Top", MeshKind::Sphere, Vector3(0.35f), {0.08f, 1.02f, 0.05f},
                  Color(0.3f, 0.75f, 0.3f));
            break;
        case 5: {  // Teddy: a brown bear sitting, ears, muzzle and a belly patch
            const Color fur(0.6f, 0.38f, 0.2f);
            const Color light(0.9f, 0.75f, 0.55f);
            Piece(t, "Body", MeshKind::Sphere, {0.6f, 0.6f, 0.55f}, {0, 0.3f, 0}, fur);
            // A flat ellipsoid whose front at z = 0.3 passes the body's 0.275, so only a shallow
            // patch shows.
            Piece(t, "Belly", MeshKind::Sphere, {0.36f, 0.36f, 0.1f}, {0, 0.3f, 0.25f}, light);
            Piece(t, "Head", MeshKind::Sphere, Vector3(0.42f), {0, 0.78f, 0}, fur);
            Piece(t, "Muzzle", MeshKind::Sphere, {0.18f, 0.13f, 0.12f}, {0, 0.74f, 0.2f}, light);
            for (float side : {-1.0f, 1.0f}) {
                Piece(t, "Ear", MeshKind::Sphere, Vector3(0.15f), {side * 0.17f, 0.97f, 0}, fur);
                Piece(t, "Eye", MeshKind::Sphere, Vector3(0.05f), {side * 0.08f, 0.84f, 0.19f},
                      Color(0.1f, 0.08f, 0.08f));
                Piece(t, "Paw", MeshKind::Sphere, Vector3(0.18f), {side * 0.3f, 0.1f, 0.18f}, fur);
            }
            break;
        }
        case 6:  // Tyre: a black tyre lying flat with a grey hub
            Piece(t, "Tyre", MeshKind::Torus, {0.9f, 0.35f, 0.9f}, {0, 0.175f, 0},
                  Color(0.12f, 0.12f, 0.12f));
            // The torus's hole is 0.4 of its width, here 0.36, so a hub 0.35 across just fits.
            Piece(t, "Hub", MeshKind::Cylinder, {0.35f, 0.2f, 0.35f}, {0, 0.15f, 0},
                  Color(0.7f, 0.7f, 0.72f));
            break;
        default:  // Cabinet: a green cupboard with two drawers and knobs
            Piece(t, "Cabinet", MeshKind::Box, {0.7f, 1.1f, 0.5f}, {0, 0.55f, 0}, Color(0.4f, 0.7f, 0.45f));
            // Drawers straddle the cabinet's front face at z = 0.25, and the knobs in turn stick
            // out of the drawers.
            for (float y : {0.35f, 0.8f}) {
                Piece(t, "Drawer", MeshKind::Box, {0.6f, 0.3f, 0.04f}, {0, y, 0.26f},
                      Color(0.5f, 0.8f, 0.55f));
                Piece(t, "Knob", MeshKind::Sphere, Vector3(0.07f), {0, y, 0.3f}, Color(0.95f, 0.85f, 0.3f));
            }
            break;
    }
}

}  // namespace

// headSize is a diameter and is halved here: 0.6 gives r = 0.3. Each call adds a new object and
// removes nothing from the slot, so a caller changing bands must dispose of the old one.
GameObject& CharacterRigLooks::BuildBand(Transform& slot, int index, float headSize, std::string_view name) {
    GameObject& go = GameObject::Create(std::string(name), &slot);
    Band(go.transform(), Wrap(index, kBandLooks), headSize * 0.5f);
    return go;
}

GameObject& CharacterRigLooks::BuildDisguise(Transform& parent, int index, std::string_view name) {
    GameObject& go = GameObject::Create(std::string(name), &parent);
    Disguise(go.transform(), Wrap(index, kDisguiseLooks));
    return go;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view CharacterRigLooks::BandLook(int index) {
    return kBands[Wrap(index, kBandLooks)];
}

std::string_view CharacterRigLooks::DisguiseLook(int index) {
    return kDisguises[Wrap(index, kDisguiseLooks)];
}

}  // namespace platform

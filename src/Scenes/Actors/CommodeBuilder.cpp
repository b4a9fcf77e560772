/*
 * Builds one pushable box of furniture whose collider and look share the same size, so what is
 * seen is what collides.
 */
#include "Scenes/Actors/CommodeBuilder.h"

#include "platform/gfx/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

GameObject& BuildCommode(const Vector3& position, const Vector3& size, float mass, Transform* parent) {
    GameObject& commode = GameObject::Create("Commode", parent);
    commode.tag = "Commode";
    commode.transform().SetPosition(position);
    Rigidbody& body = commode.AddComponent<Rigidbody>();
    body.SetMass(mass);
    BoxCollider& box = commode.AddComponent<BoxCollider>();
    box.SetSize(size);
    // Raised by half the height so that position is the middle of the underside: at height 1.0 the
    // centre is 0.5 up. The look's centre below must match.
    box.SetCenter(Vector3(0, size.y * 0.5f, 0));
    auto& look = commode.AddComponent<MeshRenderer>();
    look.mesh = MeshKind::RoundedBox;
    look.size = size;
    look.center = Vector3(0, size.y * 0.5f, 0);
    look.material.color = Color(0.6f, 0.38f, 0.22f);
    look.material.texture = TextureKind::Wood;
    return commode;
}

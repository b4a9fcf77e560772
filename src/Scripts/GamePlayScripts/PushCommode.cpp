/*
 * Shoves a touched "Commode" away and then steers it sideways while it falls. Each collision adds
 * an impulse and starts a SteerFall coroutine; pushed_ remembers the bodies already hit, so that
 * only the first coroutine for a body raises onCommodeDown.
 */
#include "Scripts/GamePlayScripts/PushCommode.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"

using namespace platform;

bool PushCommode::HasPushed(const Rigidbody& body) const {
    return std::any_of(pushed_.begin(), pushed_.end(),
                       [&](const Ref<Rigidbody>& r) { return r.get() == &body; });
}

void PushCommode::OnCollisionEnter(Collision& collision) {
    GameObject& other = collision.gameObject();
    Rigidbody* body = other.GetComponent<Rigidbody>();
    if (!other.CompareTag("Commode") || !body) return;

    Vector3 direction = other.transform().position() - transform().position();
    direction.y = 0;
    const float length = Vec3::Magnitude(direction);
    // An offset of (3, 1, 4) flattens to (3, 0, 4), length 5, giving (0.6, 0, 0.8). Near-zero
    // lengths give no push instead of a division by zero.
    direction = length > 1e-5f ? direction / length : Vector3(0);
    body->AddForce(direction * pushForce, ForceMode::Impulse);

    const bool first = !HasPushed(*body);
    if (first) pushed_.emplace_back(body);
    const Vector3 target = fallTarget ? fallTarget->position() : other.transform().position();
    StartCoroutine(SteerFall(Ref<Rigidbody>(body), target, first));
}

Routine PushCommode::SteerFall(Ref<Rigidbody> body, Vector3 target, bool announce) {
    if (announce) onCommodeDown.Raise();
    // Tested again every frame, so steering ends if the reference becomes empty.
    while (body) {
        Transform& t = body->transform();
        const float tableY = tableTransform ? tableTransform->position().y : 0.0f;
        Vector3 p = t.position();
        if (p.y <= tableY + 0.5f) co_return;
        // A 0.02 s frame closes 2% of the gap; the clamp prevents overshoot on frames longer than
        // a second. Height is left to physics.
        const float k = Mathf::Clamp01(Time::deltaTime());
        p.x += (target.x - p.x) * k;
        p.z += (target.z - p.z) * k;
        t.SetPosition(p);
        co_await NextFrame{};
    }
}

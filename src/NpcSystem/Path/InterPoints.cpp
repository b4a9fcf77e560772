#include "NpcSystem/Path/InterPoints.h"

#include "NpcSystem/Utilities/NavMeshUtility.h"
#include "platform/core/ClassState.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace {
const int kReset = ClassState::OnReset([] { InterPoints::Gather({}); });
}

void InterPoints::Awake() {
    (void)kReset;
    std::vector<Ref<Point>> found;
    for (Point* p : GetComponentsInChildren<Point>(true))
        if (&p->gameObject() != &gameObject()) found.emplace_back(p);
    Gather(std::move(found));
}

// A new set replaces the old one (whose points may be gone with their scene) and starts at its first point.
void InterPoints::Gather(std::vector<Ref<Point>> points) {
    points_ = std::move(points);
    cursor_ = 0;
}

Vector3 InterPoints::GetPoint(float radius, const Vector3& origin) {
    // A point with no nav mesh near it (gone, or placed off the floor) passes its turn to the next one.
    const int count = static_cast<int>(points_.size());
    for (int tries = 0; tries < count; ++tries) {
        if (cursor_ >= count || cursor_ < 0) cursor_ = 0;
        Point* point = points_[static_cast<std::size_t>(cursor_)].get();
        cursor_ = (cursor_ + 1) % count;
        if (!point) continue;
        if (auto p = NavMeshUtility::TryRandomReachablePosition(radius, point->GetTransform().position()))
            return *p;
    }
    return NavMeshUtility::RandomReachablePosition(radius, origin);
}

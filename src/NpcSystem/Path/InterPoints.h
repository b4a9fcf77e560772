#pragma once
// The level's interest points, handed out in turn to every caller (the spawner and each bot alike).
#include <vector>

#include "NpcSystem/Path/Point.h"
#include "platform/core/Behaviour.h"

class InterPoints : public platform::Behaviour {
  public:
    // Gathers the Points among its children (hierarchy order) as the class-level set.
    void Awake() override;

    // A random reachable position near the next interest point; the cursor then moves on, wrapping at
    // the set's size. With no live point it is a spot near origin.
    static platform::Vector3 GetPoint(float radius, const platform::Vector3& origin = platform::Vector3(0));

    static const std::vector<platform::Ref<Point>>& points() { return points_; }
    static int cursor() { return cursor_; }
    static void Gather(std::vector<platform::Ref<Point>> points);

  private:
    static inline std::vector<platform::Ref<Point>> points_;
    static inline int cursor_ = 0;
};

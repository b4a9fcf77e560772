// UI-space trigger rectangles: a pointer swinging over a bar of segments, through the real loop.
#include "platform/testing/TestWorld.h"
#include "platform/ui/Collider2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/detail/Trigger2DService.h"

using namespace platform;
using namespace ui_test;

namespace {

std::vector<std::string>* journal = nullptr;

// Writes "<object> enter <other>" / "<object> exit <other>".
class TriggerRecorder : public Behaviour {
  public:
    void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }

  private:
    void Note(const char* what, Collider2D& other) {
        if (!journal) return;  // the fixture's own teardown
        journal->push_back(gameObject().name + " " + what + " " + other.gameObject().name + ":" +
                           other.tag());
    }
};

class Trigger2DTest : public ::testing::Test {
  protected:
    Trigger2DTest() {
        journal = &log;
        auto& bar = MakeElement(canvas.gameObject(), "Bar", {0, 0}, {1060, 80});
        const float starts[] = {-530, -317, -104, 107, 320};
        const char* tags[] = {"2", "3", "5", "3", "2"};
        for (int i = 0; i < 5; ++i) {
            auto& seg = MakeElement(bar.gameObject(), "Seg" + std::to_string(i), {0, 0}, {0, 80});
            seg.anchorMin = seg.anchorMax = {0.5f, 0.5f};
            seg.pivot = {0, 0.5f};
            seg.anchoredPosition = {starts[i], 0};
            seg.sizeDelta = {(i < 4 ? starts[i + 1] : 530.0f) - starts[i], 80};
            seg.gameObject().tag = tags[i];
            segments.push_back(&seg.gameObject().AddComponent<Collider2D>());
            segments.back()->isTrigger = true;
            seg.gameObject().AddComponent<TriggerRecorder>();
        }
        pointer = &MakeElement(bar.gameObject(), "Pointer", {-500, 0}, {10, 120});
        pointerCollider = &pointer->gameObject().AddComponent<Collider2D>();
        pointerCollider->isTrigger = true;
        pointer->gameObject().AddComponent<TriggerRecorder>();
    }
    ~Trigger2DTest() override { journal = nullptr; }

    // Only the pointer's view of events.
    std::vector<std::string> PointerLog() const {
        std::vector<std::string> out;
        for (const auto& line : log)
            if (line.rfind("Pointer ", 0) == 0) out.push_back(line);
        return out;
    }

    std::vector<std::string> log;
    TestWorld world;
    Engine& engine = world.engine();
    Canvas& canvas = MakeCanvas("Canvas");
    std::vector<Collider2D*> segments;
    RectTransform* pointer = nullptr;
    Collider2D* pointerCollider = nullptr;
};

}  // namespace

TEST_F(Trigger2DTest, TheSwingingPointerEntersAndLeavesEachSegmentInTurn) {
    engine.Tick(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"Seg0 enter Pointer:Untagged", "Pointer enter Seg0:2"}));
    log.clear();
    tween::DOAnchorPosX(*pointer, 500, 2).SetEase(Ease::Linear);
    for (int i = 0; i < 120; ++i) engine.Tick(1.0f / 60);
    // Entering the next segment comes before leaving the last: the pointer has a width.
    EXPECT_EQ(PointerLog(),
              (std::vector<std::string>{"Pointer enter Seg1:3", "Pointer exit Seg0:2", "Pointer enter Seg2:5",
                                        "Pointer exit Seg1:3", "Pointer enter Seg3:3", "Pointer exit Seg2:5",
                                        "Pointer enter Seg4:2", "Pointer exit Seg3:3"}));
    EXPECT_EQ(log.size(), 16u);  // and each segment heard the same
    auto& service = engine.Service<detail::Trigger2DService>();
    EXPECT_TRUE(service.AreOverlapping(*pointerCollider, *segments[4]));
    EXPECT_EQ(service.overlapCount(), 1u);
}

TEST_F(Trigger2DTest, SwitchingAColliderOffEndsItsOverlapsAtOnce) {
    engine.Tick(0.02f);
    log.clear();
    // Only the collider goes: both objects stay active and both hear the exit, right away.
    segments[0]->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"Pointer exit Seg0:2", "Seg0 exit Pointer:Untagged"}));
    engine.Tick(0.02f);
    EXPECT_EQ(log.size(), 2u);  // no enter again while it is off
    segments[0]->SetEnabled(true);
    engine.Tick(0.02f);
    EXPECT_EQ(log.back(), "Pointer enter Seg0:2");

    // A deactivated object's behaviours hear nothing; the other side hears the exit.
    log.clear();
    segments[0]->gameObject().SetActive(false);
    EXPECT_EQ(log, std::vector<std::string>{"Pointer exit Seg0:2"});

    // A destroyed pointer: the segment hears the exit; nothing is called on the pointer afterwards.
    segments[0]->gameObject().SetActive(true);
    engine.Tick(0.02f);
    log.clear();
    Destroy(&pointer->gameObject());
    engine.Tick(0.02f);
    EXPECT_EQ(log, std::vector<std::string>{"Seg0 exit Pointer:Untagged"});
    engine.Tick(0.02f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Trigger2DTest, TwoSolidRectsDoNotTriggerAndAnOwnBoxCanReplaceTheRect) {
    for (auto* s : segments) s->isTrigger = false;
    pointerCollider->isTrigger = false;
    engine.Tick(0.02f);
    EXPECT_TRUE(log.empty());

    pointerCollider->isTrigger = true;
    pointerCollider->useRectSize = false;  // a 2x2 box 300 units right of the pivot: over Seg1
    pointerCollider->size = {2, 2};
    pointerCollider->offset = {300, 0};
    engine.Tick(0.02f);
    EXPECT_EQ(PointerLog(), std::vector<std::string>{"Pointer enter Seg1:3"});
}

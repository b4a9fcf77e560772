// The panels shown with an MREC keep their cards between the MREC at the top and the banner at the
// bottom, and the level-complete card lays its title, reward bar, swinging pointer, reward row and buttons
// out without one covering another, wherever the pointer swings. The HUD's players-left count shows only
// in levels with other players.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NpcSystem/Npc/Npc.h"
#include "Scenes/Level/LevelUi.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/UIViewHandler/View.h"
#include "platform/core/GameObject.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

struct LevelPanelsLayout : ::testing::Test {
    LevelPanelsLayout() {
        Scenes::RegisterAll();
        world.LoadScene("SodaCollection");
        world.Step(2);
    }
    static Transform* PanelRoot(const std::string& name) {
        for (View* view : FindObjectsOfType<View>(true))
            if (view->gameObject().name == name) return &view->transform();
        return nullptr;
    }
    static Rect RectOf(Transform& t) { return RectTransform::Of(t.gameObject()).GetWorldRect(); }
    TestWorld world;
};

TEST_F(LevelPanelsLayout, CardsShownWithAnMrecSitBetweenItAndTheBanner) {
    for (const char* name : {"TimeUpPanel", "LevelFailedPanel", "SurvivalPanel", "LevelCompletePanel"}) {
        SCOPED_TRACE(name);
        Transform* root = PanelRoot(name);
        ASSERT_NE(root, nullptr);
        Transform* card = root->Find(std::string(name) + "Frame/" + name + "Card");
        ASSERT_NE(card, nullptr) << "the card in its frame";
        card->SetLocalScale(Vector3(1));  // as it shows (the survival card grows in)
        const Rect r = RectOf(*card);
        const float middle = RectOf(*root).center().y;  // of the canvas the panel covers
        EXPECT_LE(r.max().y, middle + Scenes::LevelUi::kMrecBottom) << "clear of the MREC";
        EXPECT_GE(r.min().y, middle + Scenes::LevelUi::kBannerTop) << "clear of the banner";
        EXPECT_GT(r.height, 400.0f) << "still a readable card";
        Transform* title = card->Find(std::string(name) + "Title");
        ASSERT_NE(title, nullptr);
        EXPECT_LE(RectOf(*title).max().y, r.max().y) << "the title inside its card";
    }
}

TEST_F(LevelPanelsLayout, TheLevelCompleteCardsPartsDoNotCoverEachOther) {
    Transform* root = PanelRoot("LevelCompletePanel");
    ASSERT_NE(root, nullptr);
    Transform* cardPtr = root->Find("LevelCompletePanelFrame/LevelCompletePanelCard");
    ASSERT_NE(cardPtr, nullptr);
    Transform& card = *cardPtr;
    for (const char* path : {"CompleteNoThanks", "RewardBar/Pointer"})
        ASSERT_NE(card.Find(path), nullptr) << path;
    card.Find("CompleteNoThanks")->SetLocalScale(Vector3(1));  // it pops in after a while
    const std::vector<std::string> parts = {
        "LevelCompletePanelTitle",
        "RewardBar",
        "CoinIcon",
        "RewardText",
        "GemIcon",
        "GemsRewardText",
        "RewardMultiplierText",
        "ClaimButton",
        "CompleteNoThanks",
    };
    std::vector<Rect> rects;
    for (const std::string& part : parts) {
        Transform* t = card.Find(part);
        ASSERT_NE(t, nullptr) << part;
        rects.push_back(RectOf(*t));
    }
    const Rect cardRect = RectOf(card);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_GE(rects[i].min().y, cardRect.min().y) << parts[i] << " inside the card";
        EXPECT_LE(rects[i].max().y, cardRect.max().y) << parts[i] << " inside the card";
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(rects[i].Overlaps(rects[j])) << parts[i] << " covers " << parts[j];
    }
    // The pointer swings over the whole bar: at every place it reaches it stays off all but the bar.
    RectTransform& pointer = RectTransform::Of(card.Find("RewardBar/Pointer")->gameObject());
    for (float x = -513; x <= 530; x += 20) {
        pointer.anchoredPosition.x = x;
        const Rect p = pointer.GetWorldRect();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i] == "RewardBar") continue;
            EXPECT_FALSE(p.Overlaps(rects[i])) << "pointer at " << x << " on " << parts[i];
        }
    }
}

TEST(LevelHud, ThePlayersLeftCountShowsOnlyWhereThereAreOtherPlayers) {
    TestWorld world;
    Scenes::RegisterAll();
    for (const char* scene : {"SodaCollection", "Parkour", "SodaCollection"}) {
        SCOPED_TRACE(scene);
        world.LoadScene(scene);
        world.Step(2);
        const bool bots = !FindObjectsOfType<Npc>().empty();
        EXPECT_EQ(bots, std::string(scene) != "Parkour")
            << "the first soda level has a bot, the first parkour none";
        for (const char* name : {"PlayersLeftLabel", "PlayersLeftIcon"}) {
            GameObject* go = nullptr;
            for (Text* t : FindObjectsOfType<Text>(true))
                if (t->gameObject().name == name) go = &t->gameObject();
            for (Image* i : FindObjectsOfType<Image>(true))
                if (i->gameObject().name == name) go = &i->gameObject();
            ASSERT_NE(go, nullptr) << name;
            EXPECT_EQ(go->activeSelf(), bots) << name;
        }
    }
}

}  // namespace

/*
 * SelectionBabies notes the choice and offers a video, and UnlockCharacter does the swap as the
 * completion callback. NoThanksButton keeps the default child without a video. A successful swap
 * and a refusal both end in ShowLevelInterface.
 */
#include "Scripts/Player/PlayerSelection.h"

#include <string>

#include "Scripts/RewardedVideoOffer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"

using namespace platform;

void PlayerSelection::SelectionBabies(int index) {
    // Stored before the offer because the callback takes no argument and reads the choice from
    // here.
    selectedIndex = index;
    RewardedVideoOffer::Offer("",
                              RewardedAdCompletedCallBackDelegate(this, &PlayerSelection::UnlockCharacter),
                              RewardedVideoLog::None);
}

void PlayerSelection::UnlockCharacter() {
    // A bad index or an empty entry returns before anything is changed, so the default child and
    // the panel stay as they were.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(babiesSelection.size()) ||
        !babiesSelection[static_cast<std::size_t>(selectedIndex)]) {
        Debug::LogWarning("PlayerSelection " + gameObject().name + ": no child " +
                          std::to_string(selectedIndex));
        return;
    }
    GameObject* chosen = babiesSelection[static_cast<std::size_t>(selectedIndex)].get();
    if (defaultCharacter) defaultCharacter->SetActive(false);
    chosen->SetActive(true);
    if (characterSelectionPanel) characterSelectionPanel->SetActive(false);
    // The disguise hides whatever this points to; left on the default child, it would keep the
    // chosen one visible beside the prop.
    if (shapeSwitching) shapeSwitching->character = chosen;
    Animator* animator = chosen->GetComponentInChildren<Animator>(true);
    // Movement and reactions need the same new animator, or they would go on driving the hidden
    // default model.
    if (tpsMovement) tpsMovement->SetAnimator(animator);
    if (player) player->anim = animator;
    ShowLevelInterface();
}

void PlayerSelection::NoThanksButton() {
    if (defaultCharacter) defaultCharacter->SetActive(true);
    if (characterSelectionPanel) characterSelectionPanel->SetActive(false);
    ShowLevelInterface();
}

void PlayerSelection::ShowLevelInterface() {
    if (mainCanvas) mainCanvas->SetActive(true);
    if (controls) controls->Show(0);
}

#pragma once
// The level scenes' extras paid with rewarded videos and their chatter: the multiplier bar of the
// level-complete panel, the speed and magnet buttons, the boosters and ad points lying in each level,
// the players-left count, the chat before play, the other children to play with, the submit point's gate
// with its shutter, the parkour's moving bars and the minimap.
#include "platform/core/GameObject.h"

namespace platform {
class Animation;
class Image;
class Text;
}  // namespace platform
class View;
class PickUpSpawner;
struct ChildParts;

namespace Scenes {
struct LevelData;
}

namespace Scenes::LevelExtras {

// The five multiplier segments on the bar, the claim button and the reward labels; the pointer (a
// child of the bar swung by swing) gets the CashRewardPointer.
void BuildRewardPointer(View& completeView, platform::Transform& card, platform::Image& bar,
                        platform::Image& pointer, platform::Animation& swing, platform::GameObject& noThanks);
// On the HUD: the speed and magnet buttons (the magnet itself on the child), the players-left label,
// a bot's comment bubble and the minimap.
void BuildHudExtras(platform::Transform& hud, const ChildParts& child);
// On the warm-up panel: the child's chat buttons and bubble, and a bot's comment bubble beside the card.
void BuildWarmUpChat(platform::Transform& card);
// Beside the warm-up card: the other children to play with, one rewarded video each, for this level; the
// chosen model is built on the child, inactive until bought. Gone with the warm-up panel.
void BuildCharacterSelection(platform::GameObject& warmUpPanel, const ChildParts& child, View& controls);
// In one level: its boosters and ad points where the file puts them, its moving bars, its players-left
// count, and the gate over the submit point whose shutter rises when play starts.
void BuildLevelExtras(platform::GameObject& level, PickUpSpawner& spawner, const LevelData& data);

}  // namespace Scenes::LevelExtras

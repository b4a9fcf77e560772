/*
 * Numbers the menu buttons so that one event type can report a press of any of them. The values
 * are written out, so moving a line does not change the number a name stands for.
 */
#pragma once

// The menu buttons a menu tutorial can wait for.
enum class TutorialButtons {
    ModeSelectButtonPress = 0,
    SpinWheelButtonPress = 1,
    SpinWheelStartButtonPress = 2,
    SpinWheelClaimButtonPress = 3,
    SpinWheelCloseButtonPress = 4,
    DailyRewardButtonPress = 5,
    DailyRewardGetButtonPress = 6,
    DailyRewardClaimButtonPress = 7,
    DailyRewardCloseButtonPress = 8,
    OutfitPanelButtonPress = 9,
    HeadBandButtonPress = 10,
    BuyButton = 11,
    EquipButton = 12,
    OutFitPanelBackButton = 13,
    ShapeSelectionButtonPress = 14,
    ShapeButtonPress = 15,
    ShapeBuyButtonPress = 16,
    InsufficientCoinsButtonPress = 17,
    ShapeEquipButton = 18,
};

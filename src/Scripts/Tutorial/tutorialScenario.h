#pragma once

// The prompt the tutorial level shows next.
enum class tutorialScenario {
    MainPanel = 0,
    UpArrow = 1,
    RightArrow = 2,
    DirectionArrow = 3,
    ShapeChangeArrow = 4,
    OriginalShapeArrow = 5,
    SubmitArrow = 6,
};

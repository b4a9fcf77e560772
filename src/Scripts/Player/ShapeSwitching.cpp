/*
 * Swaps the child's model and a prop on one button. EquippedShape resolves the stored index, which
 * then selects from two parallel lists, objects through Shape and sprites through Sprite.
 * isCharacter and isShape record which side is showing and are flipped together. The button image
 * shows the form that the next press leads to.
 */
#include "Scripts/Player/ShapeSwitching.h"

#include "Scripts/AudioManager.h"
#include "Scripts/PrefKeys.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace platform;

void ShapeSwitching::Start() {
    if (shapeSprites) shapeSprites->sprite = Sprite(EquippedShape());
}

// With 3 shapes, a stored 2 is returned as it is, while 3 or -1 gives 0. An empty list also gives
// 0, so the result is not always a valid index and the lookups check it again.
int ShapeSwitching::EquippedShape() {
    const int stored = PlayerPrefs::GetInt(PrefKeys::playerSelection, 0);
    const int count = static_cast<int>(shapesSwitching.size());
    if (stored >= 0 && stored < count) return stored;
    // This runs on each button press, so without the flag the same warning would fill the log.
    if (!loggedBadIndex_) {
        loggedBadIndex_ = true;
        Debug::LogWarning("ShapeSwitching " + gameObject().name + ": stored shape " + std::to_string(stored) +
                          " is not one of its " + std::to_string(count) + " shapes, using shape 0");
    }
    return 0;
}

GameObject* ShapeSwitching::Shape(int index) const {
    if (index < 0 || index >= static_cast<int>(shapesSwitching.size())) return nullptr;
    return shapesSwitching[static_cast<std::size_t>(index)].get();
}

// The sprite list has its own length, so it is checked apart from the shapes; a missing entry
// gives an empty string.
std::string ShapeSwitching::Sprite(int index) const {
    if (index < 0 || index >= static_cast<int>(shapesSwitchingSprite.size())) return {};
    return shapesSwitchingSprite[static_cast<std::size_t>(index)];
}

void ShapeSwitching::ShapeChangeButton() {
    const int shape = EquippedShape();
    if (isCharacter) {
        if (character) character->SetActive(false);
        if (GameObject* prop = Shape(shape)) prop->SetActive(true);
        if (shapeSprites) {
            shapeSprites->sprite = characterSprite;
            shapeSprites->preserveAspect = true;
        }
        onShapeChange.Raise();
        isCharacter = false;
        isShape = true;
    } else if (isShape) {
        isCharacter = true;
        isShape = false;
        if (character) character->SetActive(true);
        if (shapeSprites) shapeSprites->sprite = Sprite(shape);
        if (GameObject* prop = Shape(shape)) prop->SetActive(false);
        onOriginalShape.Raise();
    } else {
        // With neither flag set there is no side to swap from, so the effect and the sound are
        // skipped too.
        return;
    }
    if (powerUp) powerUp->Play();
    if (AudioManager::instance) AudioManager::instance->PowerUpSound();
}

/*
 * Ties the object's Button to the virtual OnButtonPress from the first frame until destruction, so
 * a derived button supplies only its reaction.
 */
#include "1.ZentrikPlugin/Scripts/Others/AdTestButton.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void AdTestButton::Start() {
    button = GetComponent<platform::Button>();
    if (!button) {
        platform::Debug::LogWarning(std::string(className_) + " on '" + gameObject().name +
                                    "' has no Button on its object; it does nothing.");
        return;
    }
    button->onClick.AddListener(platform::Action(this, &AdTestButton::OnButtonPress));
}

void AdTestButton::OnDestroy() {
    // The reference is empty when Start found no Button, and there is then nothing to remove.
    if (button) button->onClick.RemoveListener(platform::Action(this, &AdTestButton::OnButtonPress));
}

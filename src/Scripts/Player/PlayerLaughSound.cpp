/*
 * Runs one endless coroutine from Start that draws a random clip and plays it through the object's
 * own AudioSource.
 */
#include "Scripts/Player/PlayerLaughSound.h"

#include "platform//core/Random.h"
#include "platform/core/GameObject.h"

using namespace platform;

void PlayerLaughSound::Start() {
    source_ = GetComponent<AudioSource>();
    StartCoroutine(Giggle());
}

Routine PlayerLaughSound::Giggle() {
    while (true) {
        // The wait comes first, so the continue below still pauses 10 seconds instead of spinning.
        co_await WaitForSeconds{10.0f};
        if (playerSounds.empty() || !source_) continue;  // no clips: no giggle
        const int index = Random::Range(0, static_cast<int>(playerSounds.size()));
        if (const AudioClipPtr& clip = playerSounds[static_cast<std::size_t>(index)]) {
            source_->clip = clip;
            source_->Play();
            ++giggles;
        }
    }
}

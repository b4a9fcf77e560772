/*
 * Filters trigger entries by tag and notifies listeners of matches.
 */
#include "Scripts/GamePlayScripts/TriggerDetection.h"

#include "platform/core/GameObject.h"

void TriggerDetection::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag(tagToCompare)) return;
    onTriggerEnter.Invoke();
}

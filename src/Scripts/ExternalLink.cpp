/*
 * Raises the ad manager's background flag ahead of a browser launch and rolls it back when the
 * launch is refused.
 */
#include "Scripts/ExternalLink.h"

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "platform/core/Application.h"

bool ExternalLink::Open(const std::string& url) {
    auto* ads = HybridAdManager::Instance();
    // Kept so that a refusal doesn't clear a flag that was already set before this call.
    const bool wasSet = ads->IsAppInBackgroundForShowingAds();
    ads->SetIsAppInBackgroundForShowingAds(true);
    const bool opened = platform::Application::OpenURL(url);
    if (!opened) ads->SetIsAppInBackgroundForShowingAds(wasSet);
    return opened;
}

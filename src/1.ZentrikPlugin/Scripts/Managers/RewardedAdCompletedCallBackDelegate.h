#pragma once
// The grant a rewarded-ad request runs once the player earned the reward. A delegate rather than a bare
// function: made for a component's member (or a lambda with an owner), it reads as dead once that component
// is destroyed, so a reward that arrives after the caller's scene was unloaded is skipped instead of calling
// into a freed object.
//
//   HybridAdManager::Instance()->ShowRewarded(RewardedAdCompletedCallBackDelegate(this, &Shop::GrantCoins));
//   HybridAdManager::Instance()->ShowRewarded(RewardedAdCompletedCallBackDelegate([this] { Grant(2); },
//   this));
#include "platform/core/Delegate.h"

using RewardedAdCompletedCallBackDelegate = platform::Delegate<void()>;

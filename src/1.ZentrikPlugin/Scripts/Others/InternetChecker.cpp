/*
 * Turns the platform's reachability value into a yes or no, with an optional log line for each
 * case.
 */
#include "1.ZentrikPlugin/Scripts/Others/InternetChecker.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"

bool InternetChecker::IsInternetAvailable() const {
    using platform::NetworkReachability;
    switch (platform::Application::internetReachability()) {
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            if (debug) platform::Debug::Log("Connected via Wi-Fi.");
            return true;
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            if (debug) platform::Debug::Log("Connected via Mobile Data.");
            return true;
        case NetworkReachability::NotReachable:
            if (debug) platform::Debug::Log("No internet connection.");
            return false;
    }
    // A value outside the three cases counts as online, so an unfamiliar answer does not hold back
    // ad loads.
    return true;
}

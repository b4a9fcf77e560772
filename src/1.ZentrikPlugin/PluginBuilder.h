#pragma once
// Places the plugin's scene objects in the scene being built, in one call: the hybrid ad manager with every
// ad unit class on a child object of its own (ids and switches from the settings), and the plugin's other
// services (remote configuration, analytics, SolarEngine reporting, reachability, the ads-removed flag).
// All of them survive scene loads. Meant for the first scene: a singleton already alive by then keeps its
// slot and the placed copy removes itself, as any later copy would.
#include <vector>

#include "1.ZentrikPlugin/PluginSettings.h"

class AbstractAd;
class HybridAdManager;
class RemoteConfig;
class FirebaseSetup;
class SolarEngineSetup;
class InternetChecker;
class IAPManager;

struct PluginObjects {
    HybridAdManager* manager = nullptr;
    std::vector<AbstractAd*> units;  // every unit below the manager, in child order
    RemoteConfig* remoteConfig = nullptr;
    FirebaseSetup* firebase = nullptr;
    SolarEngineSetup* solarEngine = nullptr;
    InternetChecker* internetChecker = nullptr;
    IAPManager* iapManager = nullptr;
};

PluginObjects BuildPluginObjects(const PluginSettings& settings);
// With the settings read from PluginSettings::DefaultPath().
PluginObjects BuildPluginObjects();

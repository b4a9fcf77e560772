/*
 * Carries the state of each adapter, keyed by class name and handed over whole at construction.
 * Both accessors give access into the object's own map, so their results must not outlive it.
 */
#pragma once
// The answer of MobileAds::Initialize: each adapter's state.
#include <map>
#include <string>

namespace platform::sdk::admob {

enum class AdapterState { NotReady = 0, Ready = 1 };

struct AdapterStatus {
    // An adapter counts as not ready until something says otherwise.
    AdapterState InitializationState = AdapterState::NotReady;
    std::string Description{};
    int Latency = 0;
};

class InitializationStatus {
  public:
    explicit InitializationStatus(std::map<std::string, AdapterStatus> adapters)
        : adapters_(std::move(adapters)) {}
    // Adapter class name -> status.
    const std::map<std::string, AdapterStatus>& getAdapterStatusMap() const { return adapters_; }
    const AdapterStatus* getAdapterStatusForClassName(const std::string& className) const {
        // Uses find because the map's operator[] would insert a missing name; an unknown adapter
        // gives null instead.
        auto it = adapters_.find(className);
        return it == adapters_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, AdapterStatus> adapters_{};
};

}  // namespace platform::sdk::admob

#pragma once
// What a load answered: the response id and the mediation adapter that served it.
#include <cstdint>
#include <optional>
#include <string>

namespace platform::sdk::admob {

// One mediation adapter that took part in a load.
struct AdapterResponseInfo {
    std::string AdapterClassName{};
    std::string AdSourceId{};
    std::string AdSourceName{};
    std::string AdSourceInstanceId{};
    std::string AdSourceInstanceName{};
    std::int64_t LatencyMillis = 0;
    std::string ToString() const;
};

class ResponseInfo {
  public:
    ResponseInfo() = default;
    ResponseInfo(std::string responseId, std::optional<AdapterResponseInfo> loaded)
        : responseId_(std::move(responseId)), loaded_(std::move(loaded)) {}
    const std::string& GetResponseId() const { return responseId_; }
    std::string GetMediationAdapterClassName() const { return loaded_ ? loaded_->AdapterClassName : ""; }
    // Null when the response carries no loaded-adapter information (the sandbox can simulate that).
    const AdapterResponseInfo* GetLoadedAdapterResponseInfo() const { return loaded_ ? &*loaded_ : nullptr; }
    // Text form, as logged by "... loaded with response : ".
    std::string ToString() const;

  private:
    std::string responseId_{};
    std::optional<AdapterResponseInfo> loaded_;
};

}  // namespace platform::sdk::admob

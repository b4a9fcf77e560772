#pragma once
// Errors of the simulated Google Mobile Ads SDK: presentation and load errors.
#include <string>

namespace platform::sdk::admob {

// Error of a full-screen presentation (and the base of LoadAdError).
class AdError {
  public:
    AdError() = default;
    AdError(int code, std::string message, std::string domain = "com.google.android.gms.ads")
        : code_(code), message_(std::move(message)), domain_(std::move(domain)) {}
    int GetCode() const { return code_; }
    const std::string& GetMessage() const { return message_; }
    const std::string& GetDomain() const { return domain_; }
    // "Code: 3, Message: No fill., Domain: com.google.android.gms.ads"
    std::string ToString() const;

  private:
    int code_ = 0;
    std::string message_{};
    std::string domain_{};
};

// Load error codes as the service reports them.
enum class LoadAdErrorCode { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };

class LoadAdError : public AdError {
  public:
    using AdError::AdError;
};

}  // namespace platform::sdk::admob

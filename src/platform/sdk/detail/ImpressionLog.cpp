#include "platform/sdk/detail/ImpressionLog.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace platform::sdk::detail {

bool ImpressionLog::Append(const std::filesystem::path& file, const solar::RecordedImpression& impression) {
    const auto& a = impression.attributes;
    nlohmann::json line = {
        {"engine_time", impression.engineTime},
        {"sdk_initialized", impression.sdkInitialized},
        {"app_key", impression.appKey},
        {"ad_platform", a.ad_platform},
        {"mediation_platform", a.mediation_platform},
        {"ad_appid", a.ad_appid},
        {"ad_id", a.ad_id},
        {"ad_type", a.ad_type},
        {"ecpm", a.ecpm},
        {"currency_type", a.currency_type},
        {"is_rendered", a.is_rendered},
        {"custom_properties", a.customProperties},
        {"check_id", a.checkId},
    };
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (out) return true;
    Debug::LogError(fmt::format("SolarEngine: cannot append to {}", file.string()));
    return false;
}

std::vector<solar::RecordedImpression> ImpressionLog::ReadAll(const std::filesystem::path& file) {
    std::vector<solar::RecordedImpression> out;
    std::ifstream in(file, std::ios::binary);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (text.empty()) continue;
        try {
            const auto j = nlohmann::json::parse(text);
            solar::RecordedImpression r;
            r.engineTime = j.value("engine_time", 0.0);
            r.sdkInitialized = j.value("sdk_initialized", false);
            r.appKey = j.value("app_key", "");
            auto& a = r.attributes;
            a.ad_platform = j.value("ad_platform", "");
            a.mediation_platform = j.value("mediation_platform", "");
            a.ad_appid = j.value("ad_appid", "");
            a.ad_id = j.value("ad_id", "");
            a.ad_type = j.value("ad_type", 0);
            a.ecpm = j.value("ecpm", 0.0);
            a.currency_type = j.value("currency_type", "");
            a.is_rendered = j.value("is_rendered", true);
            a.customProperties = j.value("custom_properties", std::map<std::string, std::string>{});
            a.checkId = j.value("check_id", "");
            out.push_back(std::move(r));
        } catch (const nlohmann::json::exception& e) {
            Debug::LogWarning(
                fmt::format("SolarEngine: {} line {} skipped: {}", file.string(), number, e.what()));
        }
    }
    return out;
}

}  // namespace platform::sdk::detail

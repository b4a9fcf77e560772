/*
 * Writes each ad impression as one JSON object per line and reads such lines back into the same
 * structure. Append and ReadLine share the key names, so a key changed in one must change in the
 * other or the field is lost on reading. ReadAll splits a file into lines and leaves each to
 * ReadLine, so one bad line does not stop the rest.
 */
#include "platform/sdk/detail/ImpressionLog.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/JsonReader.h"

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
    // Indent -1 keeps the object on one line, and line breaks inside strings are escaped, so '\n'
    // only ends records. Invalid UTF-8 is replaced, where the default handler would throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (out) return true;
    Debug::LogError(fmt::format("SolarEngine: cannot append to {}", file.string()));
    return false;
}

std::optional<solar::RecordedImpression> ImpressionLog::ReadLine(std::string_view text, std::string source) {
    JsonReader j(text, std::move(source), "SolarEngine");
    if (!j.valid()) return std::nullopt;  // logged
    if (!j.root().is_object()) {
        j.Refuse("", "an object (the line is skipped)");
        return std::nullopt;
    }
    solar::RecordedImpression r;
    j.Read("/engine_time", r.engineTime);
    j.Read("/sdk_initialized", r.sdkInitialized);
    j.Read("/app_key", r.appKey);
    auto& a = r.attributes;
    j.Read("/ad_platform", a.ad_platform);
    j.Read("/mediation_platform", a.mediation_platform);
    j.Read("/ad_appid", a.ad_appid);
    j.Read("/ad_id", a.ad_id);
    j.Read("/ad_type", a.ad_type);
    j.Read("/ecpm", a.ecpm);
    j.Read("/currency_type", a.currency_type);
    j.Read("/is_rendered", a.is_rendered);
    // Each property is read by itself, so one that cannot be read as text is left out and the
    // others are kept.
    if (const nlohmann::json* properties = j.Object("/custom_properties"))
        for (auto it = properties->begin(); it != properties->end(); ++it) {
            std::string value;
            if (j.Read(JsonReader::Child("/custom_properties", it.key()), value))
                a.customProperties[it.key()] = std::move(value);
        }
    j.Read("/check_id", a.checkId);
    return r;
}

std::vector<solar::RecordedImpression> ImpressionLog::ReadAll(const std::filesystem::path& file) {
    std::vector<solar::RecordedImpression> out;
    std::ifstream in(file, std::ios::binary);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (text.empty()) continue;
        if (auto r = ReadLine(text, fmt::format("{} line {}", file.string(), number)))
            out.push_back(std::move(*r));
    }
    return out;
}

}  // namespace platform::sdk::detail

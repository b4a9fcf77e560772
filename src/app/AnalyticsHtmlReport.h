#pragma once
// The stored analytics as one self-contained HTML page (inline CSS and SVG charts, nothing fetched): the
// sessions over time, the level funnel per mode (started, then completed or failed), rewarded videos by
// placement, and ad impressions with their revenue by network and format, from the Firebase events
// ("ad_impression") and from the SolarEngine impression records.
//
// Every text taken from the stored data is escaped before it enters the page.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/firebase/AnalyticsLog.h"
#include "platform/sdk/solar/SolarTypes.h"

class AnalyticsHtmlReport {
  public:
    struct Session {
        std::int64_t id = 0;
        int events = 0;
        double length = 0;  // engine seconds from the first to the last event
        int levelsStarted = 0, levelsCompleted = 0, levelsFailed = 0;
        int rewardedVideos = 0;
        int adImpressions = 0;
        double adRevenue = 0;
    };
    struct Funnel {
        int started = 0, completed = 0, failed = 0;
        std::map<int, Funnel> byLevel;  // filled on the mode's row only
    };
    struct AdLine {
        int impressions = 0;
        double revenue = 0;  // USD for Firebase; the record's own currency for SolarEngine
        std::string currency;
    };
    using NetworkFormat = std::pair<std::string, std::string>;

    std::vector<Session> sessions;         // in session order
    std::map<std::string, Funnel> funnel;  // by mode name
    std::map<std::string, int> rewarded;   // by placement
    std::map<NetworkFormat, AdLine> firebaseAds;
    std::map<NetworkFormat, AdLine> solarAds;  // (mediation / network, ad type)
    std::map<std::string, int> eventCounts;
    std::size_t totalEvents = 0;

    static AnalyticsHtmlReport From(const std::vector<platform::sdk::firebase::StoredEvent>& events,
                                    const std::vector<platform::sdk::solar::RecordedImpression>& impressions);
    // The page; source names where the data came from.
    std::string Html(std::string_view source) const;

    // Reads the analytics file and the SolarEngine records beside it and writes the page to out. false with
    // a reason in error when the page could not be written.
    static bool Write(const std::filesystem::path& analyticsFile, const std::filesystem::path& out,
                      std::string& error);

    static std::string Escape(std::string_view text);
};

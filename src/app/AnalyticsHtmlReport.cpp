/*
 * Condenses logged analytics events and recorded ad impressions into counters and renders them as
 * one HTML page with inline SVG charts. From makes a single pass over the events, filling
 * per-session, per-mode and per-ad totals; Html only reads those totals; Write runs both and puts
 * the page on disk. The chart helpers take plain text and escape it as they build the markup, so
 * callers must not escape it beforehand.
 */
#include "app/AnalyticsHtmlReport.h"

// Sections: reading the events, SVG charts, the page, writing it.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <tuple>

#include "1.ZentrikPlugin/Scripts/Others/AdEnums.h"
#include "platform/sdk/solar/SolarEngine.h"

namespace fb = platform::sdk::firebase;

// --- reading the events

namespace {

// Splits "Ice_Mode_Level_12_Failed" into "Ice", "12" and "Failed". The limit of six digits keeps
// std::stoi within int; a longer number does not match and the event is merely counted by name.
// The static keeps the costly regex construction to one time.
const std::regex& LevelEvent() {
    static const std::regex re("^(.+)_Mode_Level_([0-9]{1,6})_(Started|Completed|Failed)$");
    return re;
}

// Every loss logs "<mode>_Level_Fail" with its level; a declined time-up also logs "..._Failed" first.
const std::regex& LevelFailEvent() {
    // The text before "_Level_Fail" must equal the mode LevelEvent yields, or the same loss counts
    // twice: "Ice_Level_Fail" and "Ice_Mode_Level_3_Failed" both give "Ice".
    static const std::regex re("^(.+)_Level_Fail$");
    return re;
}

const std::regex& LevelKey() {
    static const std::regex re("^Level_([0-9]{1,6})$");
    return re;
}

std::string TextOf(const fb::StoredEvent& e, std::string_view name) {
    // A missing parameter and an empty text look alike to callers; OrUnknown handles both.
    const auto* p = e.Find(name);
    if (!p) return {};
    return p->kind == fb::StoredParameter::Kind::Text ? p->text : p->ValueText();
}

double NumberOf(const fb::StoredEvent& e, std::string_view name) {
    const auto* p = e.Find(name);
    if (!p) return 0;
    switch (p->kind) {
        case fb::StoredParameter::Kind::Real:
            // A single NaN or infinity would spoil every sum it is added to, so it counts as 0.
            // Text is not parsed and counts as 0 too.
            return std::isfinite(p->real) ? p->real : 0;
        case fb::StoredParameter::Kind::Integer:
            return static_cast<double>(p->integer);
        case fb::StoredParameter::Kind::Text:
            return 0;
    }
    return 0;
}

std::string OrUnknown(std::string text) {
    // Gives missing values a visible row of their own in the tables.
    return text.empty() ? std::string("(unknown)") : text;
}

}  // namespace

AnalyticsHtmlReport AnalyticsHtmlReport::From(
    const std::vector<fb::StoredEvent>& events,
    const std::vector<platform::sdk::solar::RecordedImpression>& impressions) {
    AnalyticsHtmlReport r;
    r.totalEvents = events.size();
    // Ordered by session id, which later fixes the order of the table rows and of the chart's x
    // axis.
    std::map<std::int64_t, Session> sessions;
    std::map<std::int64_t, std::pair<double, double>> spans;
    // (session, mode, level) attempts whose loss was counted, until that level starts again.
    std::set<std::tuple<std::int64_t, std::string, int>> failedAttempts;
    for (const auto& e : events) {
        // Counted before any matching, so events no branch below knows still appear in the list of
        // all events.
        ++r.eventCounts[e.name];
        Session& s = sessions[e.session];
        s.id = e.session;
        ++s.events;
        // The first event of a session sets both ends and later ones widen them, so the log need
        // not be in time order: times 12.5, 40 and 31 give a length of 27.5. A session with one
        // event has length 0.
        auto [it, fresh] = spans.try_emplace(e.session, e.engineTime, e.engineTime);
        if (!fresh) {
            it->second.first = std::min(it->second.first, e.engineTime);
            it->second.second = std::max(it->second.second, e.engineTime);
        }
        std::smatch m, key;
        // Held in a named string because the match results in key point into it and are read
        // further down.
        const std::string failKey = TextOf(e, "Level_Fail_Key");
        if (std::regex_match(e.name, m, LevelEvent())) {
            const std::string mode = m[1].str();
            const int level = std::stoi(m[2].str());
            const std::string what = m[3].str();
            Funnel& f = r.funnel[mode];
            Funnel& l = f.byLevel[level];
            const auto attempt = std::make_tuple(e.session, mode, level);
            if (what == "Started") {
                ++f.started, ++l.started, ++s.levelsStarted;
                // A new start opens a new attempt that may fail again. Started, Failed, Level_Fail
                // counts one loss; a further Started and Level_Fail makes it two.
                failedAttempts.erase(attempt);
            } else if (what == "Completed") {
                ++f.completed, ++l.completed, ++s.levelsCompleted;
            } else if (failedAttempts.insert(attempt).second) {
                // Reached for "Failed" only, the one other word the pattern admits, and only if
                // this attempt's loss was not counted yet.
                ++f.failed, ++l.failed, ++s.levelsFailed;
            }
        } else if (std::regex_match(e.name, m, LevelFailEvent()) &&
                   std::regex_match(failKey, key, LevelKey())) {
            // The same loss as a "..._Failed" of that attempt, if there was one: counted once.
            const std::string mode = m[1].str();
            // This event's name holds no level; it comes from the parameter, where "Level_12"
            // gives 12.
            const int level = std::stoi(key[1].str());
            if (failedAttempts.insert(std::make_tuple(e.session, mode, level)).second) {
                // Creates the mode if no start was logged for it, so a funnel can hold failures
                // with zero starts; Percent then prints "-".
                Funnel& f = r.funnel[mode];
                ++f.failed, ++f.byLevel[level].failed, ++s.levelsFailed;
            }
        } else if (e.name == "Rewarded_Video_Watched_" || e.name == "Rewarded_Video_Watched") {
            // Both spellings of the event name feed one tally per placement, while eventCounts
            // keeps them apart.
            ++r.rewarded[OrUnknown(TextOf(e, "Rewarded_Video_Watched_Key"))];
            ++s.rewardedVideos;
        } else if (e.name == "ad_impression") {
            AdLine& line =
                r.firebaseAds[{OrUnknown(TextOf(e, "ad_source")), OrUnknown(TextOf(e, "ad_format"))}];
            // The same value goes to the network's row and to the session, so the session table
            // and the Firebase tables add up to the same revenue.
            const double value = NumberOf(e, "value");
            ++line.impressions;
            line.revenue += value;
            // Overwritten by each impression: the row shows the currency of its last one.
            line.currency = OrUnknown(TextOf(e, "currency"));
            ++s.adImpressions;
            s.adRevenue += value;
        }
    }
    for (auto& [id, s] : sessions) {
        // Both maps are filled in the same loop, so each session has its span.
        s.length = spans[id].second - spans[id].first;
        r.sessions.push_back(s);
    }
    // These records carry no session here. They stay in solarAds and out of the session totals.
    for (const auto& imp : impressions) {
        const auto& a = imp.attributes;
        const std::string network = OrUnknown(a.mediation_platform) + " / " + OrUnknown(a.ad_platform);
        std::string format(ToString(static_cast<AdType>(a.ad_type)));
        // An ad type for which ToString returns an empty name is shown by its number, as in "type
        // 42".
        if (format.empty()) format = "type " + std::to_string(a.ad_type);
        AdLine& line = r.solarAds[{network, format}];
        // Counted even if the price is not finite. An eCPM of 2.5 adds 0.0025 to the revenue; a
        // NaN adds nothing, but the impression still shows.
        ++line.impressions;
        // eCPM is the price of a thousand impressions: one impression earns a thousandth of it.
        if (std::isfinite(a.ecpm)) line.revenue += a.ecpm / 1000.0;
        line.currency = OrUnknown(a.currency_type);
    }
    return r;
}

// Works character by character on the input, so an ampersand it has written itself is not escaped
// again within one call; a second call would turn "&lt;" into "&amp;lt;". Quotes are covered
// because the result also goes into attributes such as aria-label. UTF-8 sequences pass through
// unchanged, since their bytes never equal these ASCII characters.
std::string AnalyticsHtmlReport::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// --- SVG charts

namespace {

// The charts pick colours by index, with 0 to 2 standing for started, completed and failed in the
// funnel, so reordering changes their look.
constexpr const char* kColours[] = {"#4e79a7", "#59a14f", "#e15759", "#f28e2b",
                                    "#76b7b2", "#edc948", "#b07aa1"};

// value sets the length of the bar and text is what the reader sees, which lets revenue be printed
// with its currency. Both strings are unescaped.
struct Bar {
    std::string label;
    double value = 0;
    std::string text;  // shown at the bar's end
};

// Horizontal bars, one per row, scaled to the largest value.
std::string BarChart(const std::vector<Bar>& bars, const char* colour) {
    if (bars.empty()) return "<p class=\"empty\">No data.</p>";
    // Labels end at x 322, bars run from 330 to at most 750, and another 120 is left for the text
    // after the longest bar. Three bars make a height of 88.
    const int rowHeight = 26, labelWidth = 330, barWidth = 420;
    const int height = rowHeight * static_cast<int>(bars.size()) + 10;
    double top = 0;
    for (const auto& b : bars) top = std::max(top, b.value);
    std::string svg =
        fmt::format("<svg class=\"chart\" width=\"{}\" height=\"{}\" viewBox=\"0 0 {} {}\" role=\"img\">",
                    labelWidth + barWidth + 120, height, labelWidth + barWidth + 120, height);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int y = 5 + rowHeight * static_cast<int>(i);
        // With a largest value of 120, a bar of 30 is 105 wide. If all values are 0 the test
        // avoids dividing by zero and the bars have no width.
        const double w = top > 0 ? barWidth * bars[i].value / top : 0;
        svg += fmt::format(
            "<text x=\"{}\" y=\"{}\" text-anchor=\"end\">{}</text><rect x=\"{}\" y=\"{}\" width=\"{:.1f}\" "
            "height=\"{}\" fill=\"{}\"/><text x=\"{:.1f}\" y=\"{}\">{}</text>",
            labelWidth - 8, y + 16, AnalyticsHtmlReport::Escape(bars[i].label), labelWidth, y + 3, w,
            rowHeight - 8, colour, labelWidth + w + 6, y + 16, AnalyticsHtmlReport::Escape(bars[i].text));
    }
    return svg + "</svg>";
}

// values[i] belongs to the i-th x label.
struct Series {
    std::string name;
    std::vector<double> values;
};

// Lines over the sessions (x: session in order), each series scaled to the largest value of all.
std::string LineChart(const std::vector<std::string>& xLabels, const std::vector<Series>& series) {
    if (xLabels.empty()) return "<p class=\"empty\">No data.</p>";
    // The margins leave a plot area from x 50 to 740 and from y 20 to 200.
    const int width = 760, height = 240, left = 50, right = 20, top = 20, bottom = 40;
    double maxValue = 0;
    for (const auto& s : series)
        for (double v : s.values) maxValue = std::max(maxValue, v);
    // With nothing but zeros the scale becomes 1, so the division in y() works and the lines lie
    // on the axis.
    if (maxValue <= 0) maxValue = 1;
    const std::size_t n = xLabels.size();
    // Three sessions land at 50, 395 and 740. A single one is centred at 395, because n - 1 would
    // be a zero divisor.
    auto x = [&](std::size_t i) {
        return n == 1 ? left + (width - left - right) / 2.0
                      : left + (width - left - right) * static_cast<double>(i) / static_cast<double>(n - 1);
    };
    // SVG's y grows downwards, hence the 1.0 minus: the largest value lands at 20, half of it at
    // 110 and zero at 200.
    auto y = [&](double v) { return top + (height - top - bottom) * (1.0 - v / maxValue); };
    std::string svg = fmt::format(
        "<svg class=\"chart\" width=\"{}\" height=\"{}\" viewBox=\"0 0 {} {}\" role=\"img\">", width,
        height + 20 * static_cast<int>(series.size()), width, height + 20 * static_cast<int>(series.size()));
    svg += fmt::format("<line x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\" stroke=\"#888\"/>", left,
                       height - bottom, width - right, height - bottom);
    svg += fmt::format("<line x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\" stroke=\"#888\"/>", left, top, left,
                       height - bottom);
    svg +=
        fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"end\">{:g}</text>", left - 6, top + 4, maxValue);
    svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"end\">0</text>", left - 6, height - bottom + 4);
    // Thins out the labels of long logs: 30 sessions label every second one, giving 15. Below 24
    // sessions each has its label, and larger counts never exceed 23.
    const std::size_t step = std::max<std::size_t>(1, n / 12);
    for (std::size_t i = 0; i < n; i += step)
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\">{}</text>", x(i),
                           height - bottom + 18, AnalyticsHtmlReport::Escape(xLabels[i]));
    for (std::size_t k = 0; k < series.size(); ++k) {
        const char* colour = kColours[k % std::size(kColours)];
        std::string points;
        // Bounded by both lengths, so a series that is shorter or longer than the labels is drawn
        // as far as they overlap.
        for (std::size_t i = 0; i < series[k].values.size() && i < n; ++i)
            points += fmt::format("{:.1f},{:.1f} ", x(i), y(series[k].values[i]));
        svg += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>", colour,
                           points);
        // A polyline with a single point draws no line, so these dots are what makes a lone
        // session visible.
        for (std::size_t i = 0; i < series[k].values.size() && i < n; ++i)
            svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\" fill=\"{}\"/>", x(i),
                               y(series[k].values[i]), colour);
        // Legend rows sit below the plot, in the extra 20 per series added to the height above:
        // for four series they fall at 254 to 314 in a height of 320.
        const int ly = height + 14 + 20 * static_cast<int>(k);
        svg += fmt::format(
            "<rect x=\"{}\" y=\"{}\" width=\"12\" height=\"12\" fill=\"{}\"/><text x=\"{}\" "
            "y=\"{}\">{}</text>",
            left, ly - 10, colour, left + 18, ly, AnalyticsHtmlReport::Escape(series[k].name));
    }
    return svg + "</svg>";
}

// One mode's funnel: started, then completed and failed side by side below it.
std::string FunnelChart(const std::string& mode, const AnalyticsHtmlReport::Funnel& f) {
    const int width = 560, rowHeight = 30;
    // The floor of 1 avoids dividing by zero for a mode that has outcomes but no logged start.
    const double top = std::max(1, f.started);
    // Widths are shares of the starts, which fill 400. With 20 started, 12 completed and 5 failed
    // the bars are 400, 240 and 100; the 60 left over stand for starts without a logged outcome.
    auto w = [&](int v) { return 400.0 * v / top; };
    std::string svg = fmt::format(
        "<svg class=\"chart\" width=\"{}\" height=\"{}\" viewBox=\"0 0 {} {}\" role=\"img\" "
        "aria-label=\"{}\">",
        width, rowHeight * 2 + 10, width, rowHeight * 2 + 10, AnalyticsHtmlReport::Escape(mode));
    svg += fmt::format(
        "<text x=\"100\" y=\"22\" text-anchor=\"end\">started</text><rect x=\"110\" y=\"6\" "
        "width=\"{:.1f}\" height=\"20\" fill=\"{}\"/><text x=\"{:.1f}\" y=\"22\">{}</text>",
        w(f.started), kColours[0], 116 + w(f.started), f.started);
    svg += fmt::format(
        "<text x=\"100\" y=\"52\" text-anchor=\"end\">outcome</text><rect x=\"110\" y=\"36\" "
        "width=\"{:.1f}\" height=\"20\" fill=\"{}\"/><rect x=\"{:.1f}\" y=\"36\" width=\"{:.1f}\" "
        "height=\"20\" fill=\"{}\"/><text x=\"{:.1f}\" y=\"52\">{} completed, {} failed</text>",
        w(f.completed), kColours[1], 110 + w(f.completed), w(f.failed), kColours[2],
        116 + w(f.completed) + w(f.failed), f.completed, f.failed);
    return svg + "</svg>";
}

std::string Percent(int part, int whole) {
    // The 100.0 forces floating-point division: 7 of 9 gives "78%", where integers would give 0
    // for 7 / 9.
    return whole > 0 ? fmt::format("{:.0f}%", 100.0 * part / whole) : std::string("-");
}

std::string AdTable(const std::map<AnalyticsHtmlReport::NetworkFormat, AnalyticsHtmlReport::AdLine>& lines,
                    const char* networkHeading) {
    if (lines.empty()) return "<p class=\"empty\">No impressions recorded.</p>";
    // networkHeading goes in as it is, so pass fixed text; names from the data are escaped in the
    // rows.
    std::string out = fmt::format(
        "<table><tr><th>{}</th><th>Format</th><th>Impressions</th><th>Revenue</th></tr>", networkHeading);
    // Six decimals, because a single impression often earns far less than a cent.
    for (const auto& [key, line] : lines)
        out += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{:.6f} {}</td></tr>",
                           AnalyticsHtmlReport::Escape(key.first), AnalyticsHtmlReport::Escape(key.second),
                           line.impressions, line.revenue, AnalyticsHtmlReport::Escape(line.currency));
    return out + "</table>";
}

std::vector<Bar> AdBars(
    const std::map<AnalyticsHtmlReport::NetworkFormat, AnalyticsHtmlReport::AdLine>& lines, bool revenue) {
    // One pass serves both ad charts: revenue selects the amount or the impression count as the
    // bar's length. Labels stay plain, since BarChart escapes them.
    std::vector<Bar> bars;
    for (const auto& [key, line] : lines)
        bars.push_back({key.first + " · " + key.second, revenue ? line.revenue : line.impressions,
                        revenue ? fmt::format("{:.6f} {}", line.revenue, line.currency)
                                : std::to_string(line.impressions)});
    return bars;
}

// The class names here are the ones the page and the chart helpers write; change them together.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:2em;color:#222;background:#fafafa}"
    "h1{margin-bottom:0}h2{margin-top:1.6em;border-bottom:1px solid #ccc}"
    ".summary span{display:inline-block;margin-right:2em;font-size:1.1em}"
    "table{border-collapse:collapse;margin:.5em 0}td,th{border:1px solid #ccc;padding:3px "
    "8px;text-align:right}"
    "td:first-child,th:first-child{text-align:left}.chart text{font-size:12px;fill:#222}.empty{color:#888}"
    ".mode{display:inline-block;vertical-align:top;margin-right:2em}";

}  // namespace

// --- the page

std::string AnalyticsHtmlReport::Html(std::string_view source) const {
    // Summed from the sessions, so the ad figures in the summary cover the Firebase events and not
    // the SolarEngine records.
    int started = 0, completed = 0, failed = 0, videos = 0, impressions = 0;
    double revenue = 0;
    for (const auto& s : sessions) {
        started += s.levelsStarted, completed += s.levelsCompleted, failed += s.levelsFailed;
        videos += s.rewardedVideos, impressions += s.adImpressions, revenue += s.adRevenue;
    }
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<title>Wobblecrest analytics</title><style>";
    // Appended directly: fmt::format would read the braces of the CSS as replacement fields.
    html += kStyle;
    html += "</style></head><body>\n<h1>Wobblecrest analytics</h1>\n";
    html += fmt::format("<p>From {}.</p>\n", Escape(source));
    html += fmt::format(
        "<p class=\"summary\"><span>{} events</span><span>{} sessions</span><span>{} levels started</span>"
        "<span>{} rewarded videos</span><span>{} ad impressions, {:.6f} USD</span></p>\n",
        totalEvents, sessions.size(), started, videos, impressions, revenue);

    html += "<h2 id=\"sessions\">Sessions</h2>\n";
    std::vector<std::string> labels;
    Series events{"events", {}}, levels{"levels started", {}}, rewardedSeries{"rewarded videos", {}},
        ads{"ad impressions", {}};
    // Pushes one label and one value per series each time round, which keeps their indices aligned
    // for LineChart.
    for (const auto& s : sessions) {
        labels.push_back("s" + std::to_string(s.id));
        events.values.push_back(s.events);
        levels.values.push_back(s.levelsStarted);
        rewardedSeries.values.push_back(s.rewardedVideos);
        ads.values.push_back(s.adImpressions);
    }
    // All four series share one scale, so a session with 200 events and 5 levels draws the levels
    // close to the axis.
    html += LineChart(labels, {events, levels, rewardedSeries, ads});
    html +=
        "\n<table><tr><th>Session</th><th>Events</th><th>Length (s)</th><th>Levels started</th>"
        "<th>Completed</th><th>Failed</th><th>Rewarded videos</th><th>Ad impressions</th><th>Revenue "
        "(USD)</th>"
        "</tr>";
    for (const auto& s : sessions)
        html += fmt::format(
            "<tr><td>{}</td><td>{}</td><td>{:.1f}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td>"
            "<td>{}</td><td>{:.6f}</td></tr>",
            s.id, s.events, s.length, s.levelsStarted, s.levelsCompleted, s.levelsFailed, s.rewardedVideos,
            s.adImpressions, s.adRevenue);
    html += "</table>\n";

    html += "<h2 id=\"funnel\">Level funnel per mode</h2>\n";
    if (funnel.empty()) html += "<p class=\"empty\">No level was started.</p>\n";
    for (const auto& [mode, f] : funnel) {
        html += fmt::format("<div class=\"mode\"><h3>{}</h3>", Escape(mode));
        html += FunnelChart(mode, f);
        html += fmt::format("<p>{} started, {} completed ({}), {} failed ({})</p>", f.started, f.completed,
                            Percent(f.completed, f.started), f.failed, Percent(f.failed, f.started));
        html += "<table><tr><th>Level</th><th>Started</th><th>Completed</th><th>Failed</th></tr>";
        for (const auto& [level, l] : f.byLevel)
            html += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>", level, l.started,
                                l.completed, l.failed);
        html += "</table></div>\n";
    }

    html += "<h2 id=\"rewarded\">Rewarded videos by placement</h2>\n";
    // Copied into a vector to be sorted by count, largest first; the stable sort leaves equal
    // counts in the order they were added.
    std::vector<Bar> placementBars;
    for (const auto& [placement, n] : rewarded)
        placementBars.push_back({placement, double(n), std::to_string(n)});
    std::stable_sort(placementBars.begin(), placementBars.end(),
                     [](const Bar& a, const Bar& b) { return a.value > b.value; });
    html += BarChart(placementBars, kColours[3]);

    html += "\n<h2 id=\"ads\">Ad impressions and revenue by network and format</h2>\n";
    html += "<h3>Firebase (\"ad_impression\")</h3>\n";
    // Counts and revenue get separate charts, as each chart scales to its own largest value.
    html += BarChart(AdBars(firebaseAds, false), kColours[0]);
    html += BarChart(AdBars(firebaseAds, true), kColours[1]);
    html += AdTable(firebaseAds, "Network");
    html += "\n<h3>SolarEngine impression records</h3>\n";
    html += BarChart(AdBars(solarAds, false), kColours[4]);
    html += BarChart(AdBars(solarAds, true), kColours[5]);
    html += AdTable(solarAds, "Mediation / network");

    html += "\n<h2 id=\"events\">All events</h2>\n<table><tr><th>Event</th><th>Count</th></tr>";
    for (const auto& [name, n] : eventCounts)
        html += fmt::format("<tr><td>{}</td><td>{}</td></tr>", Escape(name), n);
    html += "</table>\n</body></html>\n";
    return html;
}

// --- writing it

bool AnalyticsHtmlReport::Write(const std::filesystem::path& analyticsFile, const std::filesystem::path& out,
                                std::string& error) {
    // The impressions come from SolarEngine's own record, not from the analytics file, so the two
    // ad sections have different sources.
    const auto report =
        From(fb::AnalyticsLog::Read(analyticsFile), platform::sdk::solar::SolarEngine::RecordedImpressions());
    const std::string html = report.Html(analyticsFile.string());
    // Written beside the target and moved over it, so a failed write never leaves half a page.
    const std::filesystem::path partial = out.string() + ".partial";
    {
        // The enclosing block closes the stream before the rename, which Windows can refuse for an
        // open file. Binary mode keeps the line ends as written.
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = "cannot create " + partial.string();
            return false;
        }
        file << html;
        // Flushing here brings out errors such as a full disk while they can still be returned;
        // the destructor would swallow them.
        if (!file.flush()) {
            error = "cannot write " + partial.string();
            return false;
        }
    }
    std::error_code ec;
    // The temporary name only adds a suffix, so both paths lie in one directory and the rename
    // replaces an existing page in one step. The error_code form reports failure without throwing.
    std::filesystem::rename(partial, out, ec);
    if (ec) {
        // Reusing ec discards the outcome of the clean-up; the message names the target, and error
        // is set only when the result is false.
        std::filesystem::remove(partial, ec);
        error = "cannot write " + out.string();
        return false;
    }
    return true;
}

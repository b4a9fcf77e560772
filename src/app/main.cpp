// wobblecrest: the game's executable.
#include <CLI/CLI.hpp>

#include <cstdlib>

#include "app/GameApp.h"

// Parses the command line into GameAppOptions, then hands control to one GameApp call whose result
// becomes the exit code.
int main(int argc, char** argv) {
    CLI::App cli{"Wobblecrest: sneak, hide as a household prop, deliver the goods."};
    cli.set_version_flag("--version", std::string("wobblecrest ") + WC_VERSION);
    GameAppOptions options;
    options.argv0 = argc > 0 ? argv[0] : "";
    double seconds = 0;
    cli.add_flag("--headless", options.headless, "Run without a window (also when no display is available)");
    cli.add_flag("--autoplay", options.autoplay,
                 "Let the computer play (headless runs until --seconds, or --levels are played)");
    cli.add_option("--levels", options.autoplayLevels, "With --autoplay headless: levels to play, then exit")
        ->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", options.dataDir, "Folder for saved progress and service data");
    auto* secondsOption =
        cli.add_option("--seconds", seconds, "Run this many seconds of game time, then exit")
            ->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed, "Seed of the random generator");
    std::size_t listAnalytics = 0;
    bool summariseAnalytics = false;
    // The number is optional, and 0 is a meaningful request for all events, so the code further
    // down tests the option pointer for presence, not the count.
    auto* listOption = cli.add_option("--list-analytics", listAnalytics,
                                      "Print the stored analytics events (the last N; 0 all)")
                           ->expected(0, 1);
    cli.add_flag("--analytics-summary", summariseAnalytics, "Print counts of the stored analytics events");
    cli.add_option("--screenshot", options.screenshot,
                   "Write a PNG of the window at --screenshot-at, then exit");
    cli.add_option("--screenshot-at", options.screenshotAt,
                   "Seconds of game time before the screenshot (default 1)")
        ->check(CLI::NonNegativeNumber);
    std::string reportFile;
    auto* reportOption = cli.add_option("--analytics-report", reportFile,
                                        "Write the stored analytics as a self-contained HTML page to FILE");
    cli.add_option("--scene", options.startScene,
                   "Start at this scene once the boot scene's services are up");
    bool checkLevels = false;
    cli.add_flag("--check-levels", checkLevels,
                 "Prove every level file winnable, print each problem, and exit");
    // This macro returns from main on a parse error and also for --help and --version, so no
    // GameApp is built in those cases.
    CLI11_PARSE(cli, argc, argv);
    // Copied only when the option was given; otherwise options.seconds keeps the default from
    // GameAppOptions.
    if (*secondsOption) options.seconds = seconds;
    // Either variable is enough to keep the window; headless is forced only when both are unset.
    if (!options.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        options.headless = true;
    // The options are moved from here, so every change to them has to come before this line.
    GameApp app(std::move(options));
    // The order sets which request wins when several are given, and the game runs only if none is.
    // For example, --list-analytics together with --analytics-summary prints just the listing.
    if (checkLevels) return app.CheckLevels();
    if (*listOption) return app.PrintAnalytics(AnalyticsReport::Listing, listAnalytics);
    if (summariseAnalytics) return app.PrintAnalytics(AnalyticsReport::Summary, 0);
    if (*reportOption) return app.WriteAnalyticsReport(reportFile);
    return app.Run();
}

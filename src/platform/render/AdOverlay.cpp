/*
 * Draws the sandbox's ads with UI quads and labels and turns taps into sandbox calls. It keeps no
 * state: Draw, Covering and Tap each ask the current sandbox afresh. Draw paints the visible
 * placements first and a full-screen ad over them, while Tap deals with the full-screen ad alone.
 * Rects start at the bottom left with y going up, and CloseButtonRect serves both drawing and hit
 * testing, so the two can't drift apart.
 */
#include "platform/render/AdOverlay.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "platform/render/UiRenderer.h"
#include "platform/sdk/Sandbox.h"

namespace platform {

namespace {

// Scale of a layout designed for 720 pixels of height: 1080 gives 1.5, and anything lower than 720
// stays at 1.
float Unit(int height) {
    return std::max(1.0f, static_cast<float>(height) / 720.0f);
}

}  // namespace

bool AdOverlay::Covering() {
    return sdk::Sandbox::Current().IsShowingAd();
}

// Top right corner, 24 units in from both edges: on 1280x720 a 64 pixel square at (1192, 632).
Rect AdOverlay::CloseButtonRect(int width, int height) {
    const float u = Unit(height);
    const float side = 64 * u;
    return {width - side - 24 * u, height - side - 24 * u, side, side};
}

// Example: a 400x800 dp screen in a 1600x800 window has k = min(4, 1) = 1, so a 320x50 banner at
// (40, 750) keeps its size. Its centre, 0.5 across and 0.96875 down, lands 800 from the left and
// 775 from the top, which gives {640, 0, 320, 50}.
Rect AdOverlay::PlacementRect(int xDp, int yDp, int widthDp, int heightDp, int width, int height) {
    const auto& s = sdk::Sandbox::Current().Settings();
    const float sw = static_cast<float>(std::max(s.screenWidthDp, 1)),
                sh = static_cast<float>(std::max(s.screenHeightDp, 1));
    // Sizes scale as on a phone of the window's height; positions keep their place on the screen
    // (a bottom-centre banner stays at the bottom centre of a wide window).
    const float k = std::min(width / sw, height / sh);
    const float w = widthDp * k, h = heightDp * k;
    const float cx = (xDp + widthDp * 0.5f) / sw, cyFromTop = (yDp + heightDp * 0.5f) / sh;
    float x = cx * width - w * 0.5f;
    float yTop = cyFromTop * height - h * 0.5f;
    // std::clamp needs its upper bound not below the lower one, hence the inner max; a placement
    // larger than the window starts at the left or top edge.
    x = std::clamp(x, 0.0f, std::max(0.0f, width - w));
    yTop = std::clamp(yTop, 0.0f, std::max(0.0f, height - h));
    return {x, height - yTop - h, w, h};
}

bool AdOverlay::Tap(Vector2 p, int width, int height) {
    auto& sandbox = sdk::Sandbox::Current();
    if (!sandbox.IsShowingAd()) return false;
    const auto shown = sandbox.ShownAd();
    Rect close = CloseButtonRect(width, height);
    // A generous target around the button.
    const float pad = close.width * 0.25f;
    // A 64 pixel button gets 16 more on each side, so the target is 96 wide.
    close = {close.x - pad, close.y - pad, close.width + 2 * pad, close.height + 2 * pad};
    // Tested before the click, so a tap on the countdown circle is taken without closing the ad or
    // counting as a click.
    if (close.Contains(p)) {
        if (shown && shown->closable) sandbox.Close();
        return true;
    }
    sandbox.ClickShownAd();
    return true;
}

void AdOverlay::Draw(UiRenderer& ui, int width, int height) {
    auto& sandbox = sdk::Sandbox::Current();
    const float u = Unit(height);
    for (const auto& p : sandbox.Placements()) {
        if (!p.visible) continue;
        const Rect r = PlacementRect(p.xDp, p.yDp, p.widthDp, p.heightDp, width, height);
        const bool mrec = p.kind == sdk::AdKind::MRec;
        ui.Quad(r, "white", p.loaded ? Color{0.98f, 0.97f, 0.9f, 1} : Color{0.85f, 0.85f, 0.85f, 1}, false);
        ui.Quad({r.x, r.y, r.width, 2 * u}, "white", Color{0.3f, 0.3f, 0.3f, 1}, false);
        ui.Quad({r.x, r.y + r.height - 2 * u, r.width, 2 * u}, "white", Color{0.3f, 0.3f, 0.3f, 1}, false);
        ui.Quad({r.x + 4 * u, r.y + r.height - 18 * u, 26 * u, 14 * u}, "white", Color{0.95f, 0.7f, 0.1f, 1},
                false);
        ui.Label({r.x + 4 * u, r.y + r.height - 18 * u, 26 * u, 14 * u}, "Ad", 10 * u, Color::black,
                 TextAnchor::MiddleCenter, true);
        const std::string title =
            fmt::format("{} {}", sdk::AdNetworkName(p.network), mrec ? "MREC" : "Banner");
        const float size = std::min(16 * u, r.height * 0.3f);
        ui.Label({r.x + 34 * u, r.y, r.width - 40 * u, r.height},
                 p.loaded ? title + "\n" + p.adUnitId : title + " (loading)", size,
                 Color{0.15f, 0.15f, 0.2f, 1}, TextAnchor::MiddleLeft);
    }

    const auto shown = sandbox.ShownAd();
    if (!shown) return;
    const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    const bool rewarded = shown->kind == sdk::AdKind::Rewarded;
    const Color top = rewarded ? Color{0.18f, 0.1f, 0.35f, 1} : Color{0.08f, 0.2f, 0.32f, 1};
    // Opaque, so the placements painted before it don't show through.
    ui.Quad(screen, "white", top, false);
    // A mock advert in the middle.
    const float cw = std::min(width * 0.6f, 720 * u), ch = std::min(height * 0.5f, 300 * u);
    const Rect card{(width - cw) * 0.5f, (height - ch) * 0.5f, cw, ch};
    ui.Quad(card, "panel", Color{0.97f, 0.97f, 1.0f, 1});
    ui.Label({card.x, card.y + ch * 0.55f, cw, ch * 0.4f}, std::string(sdk::AdKindName(shown->kind)) + " ad",
             44 * u, Color{0.2f, 0.2f, 0.3f, 1}, TextAnchor::MiddleCenter, true);
    ui.Label(
        {card.x, card.y + ch * 0.2f, cw, ch * 0.35f},
        fmt::format("{}\n<color=#667788>{}</color>", sdk::AdNetworkName(shown->network), shown->adUnitId),
        24 * u, Color{0.25f, 0.25f, 0.35f, 1}, TextAnchor::MiddleCenter);
    const Rect close = CloseButtonRect(width, height);
    if (shown->closable) {
        ui.Quad(close, "close", Color::white, false);
        if (rewarded)
            ui.Label({0, 30 * u, static_cast<float>(width), 40 * u},
                     shown->rewardPending ? "Reward earned - close to collect" : "Reward earned", 26 * u,
                     Color{1, 0.9f, 0.4f, 1}, TextAnchor::MiddleCenter, true);
    } else {
        // Rounded up: 0.2 s left still reads 1.
        const int seconds = static_cast<int>(std::ceil(shown->remaining));
        ui.Quad(close, "circle", Color{0, 0, 0, 0.55f}, false);
        ui.Label(close, std::to_string(seconds), 30 * u, Color::white, TextAnchor::MiddleCenter, true);
        // The countdown bar along the bottom.
        const float done =
            shown->duration > 0 ? static_cast<float>(1.0 - shown->remaining / shown->duration) : 1.0f;
        // With 7.5 of 30 s left, done is 0.75 and the bar fills three quarters of the width.
        ui.Quad({0, 0, width * std::clamp(done, 0.0f, 1.0f), 8 * u}, "white", Color{1, 0.8f, 0.2f, 1}, false);
        ui.Label(
            {0, 30 * u, static_cast<float>(width), 40 * u},
            rewarded ? fmt::format("Reward in {} s", seconds) : fmt::format("Ad closes in {} s", seconds),
            26 * u, Color{1, 1, 1, 0.85f}, TextAnchor::MiddleCenter);
    }
}

}  // namespace platform

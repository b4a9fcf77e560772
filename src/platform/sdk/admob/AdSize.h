#pragma once
// Banner sizes of the simulated Google Mobile Ads SDK.

namespace platform::sdk::admob {

// Size in density-independent pixels.
class AdSize {
  public:
    static constexpr int FullWidth = -1;
    AdSize(int width, int height) : width_(width), height_(height) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsAdaptive() const { return adaptive_; }

    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    static AdSize IABBanner() { return {468, 60}; }
    static AdSize Leaderboard() { return {728, 90}; }
    // Anchored adaptive banner: width FullWidth means the whole (simulated) screen width; the height follows
    // the width the way the service picks it (about a sixth of the width, 50 to 90).
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);

    friend bool operator==(const AdSize&, const AdSize&) = default;

  private:
    int width_;
    int height_;
    bool adaptive_ = false;
};

}  // namespace platform::sdk::admob

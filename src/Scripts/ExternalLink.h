#pragma once
// Opens a link in the system browser on purpose. The ad manager is told first, so the return to the game
// that follows is not taken for a normal comeback that offers an app-open ad.
#include <string>

class ExternalLink {
  public:
    // Whether the browser was started; a refused link (not http/https) leaves the ad manager's flag as it
    // was.
    static bool Open(const std::string& url);
};

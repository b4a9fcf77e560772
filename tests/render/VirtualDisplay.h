#pragma once
// A private X server (Xvfb) for the window tests: started once per test program on a free display
// number, with Mesa's software GL; the tests skip, saying why, only when Xvfb is not installed.
#include <string>

class VirtualDisplay {
  public:
    // The display, started on first use; empty when Xvfb is missing or would not start (reason()).
    static const std::string& Get();
    static const std::string& reason();
    static void Stop();
};

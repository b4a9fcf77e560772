#pragma once
// Reachability answer asked before every ad load and at the managers' start-up. It only tells whether a
// network interface is up; no request is sent.
#include "Scripts/Singelton.h"

class InternetChecker : public Singelton<InternetChecker> {
  public:
    bool debug = false;

    bool IsInternetAvailable() const;
};

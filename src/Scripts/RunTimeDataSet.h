#pragma once
// Flags that live for one run of the app and are never saved.
#include "Scripts/Singelton.h"

class RunTimeDataSet : public Singelton<RunTimeDataSet> {
  public:
    // Whether the menu screens show an interstitial at their ad moments; a scene setting, false when bare.
    bool Show_Ads_On_Main_Menu = false;
    // The first gameplay scene of this run has been reached.
    bool Session_to_Game_Play = false;
    // The main menu has been reached in this run.
    bool Session_to_Main_Menu = false;
};

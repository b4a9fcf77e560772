/*
 * Logs the gameplay event behind a flag held in RunTimeDataSet, not in this component, so a later
 * scene's manager skips it.
 */
#include "Scripts/GameManager.h"

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "Scripts/RunTimeDataSet.h"

void GameManager::Start() {
    auto* flags = RunTimeDataSet::Instance();
    if (flags->Session_to_Game_Play) return;
    FirebaseSetup::Instance()->LogEvent("Session_Start_To_Game_Play");
    flags->Session_to_Game_Play = true;
}

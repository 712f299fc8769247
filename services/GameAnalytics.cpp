/*
 * Each method wraps its number in a single-entry parameter list, so level 12 goes out as the text
 * "12".
 */
#include "services/GameAnalytics.h"

#include <string>

#include "platform/services/AnalyticsService.h"
#include "platform/services/Services.h"

void GameAnalytics::gameOver(int currentLevel) {
  Services::analytics().customEvent("gameOver", {{"level", std::to_string(currentLevel)}});
}

void GameAnalytics::userReplay(int playNum) {
  Services::analytics().customEvent("userReplay", {{"playNum", std::to_string(playNum)}});
}

/*
 * Turns a press on a level button into two published topics, the start first and the selection
 * second, and controls the button's highlight and visibility.
 */
#include "menus/LevelItemBehavior.h"

#include <string>

#include "bus/Publisher.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UILabel.h"
#include "play/control/Topics.h"
#include "record/UserLocalData.h"

void LevelItemBehavior::setLevel(int pLevel) {
  level = pLevel;
  if (txtLevel) txtLevel->text = std::to_string(pLevel + 1);  // players count from 1
}

void LevelItemBehavior::init() {
  // Both sides count from 0: with currentLevel 3, items 0 to 3 stay and item 4 is switched off.
  if (UserLocalData::getInstance().currentLevel < level) sceneObject().setActive(false);
}

void LevelItemBehavior::onThisButtonClicked() {
  Relay::Publisher::Publish(Topics::kStartLevel, level, false);
  Relay::Publisher::Publish(Topics::kSelectLevelItem, level);
  if (selection) selection->setActive(true);
}

void LevelItemBehavior::deselect() {
  if (selection) selection->setActive(false);
}

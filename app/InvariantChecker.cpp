/*
 * Walks the GameMonitor's lists on an update and turns the first broken rule into an exception
 * through fail(). Because fail() throws, the rules after it go unchecked in that update. The frame
 * number in the message is this component's own count of updates.
 */
#include "app/InvariantChecker.h"

#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "play/control/GameMonitor.h"
#include "play/field/BallBehavior.h"
#include "play/field/BulletBehavior.h"
#include "play/field/DropItemBehavior.h"
#include "play/field/FieldGeometry.h"
#include "play/field/GameUtils.h"
#include "play/field/ObstacleBehavior.h"
#include "record/SaveFile.h"
#include "record/SaveFileError.h"
#include "record/UserLocalData.h"

InvariantChecker& InvariantChecker::install(Scene& scene) {
  return scene.createObject("InvariantChecker").addComponent<InvariantChecker>();
}

void InvariantChecker::fail(const std::string& rule) const {
  throw std::logic_error(fmt::format("invariant broken at frame {}: {}", m_frames, rule));
}

template <class List>
void InvariantChecker::checkLive(const List& list, const char* name) const {
  for (size_t i = 0; i < list.size(); ++i) {
    const auto* entry = list[i].get();
    // fail() throws, so the dereference below is reached only with a non-null entry.
    if (!entry) fail(fmt::format("{}[{}] is a freed object", name, i));
    if (entry->sceneObject().isDestroyedInHierarchy()) {
      fail(fmt::format("{}[{}] was destroyed but is still listed", name, i));
    }
  }
}

void InvariantChecker::checkSaveFileLoads() const {
  const std::string path = GameUtils::savePath();
  // Having no save file yet breaks no rule.
  if (!std::filesystem::exists(path)) return;
  try {
    (void)SaveFile::load(path);
  } catch (const SaveFileError& e) {
    // Only SaveFileError is given the frame number; other exception types pass through as they
    // are.
    fail(fmt::format("the save file no longer loads: {}", e.what()));
  }
}

void InvariantChecker::update() {
  // Counted before the lookup, so updates without a GameMonitor advance it too; a save check due
  // in one of those, say at 300, waits for 600.
  ++m_frames;
  GameMonitor* gm = GameMonitor::in(scene());
  if (!gm) return;
  if (gm->listBall().size() > FieldGeometry::kMaxBalls) {
    fail(fmt::format("{} balls are live, more than {}", gm->listBall().size(),
                     FieldGeometry::kMaxBalls));
  }
  checkLive(gm->listBall(), "listBall");
  checkLive(gm->listObstacle(), "listObstacle");
  checkLive(gm->listUnbreakableObstacle(), "listUnbreakableObstacle");
  checkLive(gm->listDropItem(), "listDropItem");
  checkLive(gm->listBullet(), "listBullet");
  if (m_frames % kSaveCheckEveryFrames == 0) checkSaveFileLoads();
}

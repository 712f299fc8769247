#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "record/Challenge.h"
#include "record/LevelDefaults.h"
#include "record/LevelHelp.h"
#include "record/StageLook.h"

class LevelImage;

// A content file that cannot be used; the message names the file and the field or
// pixel at fault. Start-up stops on it.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One block kind: template index = position in GameContent::blocks.
struct BlockKind {
  std::string name;
  bool breakable = true;
  bool round = false;  // a circle collider and a round look instead of a box
  Color color;
  int destroyParticleIndex = 0;
};

struct LevelContent {
  std::string image;  // relative to the content folder
  std::shared_ptr<const LevelImage> picture;
  float balSpeed = LevelDefaults::kBalSpeed;
  int baseHP = LevelDefaults::kBaseHP;
  float obstacleDropCooldown = LevelDefaults::kObstacleDropCooldown;
  int pushBackItemChance = LevelDefaults::kPushBackItemChance;
  std::vector<Challenge> challenges;
  // "padScale", "hitPointFactor", "stepIntervalFactor"; no help when absent. A level's pad
  // scale is never below the one before it (stages included), so a pad never narrows from
  // one level to the next while its PadSize stays.
  LevelHelp help;
};

struct StageContent {
  std::string name;
  std::vector<LevelContent> levels;
  StageLook look{};  // "look": background, hueShift; the defaults when absent
};

// The play field's content from game.json: grid geometry, block kinds and the stages
// with their levels. Loading validates everything, images included, so a level that
// loads here builds. Values are plain copies; the scene builder copies them again.
class GameContent {
 public:
  // Reads dir/game.json and every level image it names; throws ContentError.
  [[nodiscard]] static GameContent load(const std::string& dir);
  // Parses a document already read; `file` names it in errors. Images are loaded from dir.
  [[nodiscard]] static GameContent parse(const std::string& text, const std::string& file,
                                         const std::string& dir);
  // The content loaded once from the content folder (ContentFolder::path()).
  [[nodiscard]] static const GameContent& shared();

  [[nodiscard]] int levelCount() const;

  float padding = 0.24f;
  Vec3 startPos{-1.68f, 3.2f, 0};
  std::vector<BlockKind> blocks;
  std::vector<StageContent> stages;
  // "links", each an https: link, checked at loading; "crossApp" is required in the block,
  // the others are empty when absent.
  std::string crossLink;     // "crossApp": the sibling app's store page (the play field's)
  std::string gameLink;      // "game": the game's own store page (the rating prompt)
  std::string firstAppLink;  // "firstApp", "secondApp": the promoted apps' store pages
  std::string secondAppLink;
  // "crossConfig": the cross-promotion panel's JSON configuration; https:, or http: on the
  // loopback address.
  std::string crossConfigUrl;
};

#pragma once
#include <string>

#include "platform/services/FileExchange.h"

// The desktop's file exchange, in two folders of the data folder. offer writes the file into
// "exports" under its name with the clock's local time added ("savedGames-20270103-142501.gd",
// then "-2" and on when that exists), through a temporary file and a rename, so a failed export
// never leaves half a file. pick reads "import/savedGames.gd" and answers at once; a file over
// kMaxPickBytes is refused, and when there is none it makes the folder and says where to put
// one. Messages name a file and its folder apart, so that a screen can wrap the line.
class DesktopFileExchange final : public FileExchange {
 public:
  static constexpr const char* kExportFolder = "exports";
  static constexpr const char* kImportFile = "import/savedGames.gd";

  Offered offer(std::string_view name, std::span<const std::uint8_t> bytes) override;
  void pick(Picked done) override;

  // The file pick reads. Throws std::runtime_error when the data folder cannot be made.
  [[nodiscard]] static std::string importPath();
};

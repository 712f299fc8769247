#include "platform/core/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {
struct State {
  std::string path;
  std::function<void()> persister;
};

std::string defaultPath() {
  // Empty variables count as unset; an empty HOME would otherwise give a path at the file system
  // root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::string(xdg) + "/brickwave";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.local/share/brickwave";
  }
  // No home at all (a bare CI container): stay next to the working directory.
  return ".brickwave";
}

State& state() {
  static State s{defaultPath(), {}};
  return s;
}
}  // namespace

const std::string& DataFolder::path() {
  State& s = state();
  std::error_code ec;
  // Looked at every time: a folder deleted while the game runs is made again at the next use.
  if (!std::filesystem::is_directory(s.path, ec)) {
    std::filesystem::create_directories(s.path, ec);
    if (ec) {
      throw std::runtime_error("cannot create the data folder \"" + s.path + "\": " + ec.message() +
                               " (choose another with --data-dir)");
    }
  }
  return s.path;
}

void DataFolder::setPath(std::string dir) {
  State& s = state();
  s.path = dir.empty() ? defaultPath() : std::move(dir);
}

std::string DataFolder::file(const std::string& name) {
  return path() + "/" + name;
}

void DataFolder::persist() {
  if (const auto& persister = state().persister) persister();
}

void DataFolder::setPersister(std::function<void()> persister) {
  state().persister = std::move(persister);
}

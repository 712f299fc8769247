#include "platform/services/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

int writeAll(int fd, std::string_view text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// Appends the whole line or nothing: a line cut short by a full disk is taken back, so the
// file stays one JSON value a line. Returns 0 or the errno of the failure.
int appendLine(const std::string& file, std::string_view line) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  struct stat info {};
  const bool sized = ::fstat(fd, &info) == 0;
  int error = writeAll(fd, line);
  if (error != 0 && sized) {
    [[maybe_unused]] const int undone = ::ftruncate(fd, info.st_size);
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string path) : m_path(std::move(path)) {}

void JsonLinesAnalytics::initializeSdk() {
  if (m_initialized) return;
  m_initialized = true;
  Log::write("Analytics SDK initialised");
}

std::string JsonLinesAnalytics::path() const {
  return m_path.empty() ? DataFolder::file(kFileName) : m_path;
}

void JsonLinesAnalytics::customEvent(std::string_view name, const EventData& data) {
  if (name.empty()) {
    Log::write("Analytics: refused an event without a name");
    return;
  }
  nlohmann::ordered_json line;
  line["event"] = std::string(name);
  line["frame"] = Time::frameCount();
  line["data"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : data) line["data"][key] = value;
  // Events never throw at the game: an unwritable folder is a log line.
  try {
    const std::string file = path();
    const int error = appendLine(
        file, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    reportAppend(file, error);
  } catch (const std::exception& e) {
    Log::info("Analytics: event \"{}\" not recorded: {}", name, e.what());
  }
}

// A full disk would fail every event: it is told once, and events keep being tried quietly so
// they come back when space does. A success ends the quiet, so a later failure is told again.
void JsonLinesAnalytics::reportAppend(const std::string& file, int error) {
  if (error != 0 && !m_failing) {
    Log::info("Analytics: cannot append to \"{}\": {}", file, std::strerror(error));
  }
  m_failing = error != 0;
  if (error == 0) DataFolder::persist();
}

#include "platform/services/SystemLinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/core/LinkRule.h"
#include "platform/core/Log.h"

extern char** environ;

SystemLinkOpener::SystemLinkOpener(Spawn spawn) : m_spawn(std::move(spawn)) {}

SystemLinkOpener SystemLinkOpener::dryRun() {
  return SystemLinkOpener([](const std::vector<std::string>& argv) {
    Log::info("Link opener (headless): would run {} \"{}\"", argv[0], argv[1]);
    return true;
  });
}

std::optional<std::string> SystemLinkOpener::refusal(std::string_view url) {
  return LinkRule::refusal(url);
}

bool SystemLinkOpener::openURL(std::string_view url) {
  if (const auto why = refusal(url)) {
    // The link itself may be hostile: log its length, not its bytes.
    Log::info("Link opener: refused a link of {} bytes: {}", url.size(), *why);
    return false;
  }
  if (!m_spawn({"xdg-open", std::string(url)})) {
    Log::write("Link opener: could not start xdg-open");
    return false;
  }
  return true;
}

bool SystemLinkOpener::spawnDetached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The handler must not read the game's terminal.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  // Reaped on a thread of its own so no zombie is left and the frame never waits.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

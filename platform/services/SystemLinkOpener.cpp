/*
 * Passes a link to another program only after refusal() finds nothing against it. openURL runs
 * that check, then hands the program name and the link to m_spawn, by default spawnDetached and
 * for dryRun a lambda that only logs, so both refuse the same links. From spawnDetached, true
 * means the program was started, not that the page opened.
 */
#include "platform/services/SystemLinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace {
constexpr std::string_view kScheme = "https://";

// The cast matters: isalnum is undefined for a negative char.
bool hostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

std::optional<std::string> authorityRefusal(std::string_view authority) {
  if (authority.empty()) return "it has no host";
  // Tested before the split at the colon, or the user in user:pw@host would be taken for the host.
  if (authority.find('@') != std::string_view::npos) return "it carries a user name";
  // host:8080 splits into host and 8080; without a colon, npos makes substr take everything. A
  // bracketed IPv6 host is cut at its first colon and refused for the bracket.
  const size_t colon = authority.find(':');
  const std::string_view host = authority.substr(0, colon);
  if (host.empty() || host.front() == '.' || host.front() == '-') return "its host is malformed";
  for (char c : host) {
    if (!hostChar(c)) return "its host has the character '" + std::string(1, c) + "'";
  }
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view port = authority.substr(colon + 1);
  if (port.empty() || port.size() > 5) return "its port is malformed";
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return "its port is malformed";
  }
  return std::nullopt;
}
}  // namespace

SystemLinkOpener::SystemLinkOpener(Spawn spawn) : m_spawn(std::move(spawn)) {}

SystemLinkOpener SystemLinkOpener::dryRun() {
  return SystemLinkOpener([](const std::vector<std::string>& argv) {
    Log::info("Link opener (headless): would run {} \"{}\"", argv[0], argv[1]);
    return true;
  });
}

std::optional<std::string> SystemLinkOpener::refusal(std::string_view url) {
  if (url.size() > kMaxLength) return "it is longer than " + std::to_string(kMaxLength) + " bytes";
  // Runs before the host is examined, so a host character quoted in a later reason is printable
  // ASCII.
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) return "it contains a space, control or non-ASCII byte";
  }
  if (!url.starts_with(kScheme)) return "only https: links are opened";
  const std::string_view rest = url.substr(kScheme.size());
  return authorityRefusal(rest.substr(0, rest.find_first_of("/?#")));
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
  // These pointers reach into argv's strings, which must stay unchanged until the spawn returns.
  // argv needs at least the program name, and the list must end in a null pointer.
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
    // Blocks this thread until the program exits; its exit status is dropped.
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

/*
 * Decides whether a link is acceptable and returns the first reason against it as text. refusal()
 * checks length, then bytes, then scheme, and hands the part up to the path, query or fragment to
 * authorityRefusal(), which splits it into host and port.
 */
#include "platform/core/LinkRule.h"

#include <cctype>

namespace {
constexpr std::string_view kScheme = "https://";

bool hostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

std::optional<std::string> authorityRefusal(std::string_view authority) {
  if (authority.empty()) return "it has no host";
  // Comes before the split at the colon, which would otherwise take "user" in "user:pw@host" for
  // the host.
  if (authority.find('@') != std::string_view::npos) return "it carries a user name";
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

std::optional<std::string> LinkRule::refusal(std::string_view url) {
  if (url.size() > kMaxLength) return "it is longer than " + std::to_string(kMaxLength) + " bytes";
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) return "it contains a space, control or non-ASCII byte";
  }
  if (!url.starts_with(kScheme)) return "only https: links are opened";
  const std::string_view rest = url.substr(kScheme.size());
  return authorityRefusal(rest.substr(0, rest.find_first_of("/?#")));
}

/*
 * Screens JSON text before a parser sees it and makes short printable quotes of it for messages.
 * refusal() compares the byte count first, so the depth scan in nesting() never runs over
 * oversized text. excerpt() builds its quote through escapeInto(), one source byte at a time.
 */
#include "platform/core/JsonGuard.h"

#include <fmt/format.h>

#include <algorithm>

namespace {
// The deepest nesting in text, stopping as soon as it passes limit; strings are skipped, so a
// bracket inside one does not count.
int nesting(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // The byte after a backslash is passed over, so an escaped quote does not end the string.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A closer at depth 0 is ignored, so depth never goes negative: "]][[" still counts 2.
      --depth;
    }
  }
  return deepest;
}

void escapeInto(std::string& out, char c) {
  const auto u = static_cast<unsigned char>(c);
  if (c == '"' || c == '\\') {
    out += '\\';
    out += c;
  } else if (u < 0x20 || u >= 0x7f) {
    out += fmt::format("\\x{:02x}", u);
  } else {
    out += c;
  }
}
}  // namespace

std::optional<std::string> JsonGuard::refusal(std::string_view text, size_t maxBytes,
                                              int maxDepth) {
  if (text.size() > maxBytes)
    return fmt::format("it is {} bytes, more than {}", text.size(), maxBytes);
  if (nesting(text, maxDepth) > maxDepth)
    return fmt::format("it nests arrays and objects more than {} deep", maxDepth);
  return std::nullopt;
}

std::string JsonGuard::excerpt(std::string_view text, size_t maxChars) {
  std::string out = "\"";
  // maxChars counts source bytes; one byte may become four characters, as 0x0a becomes \x0a.
  for (size_t i = 0; i < text.size() && i < maxChars; ++i) escapeInto(out, text[i]);
  out += '"';
  if (text.size() > maxChars) out += fmt::format("... ({} bytes)", text.size());
  return out;
}

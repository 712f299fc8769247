/*
 * Keeps one exported file in memory so that a later pick() can import it; each offer() replaces
 * the one before.
 */
#include "platform/services/FileExchangeStandIn.h"

#include "platform/core/Log.h"

FileExchange::Offered FileExchangeStandIn::offer(std::string_view name,
                                                 std::span<const std::uint8_t> bytes) {
  m_name = name;
  m_kept.emplace(bytes.begin(), bytes.end());
  Log::info("File exchange (headless): kept {} ({} bytes) in memory", m_name, bytes.size());
  return {true, "Kept " + m_name + " in memory (no files leave a headless run)"};
}

void FileExchangeStandIn::pick(Picked done) {
  // An empty file still counts as offered: m_kept then holds an empty vector, not nullopt.
  if (!m_kept) {
    done(std::nullopt, "Nothing to import: no file was exported in this run");
    return;
  }
  // offer() sets no size limit, so it is applied here: 1048576 bytes pass, 1048577 do not.
  if (m_kept->size() > kMaxPickBytes) {
    done(std::nullopt, "Import refused: " + m_name + " is larger than a save can be");
    return;
  }
  done(m_kept, "Took " + m_name + " exported earlier in this run");
}

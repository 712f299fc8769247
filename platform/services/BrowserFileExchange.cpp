#include "platform/services/BrowserFileExchange.h"

#include <emscripten.h>

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace {
BrowserFileExchange* g_exchange = nullptr;

std::string pickedName() {
  const int length = EM_ASM_INT({ return lengthBytesUTF8(Module.brickwavePicked.name); });
  std::string name(static_cast<size_t>(length) + 1, '\0');
  EM_ASM({ stringToUTF8(Module.brickwavePicked.name, $0, $1); }, name.data(), name.size());
  name.resize(static_cast<size_t>(length));
  return name;
}

std::vector<std::uint8_t> pickedBytes(size_t size) {
  std::vector<std::uint8_t> bytes(size);
  EM_ASM({ HEAPU8.set(Module.brickwavePicked.bytes, $0); }, bytes.data());
  return bytes;
}

std::string refusal(BrowserFileExchange::Answer answer, const std::string& name, double size) {
  using Answer = BrowserFileExchange::Answer;
  if (answer == Answer::Cancelled) return "No file chosen: nothing imported";
  if (answer == Answer::TooLarge) {
    return "Import refused: " + name + " is " + std::to_string(static_cast<long long>(size)) +
           " bytes, more than a save can be (at most " +
           std::to_string(FileExchange::kMaxPickBytes) + ")";
  }
  return "Import refused: " + name + " could not be read";
}
}  // namespace

// Called from web/page.js with the picked file in Module.brickwavePicked ({name, bytes}), which
// is copied here before the page lets it go.
extern "C" EMSCRIPTEN_KEEPALIVE void brickwave_file_picked(int answer, double size) {
  if (!g_exchange) return;
  using Answer = BrowserFileExchange::Answer;
  auto told = static_cast<Answer>(answer);
  // The page checks the size too; the limit holds whatever it says.
  if (told == Answer::Chosen && size > static_cast<double>(FileExchange::kMaxPickBytes))
    told = Answer::TooLarge;
  std::optional<std::vector<std::uint8_t>> bytes;
  if (told == Answer::Chosen) bytes = pickedBytes(static_cast<size_t>(size));
  g_exchange->answer(told, pickedName(), std::move(bytes), size);
}

BrowserFileExchange::BrowserFileExchange() {
  g_exchange = this;
}

BrowserFileExchange::~BrowserFileExchange() {
  if (g_exchange == this) g_exchange = nullptr;
}

FileExchange::Offered BrowserFileExchange::offer(std::string_view name,
                                                 std::span<const std::uint8_t> bytes) {
  const std::string file(name);
  // The page copies the bytes into the Blob before it returns.
  const int offered = EM_ASM_INT(
      { return Module.brickwaveDownload(UTF8ToString($0), HEAPU8.subarray($1, $1 + $2)); },
      file.c_str(), bytes.data(), bytes.size());
  if (!offered) return {false, "Export failed: the browser refused the download of " + file};
  Log::info("File exchange: offered {} ({} bytes) as a download", file, bytes.size());
  return {true, "Exported " + file + " to the browser's downloads"};
}

void BrowserFileExchange::pick(Picked done) {
  if (m_open) answer(Answer::Cancelled, {}, std::nullopt, 0);
  m_open = std::move(done);
  EM_ASM({ Module.brickwavePick($0); }, kMaxPickBytes);
}

void BrowserFileExchange::answer(Answer answer, const std::string& name,
                                 std::optional<std::vector<std::uint8_t>> bytes, double size) {
  if (!m_open) return;  // an answer to no pick (the page's picker outlived a replaced exchange)
  Picked done = std::exchange(m_open, nullptr);
  std::string message = bytes ? "Read " + name : refusal(answer, name, size);
  // The page answers between frames: the game hears of it at the next one.
  MainThread::post(
      [done = std::move(done), bytes = std::move(bytes), message = std::move(message)]() mutable {
        done(std::move(bytes), std::move(message));
      });
}

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/FileExchange.h"

// The browser's file exchange. offer hands the bytes to the page as a download under the
// name given (a Blob behind a link), which the browser keeps with its downloads. pick opens
// the page's file picker; the chosen file's bytes come back at the next frame, and a file over
// kMaxPickBytes is refused by its size, unread. A picker closed without a file says so (the
// input's cancel event). A pick while one is open answers the open one first, as cancelled.
// The page's side is web/page.js. One at a time; main thread only.
class BrowserFileExchange final : public FileExchange {
 public:
  // How the page answers a pick (brickwave_file_picked's status).
  enum class Answer { Chosen = 0, Cancelled = 1, TooLarge = 2, Unreadable = 3 };

  BrowserFileExchange();
  ~BrowserFileExchange() override;
  BrowserFileExchange(const BrowserFileExchange&) = delete;
  BrowserFileExchange& operator=(const BrowserFileExchange&) = delete;

  Offered offer(std::string_view name, std::span<const std::uint8_t> bytes) override;
  void pick(Picked done) override;

  // The page's answer to the open pick: the file's name, its bytes when chosen, and its size.
  void answer(Answer answer, const std::string& name,
              std::optional<std::vector<std::uint8_t>> bytes, double size);

 private:
  Picked m_open;
};

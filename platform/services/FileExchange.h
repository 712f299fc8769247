#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Files handed to the player and taken from the player, for moving progress between devices
// (a download and a file picker in a browser, a folder beside the save on a desktop).
// FileExchangeStandIn keeps them in memory; Services holds the installed one. Main thread only.
class FileExchange {
 public:
  // pick never hands on more than this; a larger file is refused with a message.
  static constexpr std::size_t kMaxPickBytes = 1024 * 1024;

  struct Offered {
    bool ok = false;
    std::string message;  // for the player: where the file went, or why it did not
  };
  // The bytes, or nullopt and a message saying why there are none (cancelled, nothing there,
  // unreadable, too large).
  using Picked =
      std::function<void(std::optional<std::vector<std::uint8_t>> bytes, std::string message)>;

  virtual ~FileExchange() = default;
  // Hands bytes to the player as a file called name; the bytes are copied before it returns.
  virtual Offered offer(std::string_view name, std::span<const std::uint8_t> bytes) = 0;
  // Asks the player for a file. done runs once, on the main thread, inside the call or at a
  // later frame; whoever it captures may be gone by then.
  virtual void pick(Picked done) = 0;
};

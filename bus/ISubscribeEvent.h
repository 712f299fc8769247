#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bus/Message.h"
#include "bus/MiniRegex.h"
#include "bus/Value.h"

namespace Relay {

// One subscription record: its topic patterns, a mute flag, the handler and an
// optional hook run after every call of the handler. Records are shared: the
// subscriber that holds one, handles to it and booked changes all keep it alive.
class ISubscribeEvent {
 public:
  virtual ~ISubscribeEvent() = default;

  [[nodiscard]] virtual bool Muting() const = 0;
  virtual void SetMuting(bool muting) = 0;
  [[nodiscard]] virtual const std::vector<std::string>& Topics() const = 0;
  // Whether a published topic reaches this record: one of its topics matches it.
  [[nodiscard]] virtual bool Receives(std::string_view topic) const {
    for (const std::string& pattern : Topics()) {
      if (MiniRegex::IsMatch(topic, pattern)) return true;
    }
    return false;
  }
  // Delivers one message: converts the arguments to the handler's parameter types,
  // calls the handler, then the post hook. Throws InvalidCastError for an argument of
  // the wrong type; exceptions of the handler or hook propagate.
  virtual void Call(std::string_view topic, Args args) = 0;
  // One step of a delivery: calls the record when it is not muted and one of its topics
  // matches; returns whether it did. Each record kind does it in one call instead of three.
  virtual bool Offer(const Message& message) = 0;
  [[nodiscard]] virtual const std::function<void()>& PostHook() const = 0;
  virtual void SetPostHook(std::function<void()> hook) = 0;
  [[nodiscard]] virtual std::string ToString() const = 0;
  // Drops the first topic equal to topic (no pattern matching); false when there is
  // none, else whether no topic is left.
  virtual bool RemoveTopic(std::string_view topic) = 0;
};

}  // namespace Relay

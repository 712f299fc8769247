/*
 * Logs bus traffic and publishes a topic on request. The handler set up in start passes each
 * delivery to LogMessage, while update turns a raised SendTopic into one publish. Enabling and
 * disabling only switch the mute on "*", so the subscription itself stays in place.
 */
#include "bus/RelayDebugger.h"

#include "bus/SceneObjectExtension.h"
#include "platform/core/Log.h"

namespace Relay {

void RelayDebugger::start() {
  SceneObjectExtension::SubscribeWithTopic(
      *this, "*", [](std::string_view topic, const Value& a1, const Value& a2, const Value& a3) {
        LogMessage(topic, a1, a2, a3);
      });
}

void RelayDebugger::update() {
  if (!SendTopic) return;
  // Cleared first: a handler of this publish may raise the flag again for the next frame.
  const std::string topic = std::move(Topic);
  const std::string arg = std::move(Arg1);
  SendTopic = false;
  // A moved-from string has an unspecified value, so both fields are emptied explicitly.
  Topic.clear();
  Arg1.clear();
  // An empty Arg1 is sent as no argument at all, not as an empty string.
  if (arg.empty()) {
    Publisher::Publish(topic);
  } else {
    Publisher::Publish(topic, arg);
  }
}

void RelayDebugger::onEnable() {
  // Does nothing while the scene object has no subscriber.
  SceneObjectExtension::Unmute(*this, "*");
}

void RelayDebugger::onDisable() {
  SceneObjectExtension::Mute(*this, "*");
}

void RelayDebugger::LogMessage(std::string_view topic, const Value& arg1, const Value& arg2,
                               const Value& arg3) {
  // The format is chosen by the first missing value.
  if (!arg1.HasValue()) {
    // Values after a gap are not logged: with arg1 missing, a present arg2 is left out too.
    Log::info("[RelayDebugger] Topic:{}", topic);
  } else if (!arg2.HasValue()) {
    Log::info("[RelayDebugger] Topic:{} | Arg1:{}", topic, arg1.ToString());
  } else if (!arg3.HasValue()) {
    Log::info("[RelayDebugger] Topic:{} | Arg1:{} Arg2:{}", topic, arg1.ToString(),
              arg2.ToString());
  } else {
    Log::info("[RelayDebugger] Topic:{} | Arg1:{} Arg2:{} Arg3:{}", topic, arg1.ToString(),
              arg2.ToString(), arg3.ToString());
  }
}

}  // namespace Relay

#pragma once
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace Relay {

class Value;

// Writes every published message to the debug log ("[RelayDebugger] Topic:..."), and
// publishes Topic (with Arg1 as its one argument unless empty) in the frame after
// SendTopic is raised, then clears all three. Disabling it mutes "*" on its object's
// subscriber, which silences every subscription there whose pattern matches "*".
class RelayDebugger : public Component {
 public:
  std::string Topic;
  std::string Arg1;
  bool SendTopic = false;

  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  static void LogMessage(std::string_view topic, const Value& arg1, const Value& arg2,
                         const Value& arg3);
};

}  // namespace Relay

#pragma once
#include <string_view>

#include "platform/core/Component.h"

namespace Relay {

// Entry point for scene-wired events (a button press): publishes a topic with no
// arguments. No game code calls it.
class RelayPublisherSceneObject : public Component {
 public:
  void Publish(std::string_view topic);
};

}  // namespace Relay

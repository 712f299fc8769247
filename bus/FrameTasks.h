#pragma once
#include <memory>

#include "bus/TopicList.h"
#include "platform/core/FrameTask.h"

namespace Relay {

class Subscriber;

// Frame tasks built on the bus.
class FrameTasks {
 public:
  // A task, not yet started, that ends at its first check (once per frame, the first in
  // the step that starts it) after one of topics was published, or, when timeout > 0,
  // once timeout seconds of scaled game time have passed; so it lasts at least one
  // frame and stands still at time scale 0. A timeout of 0 or less waits only for the
  // message. Its subscription on subscriber ends with the task, also when the task dies
  // early with its component.
  [[nodiscard]] static FrameTask WaitForMessage(std::shared_ptr<Subscriber> subscriber,
                                                TopicList topics, float timeout);
};

}  // namespace Relay

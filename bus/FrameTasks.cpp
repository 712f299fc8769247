#include "bus/FrameTasks.h"

#include <utility>

#include "bus/Subscriber.h"
#include "platform/core/Time.h"

namespace Relay {
namespace {

// Unsubscribes when the task's frame goes, whether the task ended or was killed, so no
// handler is left pointing into a dead frame.
class SubscriptionGuard {
 public:
  explicit SubscriptionGuard(SubscribeEventChain chain) : m_chain(std::move(chain)) {}
  SubscriptionGuard(const SubscriptionGuard&) = delete;
  SubscriptionGuard& operator=(const SubscriptionGuard&) = delete;
  ~SubscriptionGuard() { m_chain.Subscriber->Unsubscribe(m_chain); }

 private:
  SubscribeEventChain m_chain;
};

}  // namespace

FrameTask FrameTasks::WaitForMessage(std::shared_ptr<Subscriber> subscriber, TopicList topics,
                                     float timeout) {
  // Shared with the handler: a booked unsubscribe may let it run after the frame is gone.
  auto called = std::make_shared<bool>(false);
  const double start = Time::timeExact();
  const SubscriptionGuard guard(
      subscriber->Subscribe(std::move(topics), [called] { *called = true; }));
  while (!*called && !(timeout > 0 && Time::timeExact() >= start + timeout)) {
    co_await nextFrame();
  }
}

}  // namespace Relay

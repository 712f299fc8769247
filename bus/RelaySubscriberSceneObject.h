#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace Relay {

class Subscriber;

// The one Subscriber shared by all components of its scene object, created with this
// component. Destroying the component (with its object) releases the subscriber: every
// subscription made through any component of the object ends and it leaves the Deliver.
// Disabling the object mutes nothing.
class RelaySubscriberSceneObject : public Component {
 public:
  RelaySubscriberSceneObject();
  ~RelaySubscriberSceneObject() override;

  [[nodiscard]] const std::shared_ptr<Relay::Subscriber>& Subscriber() const {
    return m_subscriber;
  }
  void onDestroy() override;

 private:
  std::shared_ptr<Relay::Subscriber> m_subscriber;
};

}  // namespace Relay

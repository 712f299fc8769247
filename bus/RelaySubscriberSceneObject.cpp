#include "bus/RelaySubscriberSceneObject.h"

#include "bus/Subscriber.h"

namespace Relay {

RelaySubscriberSceneObject::RelaySubscriberSceneObject() : m_subscriber(Subscriber::Create()) {}

// Also here, not only in onDestroy: a component that never woke gets no onDestroy,
// and its handlers must not outlive the object's components.
RelaySubscriberSceneObject::~RelaySubscriberSceneObject() {
  m_subscriber->Release();
}

void RelaySubscriberSceneObject::onDestroy() {
  m_subscriber->Release();
}

}  // namespace Relay

/*
 * Forwards to Publisher without arguments and drops the returned call count.
 */
#include "bus/RelayPublisherSceneObject.h"

#include "bus/Publisher.h"

namespace Relay {

void RelayPublisherSceneObject::Publish(std::string_view topic) {
  Publisher::Publish(topic);
}

}  // namespace Relay

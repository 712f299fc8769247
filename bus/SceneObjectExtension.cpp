/*
 * Routes a component's bus calls to the subscriber its scene object shares. Subscribing and
 * waiting go through GetSubscriber, which adds the holder component if it is missing, while
 * unsubscribing and muting go through FindSubscriber and do nothing on null. Because the
 * subscriber is shared, a change made for one component can also affect the subscriptions of its
 * siblings.
 */
#include "bus/SceneObjectExtension.h"

namespace Relay {

// The reference is to the holder's own member, so copy the pointer if it must outlive that
// component.
const std::shared_ptr<Subscriber>& SceneObjectExtension::GetSubscriber(Component& component) {
  return GetOrAddComponent<RelaySubscriberSceneObject>(component.sceneObject()).Subscriber();
}

// The result is borrowed: the holder keeps ownership, so use it at once and do not store it.
Subscriber* SceneObjectExtension::FindSubscriber(Component& component) {
  const auto* holder = component.sceneObject().getComponent<RelaySubscriberSceneObject>();
  return holder ? holder->Subscriber().get() : nullptr;
}

void SceneObjectExtension::Unsubscribe(Component& component) {
  if (Subscriber* s = FindSubscriber(component)) s->Unsubscribe();
}

void SceneObjectExtension::Unsubscribe(Component& component, std::string_view topic) {
  if (Subscriber* s = FindSubscriber(component)) s->Unsubscribe(topic);
}

void SceneObjectExtension::Unsubscribe(Component& component,
                                       const std::shared_ptr<ISubscribeEvent>& se) {
  if (Subscriber* s = FindSubscriber(component)) s->Unsubscribe(se);
}

void SceneObjectExtension::Unsubscribe(Component& component, const SubscribeEventChain& sec) {
  if (Subscriber* s = FindSubscriber(component)) s->Unsubscribe(sec);
}

void SceneObjectExtension::Mute(Component& component, std::string_view topic) {
  // The topic goes on as a pattern, and the flag alone tells Mute from Unmute.
  if (Subscriber* s = FindSubscriber(component)) s->Mute(topic, true);
}

void SceneObjectExtension::Unmute(Component& component, std::string_view topic) {
  if (Subscriber* s = FindSubscriber(component)) s->Mute(topic, false);
}

TaskHandle SceneObjectExtension::WaitForMessage(Component& component, TopicList topics,
                                                float timeout) {
  return component.startTask(
      FrameTasks::WaitForMessage(GetSubscriber(component), std::move(topics), timeout));
}

}  // namespace Relay

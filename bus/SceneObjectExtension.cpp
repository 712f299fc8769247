#include "bus/SceneObjectExtension.h"

namespace Relay {

const std::shared_ptr<Subscriber>& SceneObjectExtension::GetSubscriber(Component& component) {
  return GetOrAddComponent<RelaySubscriberSceneObject>(component.sceneObject()).Subscriber();
}

void SceneObjectExtension::Unsubscribe(Component& component) {
  GetSubscriber(component)->Unsubscribe();
}

void SceneObjectExtension::Unsubscribe(Component& component, std::string_view topic) {
  GetSubscriber(component)->Unsubscribe(topic);
}

void SceneObjectExtension::Unsubscribe(Component& component,
                                       const std::shared_ptr<ISubscribeEvent>& se) {
  GetSubscriber(component)->Unsubscribe(se);
}

void SceneObjectExtension::Unsubscribe(Component& component, const SubscribeEventChain& sec) {
  GetSubscriber(component)->Unsubscribe(sec);
}

void SceneObjectExtension::Mute(Component& component, std::string_view topic) {
  GetSubscriber(component)->Mute(topic, true);
}

void SceneObjectExtension::Unmute(Component& component, std::string_view topic) {
  GetSubscriber(component)->Mute(topic, false);
}

TaskHandle SceneObjectExtension::WaitForMessage(Component& component, TopicList topics,
                                                float timeout) {
  return component.startTask(
      FrameTasks::WaitForMessage(GetSubscriber(component), std::move(topics), timeout));
}

}  // namespace Relay

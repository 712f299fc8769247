#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "bus/CallableTraits.h"
#include "bus/FrameTasks.h"
#include "bus/Publisher.h"
#include "bus/RelaySubscriberSceneObject.h"
#include "bus/Subscriber.h"
#include "bus/TopicList.h"
#include "platform/core/Component.h"
#include "platform/core/FrameTask.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace Relay {

// Bus operations for a component, through the one Subscriber of its scene object (a
// RelaySubscriberSceneObject added on first need). Every subscription made here ends
// when the scene object is destroyed, so handlers may capture the component.
// Unsubscribe, Mute and Unmute add no subscriber where there is none (there is nothing
// to change), so they are safe in onDisable and onDestroy, when the object is going.
class SceneObjectExtension {
 public:
  [[nodiscard]] static const std::shared_ptr<Subscriber>& GetSubscriber(Component& component);
  template <class T>
  static T& GetOrAddComponent(SceneObject& sceneObject) {
    return sceneObject.getOrAddComponent<T>();
  }

  template <class F>
  static SubscribeEventChain Subscribe(Component& component, TopicList topics, F&& callback) {
    return GetSubscriber(component)->Subscribe(std::move(topics), std::forward<F>(callback));
  }
  template <class F>
  static SubscribeEventChain SubscribeWithTopic(Component& component, TopicList topics,
                                                F&& callback) {
    return GetSubscriber(component)->SubscribeWithTopic(std::move(topics),
                                                        std::forward<F>(callback));
  }
  // Each delivered message starts factory(values...) as a FrameTask on component.
  template <class F>
  static SubscribeEventChain SubscribeAndStartFrameTask(Component& component,
                                                        std::string_view topic, F&& factory) {
    return StartOnMessage(component, topic, std::forward<F>(factory),
                          typename CallableTraits<F>::Params{});
  }
  // The same, with factory(topic, values...).
  template <class F>
  static SubscribeEventChain SubscribeWithTopicAndStartFrameTask(Component& component,
                                                                 std::string_view topic,
                                                                 F&& factory) {
    return StartOnMessageWithTopic(component, topic, std::forward<F>(factory),
                                   typename CallableTraits<F>::Params{});
  }

  static void Unsubscribe(Component& component);
  static void Unsubscribe(Component& component, std::string_view topic);
  static void Unsubscribe(Component& component, const std::shared_ptr<ISubscribeEvent>& se);
  static void Unsubscribe(Component& component, const SubscribeEventChain& sec);
  static void Mute(Component& component, std::string_view topic);
  static void Unmute(Component& component, std::string_view topic);

  // Publisher::Publish; the component plays no part and gets no subscriber.
  template <class... A>
  static void Publish(Component&, std::string_view topic, A&&... args) {
    Publisher::Publish(topic, std::forward<A>(args)...);
  }

  // Starts FrameTasks::WaitForMessage on component with its object's subscriber and
  // returns the task's handle, which a caller may co_await.
  static TaskHandle WaitForMessage(Component& component, TopicList topics, float timeout);

 private:
  [[nodiscard]] static Subscriber* FindSubscriber(Component& component);
  template <class F, class... Ts>
  static SubscribeEventChain StartOnMessage(Component& component, std::string_view topic,
                                            F&& factory, TypeList<Ts...>) {
    std::function<void(Ts...)> start = [owner = Ref<Component>(component),
                                        factory = std::forward<F>(factory)](Ts... values) {
      if (Component* c = owner.get()) (void)c->startTask(factory(std::move(values)...));
    };
    return GetSubscriber(component)->Subscribe(topic, std::move(start));
  }
  template <class F, class Topic, class... Ts>
  static SubscribeEventChain StartOnMessageWithTopic(Component& component, std::string_view topic,
                                                     F&& factory, TypeList<Topic, Ts...>) {
    std::function<void(std::string_view, Ts...)> start =
        [owner = Ref<Component>(component), factory = std::forward<F>(factory)](
            std::string_view published, Ts... values) {
          if (Component* c = owner.get()) {
            (void)c->startTask(factory(published, std::move(values)...));
          }
        };
    return GetSubscriber(component)->SubscribeWithTopic(topic, std::move(start));
  }
};

}  // namespace Relay

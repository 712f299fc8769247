#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "bus/BookedEvents.h"
#include "bus/CallableTraits.h"
#include "bus/ISubscribeEvent.h"
#include "bus/Message.h"
#include "bus/SubscribeEvent.h"
#include "bus/SubscribeEventChain.h"
#include "bus/SubscribeEventHandler.h"
#include "bus/SubscribeEventWithTopic.h"
#include "bus/TopicList.h"
#include "bus/Value.h"

namespace Relay {

// An ordered list of subscription records owned by one client (one per scene object in
// the game). Always held by shared_ptr (Create): the Deliver, handles and booked
// changes share it. It joins the Deliver on its first subscription and leaves it on
// Unsubscribe(); removing records one by one never unregisters it.
//
// While a delivery through this subscriber runs, every change to it (subscribe,
// unsubscribe and mute in all forms) is booked and applied, in order, when the
// outermost delivery through it ends, so a record added meanwhile misses the message
// being delivered and a record removed meanwhile is still called if it comes later.
// A delivery that fails (a handler, hook, conversion or the matcher threw) ends at
// once; its booked changes are still applied before the failure propagates, so handles
// returned meanwhile and one-shot records stay true to what their callers were told.
class Subscriber : public std::enable_shared_from_this<Subscriber> {
  struct Key {};

 public:
  explicit Subscriber(Key) {}
  [[nodiscard]] static std::shared_ptr<Subscriber> Create();

  // The core add: appends se (registering with the Deliver first if needed).
  SubscribeEventChain Subscribe(std::shared_ptr<ISubscribeEvent> se);
  // A SubscribeEvent typed after the handler's parameters: () or up to three of bool,
  // int, float, double, std::string, an enum or Value (any value, also none).
  template <class F>
  SubscribeEventChain Subscribe(TopicList topics, F&& callback) {
    return Subscribe(MakeEvent(std::move(topics), std::forward<F>(callback),
                               typename CallableTraits<F>::Params{}));
  }
  // A SubscribeEventWithTopic: the handler takes (std::string_view topic, up to three
  // typed parameters as above).
  template <class F>
  SubscribeEventChain SubscribeWithTopic(TopicList topics, F&& callback) {
    return Subscribe(MakeEventWithTopic(std::move(topics), std::forward<F>(callback),
                                        typename CallableTraits<F>::Params{}));
  }

  // Removes every record and leaves the Deliver.
  void Unsubscribe();
  // Removes that exact topic (no pattern matching) from every record; drops records
  // left without topics.
  void Unsubscribe(std::string_view topic);
  // Removes every occurrence of that record.
  void Unsubscribe(const std::shared_ptr<ISubscribeEvent>& se);
  void Unsubscribe(const SubscribeEventChain& sec) { Unsubscribe(sec.Event); }
  void Dispose() { Unsubscribe(); }
  // Unsubscribe() for an owner that is going away: no record is called any more, even
  // later in a delivery that is running now, and later subscriptions are ignored.
  void Release();

  void Mute(bool mute);
  void Unmute() { Mute(false); }
  // Mutes every record that would receive topic: the text is a topic name matched
  // against the records' patterns, so "StartLevel" also reaches a "*" record, while the
  // text Start* does not reach a "StartLevel" record. Throws on malformed patterns.
  void Mute(std::string_view topic, bool mute);
  void Unmute(std::string_view topic) { Mute(topic, false); }
  void Mute(const std::shared_ptr<ISubscribeEvent>& se, bool mute);
  void Unmute(const std::shared_ptr<ISubscribeEvent>& se) { Mute(se, false); }

  // Delivers to this subscriber only; returns the number of records called. The caller
  // keeps the subscriber alive for the call (the Deliver does so for its publishes).
  // Inline, so that the Deliver's walk over its subscribers makes no call of its own.
  int Call(std::string_view topic, Args args) { return Call(Message{topic, args}); }
  int Call(const Message& message) {
    return m_booked.Run([&] { return DeliverToRecords(message); });
  }
  template <class... A>
  requires(sizeof...(A) <= 3 &&
           (!std::is_convertible_v<A, Args> && ...)) int Call(std::string_view topic, A&&... args) {
    const std::array<Value, sizeof...(A)> list{Value(std::forward<A>(args))...};
    return Call(topic, Args(list));
  }

  [[nodiscard]] const std::vector<std::shared_ptr<ISubscribeEvent>>& SubscribeEvents() const {
    return m_events;
  }
  [[nodiscard]] bool Registered() const { return m_registered; }
  [[nodiscard]] bool Delivering() const { return m_booked.Active(); }

 private:
  template <class F, class... Ts>
  static std::shared_ptr<ISubscribeEvent> MakeEvent(TopicList topics, F&& callback,
                                                    TypeList<Ts...>) {
    return SubscribeEventHandler<std::decay_t<F>, false, Ts...>::Create(std::move(topics),
                                                                        std::forward<F>(callback));
  }
  template <class F, class Topic, class... Ts>
  static std::shared_ptr<ISubscribeEvent> MakeEventWithTopic(TopicList topics, F&& callback,
                                                             TypeList<Topic, Ts...>) {
    static_assert(std::is_same_v<Topic, std::string_view>,
                  "a topic handler's first parameter is the topic, a std::string_view");
    return SubscribeEventHandler<std::decay_t<F>, true, Ts...>::Create(std::move(topics),
                                                                       std::forward<F>(callback));
  }
  // Runs change now, or books it while a delivery through this subscriber runs.
  template <class F>
  void Change(F&& change) {
    if (m_booked.Active()) {
      m_booked.Book(std::forward<F>(change));
    } else {
      change();
    }
  }
  void Add(std::shared_ptr<ISubscribeEvent> se);
  void RemoveAll();
  void RemoveTopic(std::string_view topic);
  void Remove(const ISubscribeEvent* se);
  void MuteMatching(std::string_view topic, bool mute);
  int DeliverToRecords(const Message& message) {
    // Changes to m_events are booked while this walk runs, so it walks the live list.
    int count = 0;
    for (const auto& se : m_events) {
      if (m_released) break;
      if (se->Offer(message)) ++count;
    }
    return count;
  }

  std::vector<std::shared_ptr<ISubscribeEvent>> m_events;
  BookedEvents m_booked;
  bool m_registered = false;
  bool m_released = false;
};

}  // namespace Relay

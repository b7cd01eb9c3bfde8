#pragma once

#include <any>
#include <map>
#include <type_traits>

#include "core/catalogues/project_message.h"
#include "core/singleton.h"

/// The event bus. Sending only queues; up to ten events a frame then go to their listeners, on the main thread and
/// the last registered first.
///
///     MessageManger::instance().AddEvent(ProjectMessage::CoinCountChange, Bind(&TopBarCtrl::OnCoinChange));
///     MessageManger::SendMessage(ProjectMessage::CoinCountChange, 50);
///
/// A listener takes the event's payload, or nothing. One made by `Bind` goes away with its component.
class MessageManger : public SingleObject<MessageManger> {
  /// A listener that takes an event's payload.
  template <class Payload>
  using Receiver = std::type_identity_t<Action<const Payload&>>;

 public:
  /// With an `owner`, the listener is dropped once that is gone.
  template <class Payload>
  void AddEvent(MessageId<Payload> event, Receiver<Payload> action, const Ref<Living>& owner = nullptr) {
    Add(event.id, std::make_shared<TypedItem<Payload>>(std::move(action)), owner);
  }
  template <class Payload>
  void AddEvent(MessageId<Payload> event, Action<> action, const Ref<Living>& owner = nullptr) {
    Add(event.id, std::make_shared<TypedItem<>>(std::move(action)), owner);
  }

  /// Removes every registration of an equal listener.
  template <class Payload>
  void RemoveEvent(MessageId<Payload> event, Receiver<Payload> action) {
    Remove(event.id, TypedItem<Payload>(std::move(action)));
  }
  template <class Payload>
  void RemoveEvent(MessageId<Payload> event, Action<> action) {
    Remove(event.id, TypedItem<>(std::move(action)));
  }
  /// Removes the caller's own listeners of the event, those bound to it and those it owns, and nobody else's.
  template <class Payload>
  void RemoveEvent(MessageId<Payload> event, const Living* caller) {
    RemoveAllOf(event.id, *caller);
  }

  // These may be called from any thread.

  static void SendMessage(MessageId<> event) { Enqueue(event.id, {}); }
  template <class Payload>
  static void SendMessage(MessageId<Payload> event, std::type_identity_t<Payload> message) {
    Enqueue(event.id, std::move(message));
  }
  /// Drops the events that wait.
  static void ClearnMessage();

 private:
  static constexpr int perFrameDealMessageCount = 10;

  /// One registration.
  struct EventItem {
    virtual ~EventItem() = default;
    virtual void Call(const std::any& message) const = 0;
    virtual bool Callable() const = 0;
    virtual bool Equals(const EventItem& other) const = 0;
    virtual bool BelongsTo(const Living& caller) const = 0;

    std::shared_ptr<Life> owner;
  };

  /// `Payload` is one type, or none for a listener that takes nothing.
  template <class... Payload>
  struct TypedItem : EventItem {
    explicit TypedItem(Action<const Payload&...> listener) : action(std::move(listener)) {}
    void Call([[maybe_unused]] const std::any& message) const override {
      action(std::any_cast<const Payload&>(message)...);
    }
    bool Callable() const override { return static_cast<bool>(action); }
    bool Equals(const EventItem& other) const override {
      const auto* sameKind = dynamic_cast<const TypedItem*>(&other);
      return sameKind && sameKind->action == action;
    }
    bool BelongsTo(const Living& caller) const override {
      return (owner && owner == caller.life()) || action.IsBoundTo(caller);
    }

    Action<const Payload&...> action;
  };

  static void Enqueue(int id, std::any message);
  void Update() override;
  void Add(int id, std::shared_ptr<EventItem> item, const Ref<Living>& owner);
  void Remove(int id, const EventItem& like);
  void RemoveAllOf(int id, const Living& caller);
  void ExecuteMessage(int id, const std::any& message);
  static bool IsGone(const std::shared_ptr<EventItem>& item);

  std::map<int, std::vector<std::shared_ptr<EventItem>>> messageEvents;
};

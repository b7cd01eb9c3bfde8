/*
 * Passes events from any thread to listeners in the frame update. Enqueue touches only the locked
 * queue; Update takes events from it and ExecuteMessage looks up their listeners. The listener
 * table has no lock, so adding and removing belong on the main thread.
 */
#include "core/message_bus.h"

#include <fmt/core.h>

#include <algorithm>
#include <ranges>

#include "core/locked_queue.h"
#include "core/log.h"
#include "core/util.h"

namespace {

struct MessageItem {
  int id;
  std::any message;
};

LockedQueue<MessageItem> messagesQuenue;

}  // namespace

void MessageManger::Enqueue(int id, std::any message) {
  messagesQuenue.Push({id, std::move(message)});
  LogManger::Log(fmt::format("recive a local Message <<<<<<------ {}", id));
}

void MessageManger::ClearnMessage() { messagesQuenue.Clear(); }

void MessageManger::Update() {
  messagesQuenue.Drain(perFrameDealMessageCount, [this](MessageItem& item) { ExecuteMessage(item.id, item.message); });
}

bool MessageManger::IsGone(const std::shared_ptr<EventItem>& item) {
  return !item->Callable() || (item->owner && !item->owner->alive);
}

void MessageManger::Add(int id, std::shared_ptr<EventItem> item, const Ref<Living>& owner) {
  // Holds the owner's life record, not the owner, so a registration does not keep a screen alive.
  if (owner) item->owner = owner->life();
  // Screens come and go, and some of the events they listen to are never sent.
  std::erase_if(messageEvents[id], IsGone);
  messageEvents[id].push_back(std::move(item));
}

void MessageManger::Remove(int id, const EventItem& like) {
  std::erase_if(messageEvents[id], [&](const auto& item) { return item->Equals(like); });
}

void MessageManger::RemoveAllOf(int id, const Living& caller) {
  std::erase_if(messageEvents[id], [&](const auto& item) { return item->BelongsTo(caller); });
}

void MessageManger::ExecuteMessage(int id, const std::any& message) {
  const auto registered = messageEvents[id];  // A listener may add or remove listeners.
  for (const auto& item : registered | std::views::reverse) {
    // The live list is checked again: a listener removed by an earlier one in this pass is
    // skipped, and one added during the pass waits for the next event of this id.
    if (IsGone(item) || std::ranges::count(messageEvents[id], item) == 0) continue;
    LogManger::Log(fmt::format("execute a local Message ---->>> {}", id));
    // Each listener has an Attempt of its own, which also covers a payload of the wrong type, for
    // which any_cast throws.
    Util::Attempt(fmt::format("Execute Message {} Error ----->>>: ", id), [&] { item->Call(message); });
  }
  std::erase_if(messageEvents[id], IsGone);
}

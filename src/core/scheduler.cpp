/*
 * Runs delayed and repeated actions from a single coroutine, which Start launches and which goes
 * over both lists once a frame. Cancelling only marks an item as destroyed; RunPass erases it
 * after its loop, so an action may cancel itself or others while the pass is running.
 */
#include "core/scheduler.h"

#include "core/util.h"
#include "engine/base/clock.h"

namespace {

// Frame times do not add up exactly, and a delay of three frames' length should not take a fourth.
constexpr double kTimeSlack = 1e-5;

// With a delay of 0.05 s, an elapsed 0.049995 s counts as passed.
bool HasPassed(float seconds, double since) { return Clock::Time() - since >= seconds - kTimeSlack; }

template <class Item, class Callback>
Item* FirstWith(const std::vector<std::unique_ptr<Item>>& items, const Callback& action) {
  // Ended items stay listed until the pass is over, so they are skipped here; otherwise a
  // cancelled item could hide a live one with the same action.
  for (const auto& item : items) {
    if (!item->destroyed && item->action == action) return item.get();
  }
  return nullptr;
}

template <class Item>
void RunPass(std::vector<std::unique_ptr<Item>>& items, void (*runIfDue)(Item&)) {
  const auto hasEnded = [](const auto& item) { return item->destroyed || !item->action; };
  // Goes by index because an action may add items and make the vector reallocate. The items
  // themselves do not move, so the reference given to runIfDue stays valid.
  for (size_t i = 0; i < items.size(); ++i) {
    if (!hasEnded(items[i])) runIfDue(*items[i]);
  }
  std::erase_if(items, hasEnded);
}

Routine RunAfter(float time, Action<> action) {
  co_await Seconds(time);
  action();
}

}  // namespace

void Component::After(float seconds, Action<> step) {
  // Bound to this component, so the step is dropped if the component goes first.
  SchudleManger::instance().Schudle(Bind(std::move(step)), seconds);
}

void SchudleManger::Schudle(Action<> action, float time, bool isLoop, int loopCount, Action<> loopFinishCallback) {
  if (isLoop && loopCount <= 0) return;
  // Without a delay the action runs inside this call, not in SafeExecute, so what it throws
  // reaches the caller.
  if (time <= 0) return action();
  _allSchuldeItems.emplace_back(new SchudelItem{std::move(action), time, Clock::Time(), isLoop ? loopCount : 1,
                                                isLoop ? std::move(loopFinishCallback) : nullptr});
}

void SchudleManger::UnSchudle(const Action<>& action) {
  // Ends the first live match only; an action scheduled twice needs two calls.
  if (auto* item = FirstWith(_allSchuldeItems, action)) item->destroyed = true;
}

void SchudleManger::ClearAll() {
  for (const auto& item : _allSchuldeItems) item->destroyed = true;
}

void SchudleManger::LoopSchudle(LoopCondition action, float time, Action<> finshCallback) {
  // An action that is already running keeps its first delay and callback; the new request is
  // ignored.
  if (!action || IsRepeatAdd(action)) return;
  _allLoopSchudleItems.emplace_back(
      new LoopSchudleItem{std::move(action), time, Clock::Time(), std::move(finshCallback)});
}

bool SchudleManger::IsRepeatAdd(const LoopCondition& action) const {
  return FirstWith(_allLoopSchudleItems, action) != nullptr;
}

void SchudleManger::RemoveLoopSchudle(const LoopCondition& action) {
  if (auto* item = FirstWith(_allLoopSchudleItems, action)) item->destroyed = true;
}

void SchudleManger::RemoveLoopSchudleAll() {
  for (const auto& item : _allLoopSchudleItems) item->destroyed = true;
}

void SchudleManger::StopLoopSchudle(const LoopCondition& action) {
  // Only pauses: the last run's time is kept, so after a long pause the action is due on the next
  // pass.
  if (auto* item = FirstWith(_allLoopSchudleItems, action)) item->isStop = true;
}

void SchudleManger::StartLoopchudle(const LoopCondition& action) {
  if (auto* item = FirstWith(_allLoopSchudleItems, action)) item->isStop = false;
}

// Has a routine of its own outside both lists, so UnSchudle and ClearAll do not reach it.
void SchudleManger::MustExecuteSchudle(Action<> action, float time) { StartRoutine(RunAfter(time, std::move(action))); }

void SchudleManger::NextFrame(Action<> action) { MustExecuteSchudle(std::move(action), 0); }

void SchudleManger::SafeExecute(const Action<>& action) {
  Util::Attempt("SchudleManager exceute error ---->>>>", action);
}

bool SchudleManger::SafeExecuteLoopSchulde(const LoopCondition& action) {
  // Stays false if the action throws, so a failing loop ends instead of failing again at every
  // turn.
  bool goOn = false;
  Util::Attempt("Execute loop Schulde error ---------------->>>>>>:", [&] { goOn = action(); });
  return goOn;
}

void SchudleManger::Start() { StartRoutine(RunPasses()); }

Routine SchudleManger::RunPasses() {
  while (true) {
    // The leading colons pick the free function; the member of that name schedules an action.
    co_await ::NextFrame();
    RunPass(_allSchuldeItems, RunIfDue);
    RunPass(_allLoopSchudleItems, RunIfDue);
  }
}

void SchudleManger::RunIfDue(SchudelItem& item) {
  if (!HasPassed(item.delayTime, item.startTime)) return;
  SafeExecute(item.action);
  item.startTime = Clock::Time();
  // With a count of 3, runsLeft goes 2, 1, 0 and the third run ends the item. An action that
  // cancelled its own item gets no finish callback.
  if (item.destroyed || --item.runsLeft > 0) return;
  item.destroyed = true;
  SafeExecute(item.loopFinishCallback);
}

void SchudleManger::RunIfDue(LoopSchudleItem& item) {
  if (item.isStop || !HasPassed(item.delayTime, item.lastExecteTime)) return;
  item.lastExecteTime = Clock::Time();
  if (SafeExecuteLoopSchulde(item.action) || item.destroyed) return;
  // Marked before the callback, so that the callback can start the same action again without
  // IsRepeatAdd refusing it.
  item.destroyed = true;
  SafeExecute(item.finshCallback);
}

#pragma once

#include <memory>
#include <vector>

#include "core/singleton.h"

/// Runs delayed, repeated and polled steps on the main thread. Times are seconds of game time. A step that is bound
/// to a component is dropped once that is gone; `Component::After` is the short way to schedule one.
class SchudleManger : public SingleObject<SchudleManger> {
 public:
  /// Returns whether to keep polling.
  using LoopCondition = Delegate<bool()>;

  /// Runs `action` after `time`, or with `isLoop` that way `loopCount` times and then `loopFinishCallback`.
  /// Without a delay it runs once, inside this call and unguarded.
  void Schudle(Action<> action, float time, bool isLoop = false, int loopCount = 0, Action<> loopFinishCallback = {});
  /// Cancels the first entry with an equal action.
  void UnSchudle(const Action<>& action);
  void ClearAll();

  /// Asks `action` every `time` until it says no or throws, then runs `finshCallback`. A condition that is being
  /// polled already is ignored.
  void LoopSchudle(LoopCondition action, float time, Action<> finshCallback = {});
  bool IsRepeatAdd(const LoopCondition& action) const;
  /// Cancels without running the finish callback.
  void RemoveLoopSchudle(const LoopCondition& action);
  void RemoveLoopSchudleAll();
  /// Pause and resume.
  void StopLoopSchudle(const LoopCondition& action);
  void StartLoopchudle(const LoopCondition& action);

  /// These wait at least until the next frame and cannot be cancelled.
  void MustExecuteSchudle(Action<> action, float time);
  void NextFrame(Action<> action);

  static void SafeExecute(const Action<>& action);
  /// An error counts as false.
  static bool SafeExecuteLoopSchulde(const LoopCondition& action);

 private:
  struct SchudelItem {
    Action<> action;
    float delayTime;
    double startTime;
    int runsLeft;
    Action<> loopFinishCallback;
    bool destroyed = false;
  };

  struct LoopSchudleItem {
    LoopCondition action;
    float delayTime;
    double lastExecteTime;
    Action<> finshCallback;
    bool isStop = false;
    bool destroyed = false;
  };

  void Start() override;
  Routine RunPasses();
  static void RunIfDue(SchudelItem& item);
  static void RunIfDue(LoopSchudleItem& item);

  // Entries are only marked when they end, and swept after a pass, so that steps may schedule and cancel freely.
  std::vector<std::unique_ptr<SchudelItem>> _allSchuldeItems;
  std::vector<std::unique_ptr<LoopSchudleItem>> _allLoopSchudleItems;
};

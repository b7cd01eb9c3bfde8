#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

enum class TaskQuenueType { Onece, Loop };

/// One second after its first frame, calls named operations of other components one after another:
///
///     <TaskQuenueManger type="Loop"><Task obj="Logo" className="Shine" mathName="Play"/></TaskQuenueManger>
class TaskQuenueManger : public Component {
 public:
  struct TaskItem {
    /// The path of the object, from this one.
    std::string obj;
    std::string className;
    std::string mathName;
  };

  /// An operation that takes time passes its routine here; the queue that called it then waits for its end.
  static void WaitFor(RoutineHandle routine);

  void Describe(Schema& schema) override;
  void ReadNested(const Element& element) override;

  std::vector<TaskItem> tasks;
  TaskQuenueType type = TaskQuenueType::Onece;

 private:
  void Start() override;
  Routine RunTasks();
  RoutineHandle Begin(const TaskItem& task) const;

  size_t nowTaskIndex = 0;
};

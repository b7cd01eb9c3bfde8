/*
 * Runs the listed tasks one at a time in a routine. Begin looks up and calls the named operation,
 * which may hand over a routine through WaitFor during that call; RunTasks then polls that routine
 * each frame until it ends.
 */
#include "core/task_queue.h"

#include "engine/base/element.h"
#include "engine/scene/schema.h"

REGISTER_COMPONENT(TaskQuenueManger);

namespace {
constexpr float kStartDelay = 1;
RoutineHandle routineOfLastTask;
}  // namespace

void TaskQuenueManger::WaitFor(RoutineHandle routine) { routineOfLastTask = std::move(routine); }

void TaskQuenueManger::Describe(Schema& schema) { schema.Choice("type", type, {"Onece", "Loop"}).Copied(tasks); }

void TaskQuenueManger::ReadNested(const Element& element) {
  if (element.tag != "Task") return Component::ReadNested(element);
  tasks.push_back({element.Value("obj", "."), element.Value("className"), element.Value("mathName")});
}

void TaskQuenueManger::Start() {
  After(kStartDelay, [this] { StartRoutine(RunTasks()); });
}

Routine TaskQuenueManger::RunTasks() {
  while (nowTaskIndex < tasks.size()) {
    const RoutineHandle running = Begin(tasks[nowTaskIndex]);
    while (running.Running()) co_await NextFrame();
    if (++nowTaskIndex == tasks.size() && type == TaskQuenueType::Loop) nowTaskIndex = 0;
    // Without this wait, a looping list of operations that hand over no routine could spin here
    // without ever giving the frame back.
    co_await NextFrame();
  }
}

RoutineHandle TaskQuenueManger::Begin(const TaskItem& task) const {
  const Ref<Object> target = Find(task.obj);
  if (!target || task.className.empty() || task.mathName.empty()) return {};
  // Cleared before the call, so that an operation that hands over nothing does not return an
  // earlier task's routine.
  routineOfLastTask = {};
  FindOperation(*target, task.className + "." + task.mathName)();
  return routineOfLastTask;
}

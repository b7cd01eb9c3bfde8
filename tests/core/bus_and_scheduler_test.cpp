/*
 * Queues work on the message bus, the scheduler, the task queue and the thread pool, then advances
 * simulated time and compares the order in which callbacks ran. Callbacks append to strings or
 * counters that belong to the test, so all stepping happens while those locals are alive. Errors
 * thrown on purpose are gathered with TakeGuardedErrors, which lets a test show that the rest of a
 * pass still ran. The thread pool is the exception: it is judged by the exit code of a separate
 * process.
 */
#include <latch>
#include <thread>

#include "core/app_const.h"
#include "core/message_bus.h"
#include "core/scheduler.h"
#include "core/task_queue.h"
#include "core/thread_pool.h"
#include "engine/base/clock.h"
#include "engine/base/shutdown.h"
#include "engine/scene/schema.h"
#include "support/engine_test.h"

using ProjectMessage::CoinCountChange;
using ProjectMessage::GameOver;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct Listener : Component {
  void OnCoins(int change) { total += change; }
  // Says yes on the first and second call and no on the third, so a loop that runs to its end
  // leaves polls at 3.
  bool Poll() { return ++polls < 3; }
  Routine Linger() {
    co_await Seconds(2);
    trail += "slow ";
  }
  void Describe(Schema& schema) override {
    schema.Operation("Slow", Bind([this] { TaskQuenueManger::WaitFor(StartRoutine(Linger())); }));
    schema.Operation("Quick", Bind([this] { trail += "quick "; }));
  }

  int total = 0;
  int polls = 0;
  std::string trail;
};
REGISTER_COMPONENT(Listener);

TEST(Bus, DeliversTenEventsAFrameInOrderWhicheverThreadSentThem) {
  std::vector<int> heard;
  MessageManger::instance().AddEvent(CoinCountChange, [&](int change) { heard.push_back(change); });
  std::thread([] {
    for (int i = 0; i < 15; ++i) MessageManger::SendMessage(CoinCountChange, i);
  }).join();
  // Sending only queues: nothing is heard until a frame is stepped, even though the sending thread
  // has already ended.
  EXPECT_TRUE(heard.empty());
  StepFrames();
  EXPECT_THAT(heard, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
  StepFrames();
  EXPECT_EQ(heard.size(), 15u);
}

TEST(Bus, CallsTheLastListenerFirstAndSurvivesWhatListenersDo) {
  MessageManger& bus = MessageManger::instance();
  std::string order;
  const Action<> removed = [&] { order += "removed "; };
  bus.AddEvent(CoinCountChange, [&] { order += "chained"; });
  bus.AddEvent(GameOver, [&] { order += "first "; });
  bus.AddEvent(GameOver, removed);
  // Runs first because it was added last. It removes a listener whose turn has not come, which is
  // then skipped, and adds one that must not hear the event under way. The event it sends is still
  // delivered within the same step, and its throw does not keep "first" from running.
  bus.AddEvent(GameOver, [&] {
    order += "last ";
    bus.RemoveEvent(GameOver, removed);
    bus.AddEvent(GameOver, [&] { order += "added "; });
    MessageManger::SendMessage(CoinCountChange, 1);
    throw std::runtime_error("broken listener");
  });
  MessageManger::SendMessage(GameOver);
  StepFrames();
  EXPECT_EQ(order, "last first chained");
  EXPECT_THAT(TakeGuardedErrors(), ElementsAre(HasSubstr("broken listener")));
}

TEST(Bus, ListenersGoByAnEqualCallbackOrWithTheirOwner) {
  MessageManger& bus = MessageManger::instance();
  const auto leaving = Object::Create("A")->Add<Listener>();
  const auto staying = Object::Create("B")->Add<Listener>();
  const auto owner = Object::Create("Owner");
  // The same callback is added twice for leaving. One RemoveEvent with an equal callback must take
  // both, or its total would be 5 instead of 0.
  for (const auto& one : {leaving, leaving, staying}) bus.AddEvent(CoinCountChange, one->Bind(&Listener::OnCoins));
  bus.AddEvent(
      CoinCountChange, [] { FAIL() << "its owner is gone"; }, owner);
  bus.RemoveEvent(CoinCountChange, leaving->Bind(&Listener::OnCoins));
  owner->Destroy();
  MessageManger::SendMessage(CoinCountChange, 5);
  StepFrames();
  EXPECT_EQ(leaving->total, 0);
  EXPECT_EQ(staying->total, 5);

  // A screen that names no callback removes its own listeners only, as bound or as owned.
  bus.AddEvent(CoinCountChange, leaving->Bind(&Listener::OnCoins));
  bus.AddEvent(
      CoinCountChange, [] { FAIL() << "its owner removed it"; }, leaving);
  // Passes the component itself rather than a callback. Both its bound listener and the one it
  // owns go, while staying hears the second event and rises from 5 to 10.
  bus.RemoveEvent(CoinCountChange, &*leaving);
  MessageManger::SendMessage(CoinCountChange, 5);
  StepFrames();
  EXPECT_EQ(leaving->total, 0);
  EXPECT_EQ(staying->total, 10);
}

TEST(Scheduler, RunsDelayedAndRepeatedStepsOnTheirFrames) {
  SchudleManger& scheduler = SchudleManger::instance();
  std::string runs;
  const auto note = [&](const char* name) {
    // The name is copied because note's parameter is gone by the time the step runs; runs outlives
    // every step.
    return [&, name] { runs += name + std::to_string(Clock::FrameCount()) + " "; };
  };
  scheduler.Schudle(note("once"), 0.5f);
  scheduler.Schudle(note("repeat"), 1.5f, true, 3, note("finish"));
  scheduler.Schudle(note("never"), 1, true, 0, note("never"));
  scheduler.Schudle(note("now"), 0, true, 3, note("never"));
  scheduler.MustExecuteSchudle(note("must"), 0);
  StepSeconds(8);
  // The frames show 30 steps a second: 0.5 s is frame 15, and 1.5 s repeats at 45, 90 and 135,
  // followed by its finish callback. A zero delay runs at once and drops the repeats, a repeat
  // count of 0 runs nothing, and MustExecuteSchudle waits for the next frame.
  EXPECT_EQ(runs, "now0 must1 once15 repeat45 repeat90 repeat135 finish135 ");
}

TEST(Scheduler, APassGoesOnAfterErrorsCancellationsAndDeadOwners) {
  SchudleManger& scheduler = SchudleManger::instance();
  const auto screen = Object::Create("Screen")->Add<Listener>();
  const Action<> cancelled = [] { FAIL() << "cancelled"; };
  bool lastRan = false;
  scheduler.Schudle([] { throw std::runtime_error("broken step"); }, 1);
  // All these steps fall due in the same pass. This one cancels a later step and destroys the
  // owner of another, so neither may run although both were already due.
  screen->After(1, [&] {
    scheduler.UnSchudle(cancelled);
    screen->object()->Destroy();
  });
  scheduler.Schudle(cancelled, 1);
  screen->After(1, [] { FAIL() << "its screen is gone"; });
  scheduler.Schudle([&] { lastRan = true; }, 1);
  StepSeconds(1);
  EXPECT_TRUE(lastRan);
  EXPECT_THAT(TakeGuardedErrors(), ElementsAre(HasSubstr("broken step")));
}

TEST(Scheduler, PollsAConditionUntilItSaysNoOrThrows) {
  SchudleManger& scheduler = SchudleManger::instance();
  const auto asked = Object::Create("Asked")->Add<Listener>();
  int finished = 0;
  // Adding an equal condition again starts no second loop: after 0.3 s polls is 1, not 2.
  for (int i = 0; i < 2; ++i) scheduler.LoopSchudle(asked->Bind(&Listener::Poll), 0.2f, [&] { finished += 1; });
  // A condition that throws ends its loop like one that says no, and its finish callback still
  // adds 10. With 1 from the other loop, finished is 11.
  scheduler.LoopSchudle([]() -> bool { throw std::runtime_error("broken"); }, 0.2f, [&] { finished += 10; });
  StepSeconds(0.3);
  scheduler.StopLoopSchudle(asked->Bind(&Listener::Poll));
  StepSeconds(2);
  EXPECT_EQ(asked->polls, 1);
  scheduler.StartLoopchudle(asked->Bind(&Listener::Poll));
  StepSeconds(2);
  EXPECT_EQ(asked->polls, 3);
  EXPECT_EQ(finished, 11);
  EXPECT_EQ(TakeGuardedErrors().size(), 1u);
}

TEST(TaskQueue, WaitsForEachTaskAndSkipsUnknownOnes) {
  // The second task names a missing object and the third an unknown operation; both are passed
  // over. Quick has to wait out the two seconds of Slow, or the trail would begin with "quick".
  const auto root = BuildFromXml(R"(<Object><Listener/><TaskQuenueManger>
      <Task className="Listener" mathName="Slow"/><Task obj="Missing" className="Listener" mathName="Quick"/>
      <Task className="Listener" mathName="Unknown"/><Task className="Listener" mathName="Quick"/>
    </TaskQuenueManger></Object>)");
  StepSeconds(6);
  EXPECT_EQ(root->Get<Listener>()->trail, "slow quick ");
}

TEST(ThreadPool, RunsFiveJobsAtOnceAndEndsThemBeforeTheProgramsStaticsDie) {
  const auto exitWhileBusy = [] {
    static std::latch started(5);
    static std::atomic<int> running = 0;
    for (int i = 0; i < 20; ++i) {
      ThreadPoolManager::instance().DoThing([] {
        if (++running > 5) std::abort();
        started.count_down();
        while (!Shutdown::Begun()) AppConst::ResUpdateUrl();
        // Keeps the job busy for a while after shutdown begins, so an exit that did not wait for
        // it would find running above zero.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        --running;
      });
    }
    // Exit must begin while five jobs are inside their loops, not before they have started.
    started.wait();
    // Ends the process with the number of jobs still running in place of the 9, so code 0 means
    // they had all ended by then.
    std::atexit([] { std::_Exit(running); });
    std::exit(9);
  };
  EXPECT_EXIT(exitWhileBusy(), testing::ExitedWithCode(0), "");
}

}  // namespace

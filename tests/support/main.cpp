/*
 * Starts the test program and gives each test its own data and cache folders, which are removed
 * when it ends.
 */
#include "engine/base/application.h"
#include "engine/base/random.h"
#include "support/engine_test.h"

namespace {

/// Gives each test a clean device, and fails it for the errors that the guard swallowed.
class DeviceSetup : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    Application& application = Application::Get();
    application.persistentDataPath = TestFolder() / "data";
    application.temporaryCachePath = TestFolder() / "cache";
    // For a program at `build/bin/tests` this gives `build/assets`, whatever the working
    // directory.
    application.assetsPath = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "assets";
    std::filesystem::create_directories(application.persistentDataPath);
    std::filesystem::create_directories(application.temporaryCachePath);
    // The same seed for each test keeps its outcome from depending on which tests ran before.
    Random::Seed(1);
  }

  void OnTestEnd(const testing::TestInfo&) override {
    for (const std::string& error : TakeGuardedErrors()) ADD_FAILURE() << "guarded error: " << error;
    std::error_code ignored;
    std::filesystem::remove_all(TestFolder(), ignored);
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  // The listener list takes ownership, so nothing here deletes it.
  testing::UnitTest::GetInstance()->listeners().Append(new DeviceSetup);
  return RUN_ALL_TESTS();
}

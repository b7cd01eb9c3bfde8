#include "startup/save_watch.h"

#include "device/sdk_manager.h"
#include "engine/base/saved_files.h"
#include "startup/resource_pipeline.h"
#include "ui/overlay.h"

namespace {
constexpr float kRetryInterval = 2;
constexpr char kNotice[] = "Your progress cannot be saved. Please free some space before you quit.";
constexpr char kUnreadableNotice[] =
    "Your saved game cannot be read. To keep it safe, nothing has been changed, and the game will close now.";
constexpr char kUnwritableNotice[] =
    "Your game cannot be saved, as its folder cannot be written. To keep what is saved safe, the game will close now.";
}  // namespace

Routine WatchSaving() {
  for (bool told = false;;) {
    co_await Seconds(kRetryInterval);
    if (SavedFiles::CatchUp()) {
      told = false;
    } else if (!told && GameManager::initialize) {  // The overlay's pack cannot be found any sooner.
      told = true;
      TipUIManagerCtrl::instance().ShowErrorTip(kNotice);
    }
  }
}

Routine WatchForUnreadableSaves() {
  while (!SavedFiles::Stopped() || !GameManager::initialize) co_await NextFrame();
  // While another notice is up, this one would be ignored, and the game would go on without saving.
  while (TipUIManagerCtrl::instance().HoldsErrorTip()) co_await NextFrame();
  TipUIManagerCtrl::instance().ShowErrorTip(SavedFiles::StoppedForWriting() ? kUnwritableNotice : kUnreadableNotice,
                                            [] { SDKManager::instance().QuitGame(); });
}

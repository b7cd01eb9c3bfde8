#include "startup/save_watch.h"

#include "engine/base/saved_files.h"
#include "startup/resource_pipeline.h"
#include "ui/overlay.h"

namespace {
constexpr float kRetryInterval = 2;
constexpr char kNotice[] = "Your progress cannot be saved. Please free some space before you quit.";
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

/*
 * Takes a tapped level item into its level, downloading the level's pack first when needed.
 * Derived lists call Enter to open a level and Download to fetch one, and the entry counter links
 * the two: a finished download continues only if no level was entered meanwhile.
 */
#include "lobby/levels/level_entrance.h"

#include <memory>

#include "bingo/navigation.h"
#include "data/player_global_data.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "rooms/level_packs.h"
#include "ui/animation/value_tween.h"
#include "ui/overlay.h"
#include "ui/ui_manager.h"

namespace {
constexpr float kTintTime = 1;
/// Told once for each tap that found no pack; the next tap tries again.
constexpr char kDownloadFailed[] = "The level could not be downloaded. Check your connection and tap it again.";
}  // namespace

bool LevelEntrance::PlayerHasReached(const GameLevelConfig& row) {
  return PlayerGlobalData::PlayerCurrentLevel() >= row.unlockLevel;
}

void LevelEntrance::ShowLock(const Ref<Object>& item, const GameLevelConfig& row, bool locked) {
  item->Child("Lock")->SetActive(locked);
  item->Get<Text>("Lock/#0")->text = "Lv." + std::to_string(row.unlockLevel);
}

void LevelEntrance::SetLevelItemColor(const Ref<Object>& item, Color startColor, Color targetColor) {
  const Ref<Image> image = item->Get<Image>();
  // Applied at once, so the item has its starting colour before the tween's first step.
  image->color = startColor;
  SampleTweenVaule::FloatTween(this, 0, 1, kTintTime,
                               [=](float t) { image->color = Lerp(startColor, targetColor, t); });
}

bool LevelEntrance::Enter(GamePlayType type, int level) {
  ++m_Entries;
  GameTypeMannager::gamePlayType = type;
  PlayerGlobalData::gameNowPlayTypeLevel = level;
  return GameTypeMannager::instance().OpenGameMianByLevel(level);
}

void LevelEntrance::Download(GamePlayType type, int level, const Ref<Object>& item, Action<> again) {
  GameLevelResCtrl& packs = GameLevelResCtrl::instance();
  if (packs.IsLoading(type, level)) return;
  // The count is copied at the tap and compared when the download is over: taken at 3, it no
  // longer matches once Enter has made it 4, and the retry is dropped.
  const auto retry = [this, again, entries = m_Entries] {
    if (entries == m_Entries && UIManager::instance().GetNowUI() == UITypeDefine::Dating) again();
  };
  // Without a network the end comes before the call returns, and the item is never dimmed.
  const auto dimmed = std::make_shared<bool>(false);
  const auto onEnd = [this, item, retry, dimmed](bool arrived) {
    if (*dimmed) SetLevelItemColor(item, _lockColor, kWhite);
    if (!arrived) return TipUIManagerCtrl::instance().ShowErrorTip(kDownloadFailed);
    // Waits out the fade back to white, and the retry then checks the screen and the count as they
    // are by that time.
    After(kTintTime, retry);
  };
  // Under the item, the percentage scrolls along with it.
  BingoCommonFunction::DoDownLoadLevel(type, level, item, item->Position(), Bind(onEnd));
  if (packs.IsLoading(type, level)) {
    *dimmed = true;
    SetLevelItemColor(item, kWhite, _lockColor);
  }
}

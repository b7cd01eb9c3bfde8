#include "lobby/levels/level_entrance.h"

#include "bingo/navigation.h"
#include "data/player_global_data.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "rooms/level_packs.h"
#include "ui/animation/value_tween.h"
#include "ui/ui_manager.h"

namespace {
constexpr float kTintTime = 1;
}

bool LevelEntrance::PlayerHasReached(const GameLevelConfig& row) {
  return PlayerGlobalData::PlayerCurrentLevel() >= row.unlockLevel;
}

void LevelEntrance::ShowLock(const Ref<Object>& item, const GameLevelConfig& row, bool locked) {
  item->Child("Lock")->SetActive(locked);
  item->Get<Text>("Lock/#0")->text = "Lv." + std::to_string(row.unlockLevel);
}

void LevelEntrance::SetLevelItemColor(const Ref<Object>& item, Color startColor, Color targetColor) {
  const Ref<Image> image = item->Get<Image>();
  image->color = startColor;
  SampleTweenVaule::FloatTween(this, 0, 1, kTintTime,
                               [=](float t) { image->color = Lerp(startColor, targetColor, t); });
}

void LevelEntrance::Enter(GamePlayType type, int level) {
  ++m_Entries;
  GameTypeMannager::gamePlayType = type;
  PlayerGlobalData::gameNowPlayTypeLevel = level;
  GameTypeMannager::instance().OpenGameMianByLevel(level);
}

void LevelEntrance::Download(GamePlayType type, int level, const Ref<Object>& item, Action<> again) {
  const auto retry = [this, again, entries = m_Entries] {
    if (entries == m_Entries && UIManager::instance().GetNowUI() == UITypeDefine::Dating) again();
  };
  SetLevelItemColor(item, kWhite, _lockColor);
  // Under the item, the percentage scrolls along with it.
  BingoCommonFunction::DoDownLoadLevel(type, level, item, item->Position(), Bind([this, item, retry](bool) {
                                         SetLevelItemColor(item, _lockColor, kWhite);
                                         After(kTintTime, retry);
                                       }));
}

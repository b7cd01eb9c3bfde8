/*
 * Builds one item for each themed level from a template and opens the level that is tapped. A tap
 * passes from OnClickLevel to OpenLevel, which checks the player's level and then either enters
 * the level or downloads it and comes back. Levels count from 1 here, so level n is row n - 1 of
 * the table.
 */
#include "lobby/levels/themed_level_list.h"

#include "core/app_const.h"
#include "core/catalogues/constants.h"
#include "core/util.h"
#include "data/player_global_data.h"
#include "engine/widgets/button.h"
#include "resources/resource_manager.h"
#include "resources/sound_manager.h"
#include "rooms/level_packs.h"
#include "ui/copies.h"

REGISTER_COMPONENT(SpecilBingoLevelCtrl);

namespace {
constexpr GamePlayType kThemed = GamePlayType::SpecilBingo;
}

void SpecilBingoLevelCtrl::Awake() {
  _levelItemParent = Child("LevelSelect/Viewport/Content");
  m_ItemTemplate = _levelItemParent->Child("level");
  m_ItemTemplate->SetActive(false);
  specilLevelConfigs = PlayerGlobalData::GetLevelConfigs(kThemed);
  InitUI();
  // Hiding comes last, after the items have been made.
  SetActive(false);
}

void SpecilBingoLevelCtrl::InitUI() {
  if (std::exchange(_isInit, true)) return;
  for (int level = 1; level <= std::ssize(specilLevelConfigs); ++level) CreateLevelItem(level);
  // This follows the loop so that the sign stands behind the new items. With the template first
  // and the sign last, the item of level n is child n, which DoDownLoadLevel relies on.
  _levelItemParent->Child("ComeSoon")->SetAsLastSibling();
}

void SpecilBingoLevelCtrl::CreateLevelItem(int level) {
  const GameLevelConfig& row = specilLevelConfigs.at(level - 1);
  const Ref<Object> item = ShowCopy(m_ItemTemplate);
  item->Get<Button>("Icon")->onClick += Bind([this, level] { OnClickLevel(level); });
  ShowAtNativeSize(item->Get<Image>("Icon"), ResourceManager::instance().LoadAsset<Sprite>(
                                                 ProjectContString::levelIconBundleName, std::to_string(level), this));
  // The lock goes by the player's level alone, so with AppConst::IsOpenLevel set an item can show
  // a lock and still open.
  ShowLock(item, row, !PlayerHasReached(row));
}

void SpecilBingoLevelCtrl::OnClickLevel(int level) {
  SoundManager::instance().PlayEffectSound(BingoContString::sf_click);
  // The sound is kept out of OpenLevel, which also runs as the download's callback and so makes no
  // click then.
  OpenLevel(level);
}

bool SpecilBingoLevelCtrl::CheckLevelIsOpen(int level) const {
  // at() throws for a level outside the table, though not when AppConst::IsOpenLevel has already
  // settled the answer.
  return AppConst::IsOpenLevel || PlayerHasReached(specilLevelConfigs.at(level - 1));
}

void SpecilBingoLevelCtrl::OpenLevel(int level) {
  Util::Log("open themed level " + std::to_string(level));
  if (!CheckLevelIsOpen(level)) return;
  if (!GameLevelResCtrl::LevelFileIsExesit(kThemed, level)) return DoDownLoadLevel(level);
  // Set before Enter, so that no small level is carried over from a classic round.
  PlayerGlobalData::gameNowPlaySmallLevel = 0;
  Enter(kThemed, level);
}

void SpecilBingoLevelCtrl::DoDownLoadLevel(int level) {
  // Child 0 is the template.
  Download(kThemed, level, _levelItemParent->ChildAt(level)->Child("Icon"), Bind([this, level] { OpenLevel(level); }));
}

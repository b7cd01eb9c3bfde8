/*
 * Takes the marks that a level-up leaves in the account store and turns them into one notice.
 * `CheckHaveOpenBigLevel` reads and clears the marks and, if it found any, opens the screen with
 * the callback and the list filled in. `Start` then words the announcement and shows an icon for
 * each item in the list. The caller learns the outcome through the callback: at once when nothing
 * was marked, otherwise from the button pressed.
 */
#include "lobby/new_theme_notice.h"

#include <fmt/core.h>

#include "bingo/navigation.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "engine/widgets/text.h"
#include "resources/resource_manager.h"
#include "ui/copies.h"
#include "ui/overlay.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(TipHaveBigLevelOpenUICtrl);

namespace {

// One item gives "A new Theme", two give "Two new Themes". The comparison with the table's size
// keeps a larger count from reading past its end; such a count gets no number word.
std::string Announcement(size_t count) {
  constexpr const char* kWords[] = {"", "A", "Two", "Three"};
  return fmt::format("You have unlocked {0} new Theme{1}", count < std::size(kWords) ? kWords[count] : "",
                     count > 1 ? "s" : "");
}

}  // namespace

void TipHaveBigLevelOpenUICtrl::CheckHaveOpenBigLevel(Action<int> callback) {
  std::vector<LevelOpenItem> items;
  // Zero stands for no mark, so a level of 0 cannot be announced. The mark is cleared before the
  // screen opens, which keeps the same unlock from being announced again.
  const auto takeMark = [&](const char* key, GamePlayType type) {
    const int level = AccountDataManager::GetInt(key);
    if (level == 0) return;
    AccountDataManager::SetInt(key, 0);
    items.push_back({type, level});
  };
  takeMark(SampleDataKey::HaveClassBingoOpenNewBigLevel, GamePlayType::ClassBingo);
  takeMark(SampleDataKey::HaveSpecilBingoOpenNewBigLevel, GamePlayType::SpecilBingo);
  if (items.empty()) return callback(NothingNew);

  const auto fill = [callback, items](Ref<TipHaveBigLevelOpenUICtrl> notice) {
    notice->_callback = callback;
    notice->_openItems = items;
  };
  UIManager::instance().OpenUI<TipHaveBigLevelOpenUICtrl>(UITypeDefine::HaveBigLevelOpenTipUI, fill);
}

void TipHaveBigLevelOpenUICtrl::Start() {
  Get<Image>("Bakcgoround")->sprite =
      ResourceManager::instance().LoadAsset<Sprite>(PlayerGlobalData::levelBundleName(), "bg", this);
  OnClick("Content/Lobby", Bind(&TipHaveBigLevelOpenUICtrl::GoToLobby));
  OnClick("Content/Resume", Bind(&TipHaveBigLevelOpenUICtrl::Resume));
  PopIn();
  if (!_openItems.empty()) Get<Text>("Content/TipText")->text = Announcement(_openItems.size());
  for (const LevelOpenItem& item : _openItems) ShowIcon(item);
}

void TipHaveBigLevelOpenUICtrl::ShowIcon(const LevelOpenItem& item) {
  using namespace BingoContString;
  ResourceManager& resources = ResourceManager::instance();
  const std::string name = std::to_string(item.openLevel);
  const Ref<Image> icon = ShowCopy(Child("Content/LevelIcons/#0"))->Get<Image>(ToString(item.type));
  icon->SetActive(true);
  ShowAtNativeSize(icon, item.type == GamePlayType::ClassBingo
                             ? resources.LoadAsset<Sprite>(classBingoLevelSprite, name, this)
                             : resources.LoadMulitSprite(commimageBundleName, specilBingoLevelIconsName, name, this));
}

void TipHaveBigLevelOpenUICtrl::GoToLobby() const {
  // The callback is captured by copy and `this` is not captured, because the closure closes this
  // very screen before it calls back.
  TipUIManagerCtrl::instance().ShowCloudEffect(false, false, [callback = _callback] {
    UIManager::instance().Close(UITypeDefine::HaveBigLevelOpenTipUI, true, true);
    GameTypeMannager::instance().OpenDating();
    callback(WentToLobby);
  });
}

void TipHaveBigLevelOpenUICtrl::Resume() {
  Dismiss([callback = _callback] { callback(Resumed); });
}

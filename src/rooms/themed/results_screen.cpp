/*
 * Shows the results of a themed level and leads on to another game or the lobby. The level's
 * backdrop and a set of covers dress the puzzle picture. Both buttons go through an advertisement
 * step and then the notice about new levels, whose answer decides whether there is still a screen
 * to open.
 */
#include "bingo/navigation.h"
#include "bingo/results/summary.h"
#include "core/catalogues/constants.h"
#include "data/player_global_data.h"
#include "lobby/new_theme_notice.h"
#include "resources/resource_manager.h"
#include "store/ads/ads_manager.h"
#include "ui/ui_manager.h"

/// The results screen of the themed levels, whose puzzle picture is the level's backdrop.
class SpecilBingoSummrayUICtrl : public BingoSumaryCtrl {
  using Notice = TipHaveBigLevelOpenUICtrl;

  void ChildAwake() override {
    _mapBack->overrideSprite =
        ResourceManager::instance().LoadAsset<Sprite>(PlayerGlobalData::levelBundleName(), "bg", this);
  }

  void InitMap() override {
    // The asset is named after the number of pieces, so a picture of 9 loads "9". If there is
    // none, the base set-up still runs.
    const Ref<Object> covers = ResourceManager::instance().LoadAsset<Object>(
        BingoContString::specilMapPrefabPath, std::to_string(nowLevelYaZhudata->mapTotalCount));
    if (covers) covers->SetParent(_mapSpriteParent);
    BingoSumaryCtrl::InitMap();
  }

  void OnclickClose() override {
    AfterOccasionalAd([] { Notice::CheckHaveOpenBigLevel(PlayAgain); });
  }

  void OnclickLobby() override {
    // This screen closes before the advertisement, so the steps that follow are static and use
    // nothing of it. For another game it stays open until the notice has answered.
    UIManager::instance().Close(UITypeDefine::SpecilBingoSummaryUI);
    AdsSuperManager::instance().ShowInterAd([] { Notice::CheckHaveOpenBigLevel(GoToLobby); });
  }

  // These get the notice's answer. It may have opened the lobby itself.

  static void PlayAgain(int answer) {
    UIManager::instance().Close(UITypeDefine::SpecilBingoSummaryUI);
    if (answer != Notice::WentToLobby) UIManager::instance().OpenUI(UITypeDefine::SpecilBingoYazhuUI);
  }

  static void GoToLobby(int answer) {
    if (answer != Notice::WentToLobby) GameTypeMannager::instance().OpenDating();
  }
};

REGISTER_COMPONENT(SpecilBingoSummrayUICtrl);

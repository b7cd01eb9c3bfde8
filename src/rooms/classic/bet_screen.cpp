#include "rooms/classic/bet_screen.h"

#include "bingo/data/round_data.h"
#include "bingo/navigation.h"
#include "core/catalogues/constants.h"
#include "data/player_global_data.h"
#include "engine/widgets/button.h"
#include "lobby/lobby.h"
#include "ui/animation/clip_playback.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(ClassBingoYazhuUiCtrl);

namespace {

constexpr float kRulesDelay = 1;

/// The couple room and the gift room have a rules screen; the others make do with the plain popup.
bool HasRulesScreen() {
  return PlayerGlobalData::gameNowPlayTypeLevel == 2 || PlayerGlobalData::gameNowPlayTypeLevel == 3;
}

}  // namespace

void ClassBingoYazhuUiCtrl::ChildAwake() {
  instance = this;
  ShowLevelArt(BingoContString::classBingoLevelSprite);
  _content->Get<Button>("Tip")->onClick += Bind(&ClassBingoYazhuUiCtrl::OnClickTipButton);
  _content->Get<Button>("Close")->onClick += Bind(&ClassBingoYazhuUiCtrl::OnClickClose);
  AnimationExtent::OrderPlay(_content->Get<Animation>());
}

// Rules opened during creation would lie under this screen, which is only then put on top.
void ClassBingoYazhuUiCtrl::ChildStart() { CheckOpenRuler(); }

void ClassBingoYazhuUiCtrl::CheckOpenRuler() {
  if (PlayerGlobalData::playerIntoCurrentLevelTimes() != 0) return;
  After(HasRulesScreen() ? 0 : kRulesDelay, [this] {
    if (!IsLeaving()) OnClickTipButton();
  });
  PlayerGlobalData::SetPlayerIntoCurrentLevelTimes(1);
}

void ClassBingoYazhuUiCtrl::OnClickTipButton() {
  if (HasRulesScreen()) {
    GameTypeMannager::instance().OpenRulerUI(currentPlayType, PlayerGlobalData::gameNowPlayTypeLevel);
  } else {
    UIManager::instance().OpenUI(UITypeDefine::BingoRuluerUI_new);
  }
}

// The lobby stopped its music for the bet screen; a new lobby starts it by itself.
void ClassBingoYazhuUiCtrl::OnClickClose() {
  PopOut();
  DatingUICtrl::instance ? DatingUICtrl::DatingOpenBackground() : GameTypeMannager::instance().OpenDating();
}

void ClassBingoYazhuUiCtrl::PopOut() {
  BeginLeaving();
  AnimationExtent::ReserverPlay(_content->Get<Animation>());
  After(BingoDataMannager::colseUIUseTime, Bind(&ClassBingoYazhuUiCtrl::CloseScreen));
}

// The room is quiet, but the player's music setting stays as it is, for the lobby to play by when it opens again.
void ClassBingoYazhuUiCtrl::OpenLevel() {
  DatingUICtrl::DatingCloseBackground();
  EnterRoom();
}

void ClassBingoYazhuUiCtrl::EnterRoom() {
  GameTypeMannager::instance().OpenBingoMainGame(Bind([this](const Ref<Object>&) {
    UIManager::instance().Close(UITypeDefine::ClassBingoLevelSelect);
    After(BingoDataMannager::openUIUseTime, Bind(&ClassBingoYazhuUiCtrl::CloseScreen));
  }));
}

void ClassBingoYazhuUiCtrl::CloseScreen() {
  const Ref<Object> screen = object();
  UIManager::instance().Close(UITypeDefine::ClassBingoYaZhuUI);
  ::Destroy(screen);  // A level's own bet screen is not one that the manager keeps.
}

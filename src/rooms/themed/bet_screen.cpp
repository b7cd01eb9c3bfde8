/*
 * Brings in the bet screen of a themed level and takes it away again. ChildAwake wires the
 * buttons, shows the level's art and fades the screen in; ChildStart sets up the top bar and
 * starts the routine that slides bar and content in after the scenery has been seen. Going home
 * and opening the level both end in FadeOut, which closes the screen through the UIManager.
 */
#include "bingo/bet_screen.h"

#include "bingo/data/round_data.h"
#include "bingo/navigation.h"
#include "bingo/top_bar.h"
#include "core/catalogues/constants.h"
#include "data/player_global_data.h"
#include "engine/widgets/button.h"
#include "lobby/lobby.h"
#include "ui/animation/color_animation.h"
#include "ui/animation/gradual_change.h"
#include "ui/animation/value_tween.h"
#include "ui/ui_manager.h"

/// The bet screen of the themed levels. It shows the level's scenery first and then slides in.
class SpecilBingoYaZhuUICtrl : public BingoYaZhuaCtrl {
  static constexpr float kSceneryTime = 1;
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kSlideDistance = 1334;
  static constexpr float kBarHeight = 106;

  void ChildAwake() override {
    _content->Get<Button>("Tip")->onClick += OnClickTipButton;
    // The same way out as the top bar's home button, where the classic bet screens have theirs.
    _content->Get<Button>("Close")->onClick += Bind(&SpecilBingoYaZhuUICtrl::OnClickBackHome);
    ShowLevelArt(ProjectContString::levelIconBundleName);
    JianBianInterCtrl::JianBianByAlpha(object(), 0, 1, BingoDataMannager::openUIUseTime);
  }

  void ChildStart() override {
    _content->SetAsLastSibling();
    const Ref<TopBarCtrl> bar = Get<TopBarCtrl>("TopBar");
    bar->SetTopBarType(TopBarType::Bingo);
    bar->onClickBackHome += Bind(&SpecilBingoYaZhuUICtrl::OnClickBackHome);
    StartRoutine(PlayUIShowAnimation(bar->object()));
  }

  Routine PlayUIShowAnimation(Ref<Object> bar) {
    _content->SetActive(false);
    bar->SetActive(false);
    co_await Seconds(kSceneryTime);
    _content->SetActive(true);
    bar->SetActive(true);
    const auto slide = [this, bar](float t) {
      // From t = 0 to t = 1 the bar goes from 53 to -53 vertically, and the content from -1334 to
      // 0 horizontally.
      bar->anchoredPosition = {0, kBarHeight * (0.5f - t)};
      _content->anchoredPosition = {-kSlideDistance * (1 - t), 0};
    };
    // Puts both at their starting places at once, without waiting for the tween's first step.
    slide(0);
    SampleTweenVaule::FloatTween(this, 0, 1, kSlideTime, slide, [this] {
      // The rules open by themselves only when the entry count for this level is 0, and not over a
      // screen that the player left during the slide.
      if (!IsLeaving() && PlayerGlobalData::playerIntoCurrentLevelTimes() == 0) OnClickTipButton();
    });
  }

  static void OnClickTipButton() {
    GameTypeMannager::instance().OpenRulerUI(currentPlayType, PlayerGlobalData::gameNowPlayTypeLevel);
  }

  void OnClickBackHome() {
    // Comes first, so that a slide still running finds the screen leaving when it ends.
    BeginLeaving();
    if (!DatingUICtrl::instance) GameTypeMannager::instance().OpenDating();
    FadeOut(DatingUICtrl::DatingOpenBackground);
  }

  // The level list has stopped the lobby's music already; the player's setting is left as it is.
  void OpenLevel() override {
    GameTypeMannager::instance().OpenBingoMainGame(Bind([this](const Ref<Object>&) { FadeOut(); }));
  }

  void FadeOut(Action<> then = nullptr) {
    ColorAnimation::OnlyCanvasGroup(object(), BingoDataMannager::UICloseAlpha, BingoDataMannager::colseUIUseTime);
    // Waits as long as the fade lasts, so the screen is not closed halfway through it. The lambda
    // holds only the follow-up action and not the screen, which it has just closed when the action
    // runs.
    After(BingoDataMannager::colseUIUseTime, [then] {
      UIManager::instance().Close(UITypeDefine::SpecilBingoYazhuUI);
      then();
    });
  }
};

REGISTER_COMPONENT(SpecilBingoYaZhuUICtrl);

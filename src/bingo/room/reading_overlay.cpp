/*
 * Lays the notices and offers over a round: the rocket and extra-balls sales, the number board,
 * and short tips that go away by timer. Awake wires the buttons and the round's messages, and the
 * game's start, its end and the last called number then decide which panel slides in, pops up or
 * closes. A purchase runs from a tap through the purchase manager to a success handler, which
 * first holds the round open and then delivers to the game. Closing takes two steps, an animation
 * and then a timer or arrival callback that deactivates the object, so the time constants must fit
 * the clips and tweens.
 */
#include "bingo/room/reading_overlay.h"

#include "bingo/common_functions.h"
#include "bingo/data/round_data.h"
#include "bingo/room/ball_tray.h"
#include "bingo/room/bingo_feed.h"
#include "bingo/room/round_engine.h"
#include "bingo/room/tool_overlay.h"
#include "core/message_bus.h"
#include "data/history_records.h"
#include "engine/widgets/button.h"
#include "resources/resource_manager.h"
#include "resources/sound_manager.h"
#include "store/purchases/goods.h"
#include "store/purchases/purchase_manager.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/linear_tween.h"
#include "ui/animation/swap_position.h"
#include "ui/animation/value_tween.h"
#include "ui/copies.h"

REGISTER_COMPONENT(ReziBingoReadingUICtrl);

namespace {

constexpr float kClipTime = 0.5f;
constexpr float kPopTime = 0.3f;
constexpr float kTipTime = 3;
constexpr int kBallsPerPurchase = 3;

/// What is bought takes up to a second to arrive, and the round must still be on then.
void HoldRoundForDelivery() {
  // Both success handlers call this before delivering. The rocket leaves kClipTime (0.5 s) after
  // its payment is reported, well inside the 1.2 s asked for here.
  constexpr float kDeliveryTime = 1.2f;
  BingoToolUiCtrl::instance.As<ReziBingoToolsUICtrl>()->HoldEnd(kDeliveryTime);
}

void SlideOutAndHide(const Ref<Object>& panel) {
  const Ref<SwapPosition> slide = panel->Get<SwapPosition>();
  // One that is out already, as the board is while the bingo feed is shown, goes at once.
  if (!slide->nowPosIsTarget) return panel->SetActive(false);
  // Deactivation waits for the arrival callback, since hiding the panel at once would cut the
  // slide short.
  slide->Swap(false, [](const Ref<SwapPosition>& arrived) { arrived->SetActive(false); });
}

void SlideIn(const Ref<Object>& panel) {
  // Activated before the swap, because SlideOutAndHide leaves the panel inactive.
  panel->SetActive(true);
  panel->Get<SwapPosition>()->Swap(true);
}

}  // namespace

void BingoTimeReadingUICtrl::Awake() {
  instance = this;
  _buyHuoJianPanel = Child("BuyHuoJian");
  _openBuyHuojianPanleButton = Child("HuoJianEffect/HuoJian");
  _openBuyHuojianPanleButton->Get<Button>()->onClick += Bind(&BingoTimeReadingUICtrl::OnClickShowBuyHuoJianPanel);
  _buyHuoJianPanel->Get<Button>("content/Buy")->onClick += Bind(&BingoTimeReadingUICtrl::OnBuyHuoJian);
  _buyHuoJianPanel->Get<Button>("content/NoBuy")->onClick += Bind(&BingoTimeReadingUICtrl::OnNoBuyHuoJian);
  Get<Button>("BounsPoolTip/Content/StartNow")->onClick += Bind(&BingoTimeReadingUICtrl::OnClickStartNow);
  // ChildAwake comes before RegisterEvent, so the derived class has found its panels before a
  // message can reach handlers such as OnGameStart, which use them.
  ChildAwake();
  RegisterEvent();
}

void BingoTimeReadingUICtrl::RegisterEvent() {
  MessageManger::instance().AddEvent(ProjectMessage::CallNumberOver, Bind(&BingoTimeReadingUICtrl::OnCallNumberOver));
  MessageManger::instance().AddEvent(ProjectMessage::GameStart, Bind(&BingoTimeReadingUICtrl::OnGameStart));
  MessageManger::instance().AddEvent(ProjectMessage::GameOver, Bind(&BingoTimeReadingUICtrl::OnGameOver));
}

// Mirrors RegisterEvent pair by pair and runs from OnDestroy. A message added there needs its
// removal here, or the message manager would keep a handler bound to a destroyed overlay.
void BingoTimeReadingUICtrl::ReomveEvent() {
  MessageManger::instance().RemoveEvent(ProjectMessage::CallNumberOver,
                                        Bind(&BingoTimeReadingUICtrl::OnCallNumberOver));
  MessageManger::instance().RemoveEvent(ProjectMessage::GameStart, Bind(&BingoTimeReadingUICtrl::OnGameStart));
  MessageManger::instance().RemoveEvent(ProjectMessage::GameOver, Bind(&BingoTimeReadingUICtrl::OnGameOver));
}

void BingoTimeReadingUICtrl::ShowGameOverTip(Action<> callback) {
  const Ref<Object> tip = Child("GameOverTip");
  SoundManager::instance().PlayEffectSound(BingoContString::sf_round_over);
  tip->SetActive(true);
  AnimationExtent::OrderPlay(tip->Get<Animation>("#0"));
  // The callback follows a fixed three seconds, not the end of the clip, so a longer clip would
  // still be playing when the results are asked for.
  After(kTipTime, std::move(callback));
}

void BingoTimeReadingUICtrl::ShowHuoJianAnimation(Vec3 position, Action<> callback) {
  // Each call flies its own copy of the template, so several cards can be hit at the same time.
  // The copy lives for two seconds.
  const Ref<Object> rocket = ShowCopy(Child("HuoJianEffect/HuoJianAnimation"), object(), position);
  AnimationExtent::OrderPlay(rocket->Get<Animation>());
  DestroyAfter(rocket, 2, Bind(std::move(callback)));
}

void BingoTimeReadingUICtrl::OnClickShowBuyHuoJianPanel() {
  // The page stays as it is: the cards turn to those that the rocket serves only once it has been bought.
  _buyHuoJianPanel->SetActive(true);
  // Needed on every opening, because OnNoBuyHuoJian switches the input off when it closes the
  // panel.
  _buyHuoJianPanel->Get<CanvasGroup>()->interactable = true;
  AnimationExtent::OrderPlay(_buyHuoJianPanel->Get<Animation>("content"));
}

void BingoTimeReadingUICtrl::OnNoBuyHuoJian() {
  // Input goes off first, so Buy cannot be pressed during the half second in which the clip plays
  // backwards.
  _buyHuoJianPanel->Get<CanvasGroup>()->interactable = false;
  AnimationExtent::ReserverPlay(_buyHuoJianPanel->Get<Animation>("content"));
  After(kClipTime, [this] { _buyHuoJianPanel->SetActive(false); });
}

void BingoTimeReadingUICtrl::OnGameOver() {
  // Panels that are not open are skipped, as closing one would start its clip and timer for
  // nothing.
  if (_buyHuoJianPanel->ActiveSelf()) OnNoBuyHuoJian();
  if (_openBuyHuojianPanleButton->ActiveSelf()) SlideOutAndHide(_openBuyHuojianPanleButton);
}

void BingoTimeReadingUICtrl::OnBuyHuoJian() {
  // The cards in view when the payment starts are the ones it buys a bingo for.
  if (BingoDataMannager::gameState == GameState::GameOver || !BingoGameUiCtrl::instance->AimRocket()) {
    return OnNoBuyHuoJian();
  }
  InAppPurchManager::instance().Buy(Goods::kRocket, *this, Bind(&BingoTimeReadingUICtrl::BuyHuoJianSucess));
}

void BingoTimeReadingUICtrl::BuyHuoJianSucess() {
  // OnCallNumberOver makes no further offer once this count has left zero.
  ++m_BuyHuoJianCount;
  HoldRoundForDelivery();
  PlayerEventRcoder::InserBuySomeThing(1, "buy Rocket");
  // The store tells of the payment while its notice is up: the offer goes at once, and must not come back.
  _buyHuoJianPanel->SetActive(false);
  _openBuyHuojianPanleButton->SetActive(false);
  After(kClipTime, [] { BingoGameUiCtrl::instance->UseHuoJian(BingoConfig::RocketCountForPerBuy); });
}

void BingoTimeReadingUICtrl::OnClickStartNow() {
  LinerTween::LinerScaleTo(Child("BounsPoolTip/Content"), Vec3{0}, kPopTime);
  // The state turns to Playing only when the tip has shrunk away, 0.3 s after the tap.
  After(kPopTime, [this] {
    Child("BounsPoolTip")->SetActive(false);
    BingoDataMannager::gameState = GameState::Playing;
  });
}

void ReziBingoReadingUICtrl::ChildAwake() {
  // This is the derived class's own static, apart from the base's one of the same name. Both point
  // to this object.
  instance = this;
  _buyAddBallUI = Child("BuyAddBall");
  _buyAddBallUI->Get<Button>("content/Buy")->onClick += Bind(&ReziBingoReadingUICtrl::OnClickBuyAddBall);
  _buyAddBallUI->Get<Button>("content/NoBuy")->onClick += Bind(&ReziBingoReadingUICtrl::HiddenBuyAddBall);
  _numberShowPanel = Child("NumberShow");
  const Ref<Button> toggle = _numberShowPanel->Get<Button>("HiddenAndShow");
  toggle->onClick += Bind(&ReziBingoReadingUICtrl::OnClickPanelShowAndHidden);
  BingoCommonFunction::UpdateButton(toggle->object(), false);
}

void ReziBingoReadingUICtrl::ChildStart() {
  // The board is set up before the subscription, so no ball can reach OnChangeNumber ahead of it.
  InitPanelNumbers();
  ReziBingoGameUICtrl& engine = *ReziBingoGameUICtrl::instance;
  engine.onChangeNumberBall += Bind(&ReziBingoReadingUICtrl::OnChangeNumber);
}

void ReziBingoReadingUICtrl::OnGameStart() {
  SlideIn(_numberShowPanel);
  SlideOutAndHide(_openBuyHuojianPanleButton);
}

void ReziBingoReadingUICtrl::OnGameOver() {
  BingoTimeReadingUICtrl::OnGameOver();
  if (_buyAddBallUI->ActiveSelf()) HiddenBuyAddBall();
}

void ReziBingoReadingUICtrl::OnCallNumberOver() {
  // The offer comes three seconds after the last number: one second for late bingos to count, then
  // the tests, then two more. OfferRocket repeats only the test for the round's end.
  After(1, [this] {
    if (BingoGameUiCtrl::instance->AllPanelHaveBingo()) return;
    if (BingoDataMannager::LevelRules().canUseRocket != 1 || m_BuyHuoJianCount != 0) return;
    After(2, Bind(&ReziBingoReadingUICtrl::OfferRocket));
  });
}

void ReziBingoReadingUICtrl::OfferRocket() {
  if (BingoDataMannager::gameState == GameState::GameOver) return;
  SlideIn(_openBuyHuojianPanleButton);
  SlideOutAndHide(_numberShowPanel);
  // The offer stands at the foot of the winners' list, which takes the board's place even before anyone's bingo or
  // while the player has the board in view.
  const Ref<GetBingoPlayerListCtrl> feed = Get<GetBingoPlayerListCtrl>("GetBingoPlayer");
  // The feed waits for as long as the board's slide takes, so the two do not overlap in the same
  // place.
  After(_numberShowPanel->Get<SwapPosition>()->swapUseTime, [feed] { feed->Show(true); });
}

void ReziBingoReadingUICtrl::ShowBuyAddBall() {
  _buyAddBallUI->SetActive(true);
  _buyAddBallUI->Get<CanvasGroup>()->interactable = true;
  // The scale is reset so that the dialog grows from nothing whatever size it was left at.
  _buyAddBallUI->Child("content")->localScale = Vec3{0};
  LinerTween::LinerScaleTo(_buyAddBallUI->Child("content"), Vec3{1}, kPopTime);
}

void ReziBingoReadingUICtrl::HiddenBuyAddBall() {
  _buyAddBallUI->Get<CanvasGroup>()->interactable = false;
  LinerTween::LinerScaleTo(_buyAddBallUI->Child("content"), Vec3{0}, kPopTime);
  // The timer equals the tween's length, so the dialog is deactivated just as it reaches zero
  // size.
  After(kPopTime, [this] { _buyAddBallUI->SetActive(false); });
}

void ReziBingoReadingUICtrl::OnClickBuyAddBall() {
  // The dialog may outlive the round for a moment, and balls must not be sold for a round that is
  // over.
  if (BingoDataMannager::gameState == GameState::GameOver) return HiddenBuyAddBall();
  InAppPurchManager::instance().Buy(Goods::kExtraBalls, *this, Bind(&ReziBingoReadingUICtrl::BuyAddBallSucess));
}

void ReziBingoReadingUICtrl::BuyAddBallSucess() {
  HoldRoundForDelivery();
  ReziBingoGameUICtrl::instance->AddNumberBall(kBallsPerPurchase);
  HiddenBuyAddBall();
  PlayerEventRcoder::InserBuySomeThing(2, "buy AddBall");
}

void ReziBingoReadingUICtrl::ShowMissedTip(int missCount) {
  constexpr std::array _misTipStrings{"Great Daub", "Missed One Ball", "Missed Many Balls"};
  constexpr float kSlideTime = 0.5f, kStayTime = 1.5f;
  const Ref<Object> content = Child("MissTip/Content");
  // The count picks the text, capped at the last: 0 gives "Great Daub", 1 "Missed One Ball", and 5
  // becomes 2, "Missed Many Balls". It must not be negative, since at() would throw.
  content->Get<Text>("TipText")->text = _misTipStrings.at(std::min(missCount, 2));
  content->SetActive(true);
  BingoToolUiCtrl::instance->SetActive(false);

  // Moves the tip between its home (in = 0) and its parent's origin (in = 1); at 0.25 it is still
  // three quarters of the way out. Home is read at each call, so the tip must be at rest there
  // when this starts. In, stay and out take 2.5 s together.
  const auto slide = [content, home = content->LocalPosition()](float in) {
    content->SetLocalPosition(home * (1 - in));
  };
  SampleTweenVaule::FloatTween(this, 0, 1, kSlideTime, slide, [this, slide] {
    After(kStayTime, [this, slide] { SampleTweenVaule::FloatTween(this, 1, 0, kSlideTime, slide); });
  });
}

void ReziBingoReadingUICtrl::ShowClickNodeHand(const Cell& node, Action<> callback) {
  // Without a cell the callback is not called, so a caller must not rely on it to go on.
  if (!node) return;
  const Ref<Object> hand = ShowCopy(Child("Hands/ClickNodeHand"), Child("Hands"), node->pos());
  AnimationExtent::OrderPlay(hand->Get<Animation>("#0"));
  DestroyAfter(hand, kClipTime, Bind(std::move(callback)));
}

void ReziBingoReadingUICtrl::ShowUseToolsTip(ItemType type, Action<> callback) {
  const Ref<Object> tip = Child("UseToolsTip");
  // The active banner doubles as the busy flag. It stays set for 3.5 s: three on show and half a
  // second for the clip played backwards.
  if (tip->ActiveSelf()) return;
  const SpriteRef banner = ResourceManager::instance().LoadMulitSprite(
      BingoContString::commimageBundleName, BingoContString::useToolsTipsText, ItemAssetName(type), this);
  // A kind with no banner sprite also ends here without calling back.
  if (!banner) return;
  ShowAtNativeSize(tip->Get<Image>("#0"), banner);
  tip->SetActive(true);
  AnimationExtent::OrderPlay(tip->Get<Animation>("#0"));
  After(kTipTime, [this, tip, callback] {
    AnimationExtent::ReserverPlay(tip->Get<Animation>("#0"));
    After(kClipTime, [tip, callback] {
      // Hidden before the callback, so that a callback which asks for the next banner is not
      // turned away by the busy test.
      tip->SetActive(false);
      callback();
    });
  });
}

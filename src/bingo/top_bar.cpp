/*
 * Shows the player's name, picture, level and belongings, and keeps them current. Every bar enters
 * a shared list in Awake and leaves it in OnDestroy, and the last entry is the one that instance()
 * returns. Values reach the screen in two ways: InitTopBarData writes them all at once, while
 * messages subscribed to in Start make the coin, diamond and key texts count from the old amount
 * to the new. Experience is the exception, as it is granted through the bar itself.
 */
#include "bingo/top_bar.h"

#include "bingo/data/round_data.h"
#include "bingo/settings_dialog.h"
#include "core/catalogues/constants.h"
#include "core/common_tools.h"
#include "core/counts.h"
#include "core/message_bus.h"
#include "data/player_global_data.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "store/shop/top_up_screen.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/value_tween.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(TopBarCtrl);

namespace {
constexpr float kCountTime = 0.5f;
constexpr float kAddTextTime = 1.5f;
constexpr int kKeyStartUseUnite = 100000;
}  // namespace

// The list is in order of creation, so when the newest bar goes, the one made before it becomes
// current again.
Ref<TopBarCtrl> TopBarCtrl::instance() { return _sTopbarInstances.empty() ? nullptr : _sTopbarInstances.back(); }

void TopBarCtrl::RefreshCurrent() {
  if (const Ref<TopBarCtrl> bar = instance()) bar->InitTopBarData();
}

void TopBarCtrl::InitData() {
  for (const Ref<TopBarCtrl>& bar : _sTopbarInstances) bar->InitTopBarData();
}

void TopBarCtrl::Describe(Schema& schema) { schema.Choice("topBarType", m_TopBartype, {"Dating", "Bingo"}); }

void TopBarCtrl::Awake() {
  _sTopbarInstances.emplace_back(this);
  _coinText = Get<Text>("Coin/Count");
  _diamonText = Get<Text>("Diamond/Count");
  _keyText = Get<Text>("Key/Count");
  _playerLeveText = Get<Text>("PlayerLevel/PlayerLevel");
  _levelSlider = Get<Slider>("PlayerLevel/Progress");

  // The buttons below take consecutive tabs starting at Coins, so their order must match that of
  // the shop's tabs.
  int tab = GameChargeUICtrl::Coins;
  for (const char* add : {"Coin/Add", "Diamond/Add", "Power/Add", "Key/Add"}) {
    // The init-capture fixes the number for each button; capturing tab by reference would leave
    // the handlers with a dangling variable.
    Get<Button>(add)->onClick += [type = tab++] { GameChargeUICtrl::Show(type); };
  }
  Get<Button>("PlayerHeadPic/Back")->onClick += [] { UIManager::instance().OpenUI(UITypeDefine::PlayerDetailInfoUI); };
  // The bar does not navigate by itself. The event is raised at the time of the click, so a screen
  // may add its handler after the bar is made.
  Get<Button>("Home")->onClick += Bind([this] { onClickBackHome(); });
  Get<Button>("Set")->onClick += [] { BingoSetUICtrl::Show(BingoSetUICtrl::Settings, false); };

  SetTopBarType(m_TopBartype);
  InitTopBarData();
  // Set once for each bar; InitTopBarData does not touch it.
  Child("PlayerHeadPic/Fb")->SetActive(PlayerData::i().logintype == UserType::Linked);
}

void TopBarCtrl::Start() {
  ShowHeadPic();
  MessageManger& bus = MessageManger::instance();
  // The coin, diamond and key messages carry the size of the change, which their handlers need to
  // work out the old amount.
  bus.AddEvent(ProjectMessage::CoinCountChange, Bind(&TopBarCtrl::OnCoinChange));
  bus.AddEvent(ProjectMessage::DiamonCountChange, Bind(&TopBarCtrl::OnDiamonChange));
  bus.AddEvent(ProjectMessage::KeyCountChange, Bind(&TopBarCtrl::OnKeyChange));
  bus.AddEvent(ProjectMessage::PowerCountChange, Bind(&TopBarCtrl::ShowPowerCount));
  bus.AddEvent(ProjectMessage::PlayerNameChange, Bind(&TopBarCtrl::ShowName));
  bus.AddEvent(ProjectMessage::HeadPicChange, Bind(&TopBarCtrl::ShowHeadPic));
}

void TopBarCtrl::OnDestroy() {
  // The bar must leave the list before the refresh, or instance() could still return it. The
  // refresh is needed because experience gained through one bar moves only that bar's slider, so
  // the bar that becomes current may show an old level.
  std::erase(_sTopbarInstances, this);
  RefreshCurrent();
}

void TopBarCtrl::SetTopBarType(TopBarType type) {
  m_TopBartype = type;
  // Exactly one of the two buttons is visible for either type.
  Child("Home")->SetActive(type == TopBarType::Bingo);
  Child("Set")->SetActive(type == TopBarType::Dating);
}

// The argument is the new state: false stops both buttons from reacting and true lets them react
// again.
void TopBarCtrl::DisableButtons(bool interactable) {
  Get<Button>("Home")->interactable = interactable;
  Get<Button>("Set")->interactable = interactable;
}

Ref<Object> TopBarCtrl::GetIconByType(ItemType type) const {
  if (type == ItemType::Coin) return coinIcon();
  // Bets share the diamond icon, and below, every power-up shares the power icon, since the bar
  // has no separate place for them.
  if (type == ItemType::Diamond || type == ItemType::BetType) return diamonIcon();
  if (type == ItemType::Key) return Child("Key/Add");
  if (type == ItemType::Power || BingoDataMannager::IsPowerUp(type)) return Child("Power/Icon");
  return nullptr;
}

void TopBarCtrl::InitTopBarData() {
  using Player = PlayerGlobalData;
  ShowName();
  _coinText->text = Player::GetBigNumberString2(Player::PlayerCoinCount(), BingoConfig::coinStartUseUnite);
  _diamonText->text = Player::GetBigNumberString2(Player::PlayerDiamonCount(), BingoConfig::diamonStartUseUnite);
  _levelSlider->SetValue(Player::GetLevelProgress());
  _playerLeveText->text = "LV." + std::to_string(Player::PlayerCurrentLevel());
  ShowPowerCount();
  _keyText->text = std::to_string(BingoDataMannager::playerNowkeyCount());
}

void TopBarCtrl::ShowPowerCount() {
  Get<Text>("Power/Count")->text = std::to_string(BingoDataMannager::GetAllToolsCount());
}

void TopBarCtrl::ShowName() { Get<Text>("PlayerHeadPic/Name")->text = PlayerGlobalData::PlayerName(); }

void TopBarCtrl::ShowHeadPic() { PlayerGlobalData::SetHeadPicSprite(Get<Image>("PlayerHeadPic/Back/headPic")); }

void TopBarCtrl::LerpAddXp(int addNumber, float time, Action<> callback) {
  constexpr float kInvisibleGain = 0.01f, kLeastShownGain = 0.03f;
  // The gain is granted before the animation starts, so the stored amount does not depend on the
  // animation finishing.
  PlayerGlobalData::SetPlayerXpNumber(Counts::SaturatingAdd(PlayerGlobalData::PlayerXpNumber(), addNumber));
  const float start = _levelSlider->Value();
  float end = PlayerGlobalData::GetLevelProgress();
  // Makes a tiny gain visible: from 0.5 to 0.505 the slider runs to 0.53 instead. Only the slider
  // runs ahead; the stored experience stays exact.
  if (std::abs(end - start) < kInvisibleGain) end = start + kLeastShownGain;
  const auto show = [this](float progress) { _levelSlider->SetValue(progress); };
  SampleTweenVaule::FloatTween(this, start, end, time, show, std::move(callback));
}

void TopBarCtrl::AddXp(int addNumber) {
  PlayerGlobalData::SetPlayerXpNumber(Counts::SaturatingAdd(PlayerGlobalData::PlayerXpNumber(), addNumber));
  _levelSlider->SetValue(PlayerGlobalData::GetLevelProgress());
  _playerLeveText->text = std::to_string(PlayerGlobalData::PlayerCurrentLevel());
}

void TopBarCtrl::OnCoinChange(int change) {
  const int64_t coins = PlayerGlobalData::PlayerCoinCount();
  // The stored amount already includes the change, so subtracting it gives the start: with 1500
  // coins after a change of 500, the text counts from 1000 to 1500.
  LerpAddText(_coinText, coins - change, coins, BingoConfig::coinStartUseUnite, Child("Coin/AddText"), change);
}

void TopBarCtrl::OnDiamonChange(int change) {
  const int64_t diamonds = PlayerGlobalData::PlayerDiamonCount();
  LerpAddText(_diamonText, diamonds - change, diamonds, BingoConfig::diamonStartUseUnite, Child("Diamond/AddText"),
              change);
}

void TopBarCtrl::OnKeyChange(int change) {
  const int64_t keys = BingoDataMannager::playerNowkeyCount();
  // Without an addText the number only counts, and no change flies up afterwards.
  LerpAddText(_keyText, keys - change, keys, kKeyStartUseUnite);
}

void TopBarCtrl::LerpAddText(const Ref<Text>& target, int64_t start, int64_t end, int startUseUnite,
                             const Ref<Object>& addText, int changeCount) {
  const auto count = [=](float n) {
    // The tween runs from 0 to 1 and the amount is worked out from whole numbers, because a float
    // cannot hold every integer above 16,777,216. Halfway from 1000 to 1500 gives 1250.
    target->text = PlayerGlobalData::GetBigNumberString2(CommonTools::LerpLong(start, end, n), startUseUnite);
  };
  const auto showChange = [=, this] {
    if (!addText) return;
    ShowFlayAddText(addText,
                    (changeCount > 0 ? "+" : "") + PlayerGlobalData::GetBigNumberString2(changeCount, startUseUnite));
  };
  AnimationExtent::OrderPlay(target->TryGet<Animation>(".."));
  // The change is shown when the count ends, so the two take about two seconds together: 0.5 for
  // counting and 1.5 for the text.
  SampleTweenVaule::FloatTween(this, 0, 1, kCountTime, count, showChange);
}

void TopBarCtrl::ShowFlayAddText(const Ref<Object>& addText, const std::string& tip) {
  addText->SetActive(true);
  addText->Get<Text>("#0")->text = tip;
  AnimationExtent::OrderPlay(addText->Get<Animation>("#0"));
  After(kAddTextTime, [addText] { addText->SetActive(false); });
}

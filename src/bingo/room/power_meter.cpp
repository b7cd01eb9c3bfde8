/*
 * Runs the power-up meter as a cycle of states. `InitCanuseTools` picks a held power-up and starts
 * charging, or settles on `NoPower` and offers the shop. `UpDateToolsCharge` fills the meter until
 * the icon can be clicked; a click spends the power-up and starts a cooldown, whose end calls
 * `InitCanuseTools` again. `powerType` guards each transition, so late or repeated calls from
 * timers, buttons and the shop have no effect in the wrong state.
 */
#include "bingo/room/power_meter.h"

#include "bingo/common_functions.h"
#include "bingo/data/round_data.h"
#include "bingo/room/round_engine.h"
#include "core/catalogues/data_keys.h"
#include "core/common_tools.h"
#include "core/message_bus.h"
#include "data/account_data.h"
#include "data/player_sync.h"
#include "engine/widgets/slider.h"
#include "store/shop/top_up_screen.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/color_animation.h"
#include "ui/animation/linear_tween.h"
#include "ui/animation/value_tween.h"
#include "ui/copies.h"

REGISTER_COMPONENT(BingoPlayerPropManger);

void BingoPlayerPropManger::Describe(Schema& schema) {
  schema.Field("Sli_progress", Sli_progress).Field("Spr_sliders", Spr_sliders);
}

void BingoPlayerPropManger::Awake() {
  instance = this;
  m_PowerIcon = Get<Image>("PropIcon");
  m_UserPowerButton = Get<Button>("PropIcon");
  // Stays disabled until `UpDateToolsCharge` has filled the meter.
  m_UserPowerButton->interactable = false;
  m_UserPowerButton->onClick += Bind(&BingoPlayerPropManger::OnClickPropIcon);
  for (const char* add : {"Add", "Add/#0"}) Get<Button>(add)->onClick += Bind(&BingoPlayerPropManger::OnClickAddButton);
}

void BingoPlayerPropManger::Start() {
  ReziBingoGameUICtrl::instance->onChangeNumberBall += Bind(&BingoPlayerPropManger::OnChangeNumber);
  MessageManger::instance().AddEvent(ProjectMessage::AutoSelectSateChange,
                                     Bind(&BingoPlayerPropManger::OnAutoSelectSateChange));
  onUseProp += OnUseProp;
}

void BingoPlayerPropManger::Init(std::span<const ItemType> canUseType) {
  RegistCanUseType(canUseType);
  InitCanuseTools();
}

// Adds to the list without looking for duplicates. A type registered twice remains usable after
// one removal, because `RemoveCanUseType` erases one entry per type given.
void BingoPlayerPropManger::RegistCanUseType(std::span<const ItemType> types) {
  _canUseType.insert(_canUseType.end(), types.begin(), types.end());
}

void BingoPlayerPropManger::RemoveCanUseType(std::span<const ItemType> types) {
  for (const ItemType type : types) {
    if (const auto found = std::ranges::find(_canUseType, type); found != _canUseType.end()) _canUseType.erase(found);
  }
}

void BingoPlayerPropManger::InitCanuseTools() {
  BingoDataMannager::SaveToolsData();
  nowUseType = GetRandCanUseType();
  const bool found = nowUseType != ItemType::None;
  powerType = found ? PowerType::Charging : PowerType::NoPower;
  // Remembers what has been offered, whether or not it is ever used, so that the next pick can
  // prefer something else.
  if (found) _nowBreauUseTools.push_back(nowUseType);
  found ? ChangePowersIcon(nowUseType) : ShowNoPower();
  Child("Add")->SetActive(!found);
  m_PowerIcon->SetActive(found);
}

// Picks at random among registered types the player still holds, preferring those not offered
// before. With A and B held and A already offered, B is chosen; once both have been, either can
// come. Returns `None` when nothing is held.
ItemType BingoPlayerPropManger::GetRandCanUseType() const {
  std::vector<ItemType> candidates = _canUseType;
  // Duplicate registrations must not raise a type's chance in the shuffle.
  CommonTools::DistinctList(candidates);
  std::erase_if(candidates, [](ItemType type) { return BingoDataMannager::GetToolsCount(type) == 0; });
  if (candidates.empty()) return ItemType::None;
  CommonTools::RandomConfuseList(candidates);
  const auto fresh = std::ranges::find_if(
      candidates, [this](ItemType type) { return !CommonTools::Contains(_nowBreauUseTools, type); });
  return fresh == candidates.end() ? candidates.front() : *fresh;
}

int BingoPlayerPropManger::GetAddPowerStep() {
  return BingoDataMannager::GetUseToolsCountByType(ItemType::RapidyPower) > 0 ? 2 : 1;
}

void BingoPlayerPropManger::UpDateToolsCharge() {
  if (powerType != PowerType::Charging) return;
  nowPropPower += GetAddPowerStep();
  // The step can be 2, so the count may jump past the goal: with a goal of 5 it goes 2, 4, 6.
  // Hence a comparison by size and not for equality.
  if (nowPropPower < propPowerUpCount) return ShowPower(nowPropPower);
  powerType = PowerType::PowerUp;
  ShowPowerUp();
  m_UserPowerButton->interactable = true;
  // Auto-play clicks for the player after a second. If the player clicks first, `OnClickPropIcon`
  // finds another state and does nothing.
  if (BingoDataMannager::reziBingoIsAutoSelectNumber()) After(1, Bind(&BingoPlayerPropManger::OnClickPropIcon));
}

// Covers auto-play being switched on while a power-up is already waiting, which the check at the
// moment of filling would have missed.
void BingoPlayerPropManger::OnAutoSelectSateChange(bool on) {
  if (on && powerType == PowerType::PowerUp) After(0.5f, Bind(&BingoPlayerPropManger::OnClickPropIcon));
}

void BingoPlayerPropManger::OnClickPropIcon() {
  // After the end of the round the power-up would be spent on nothing.
  if (powerType != PowerType::PowerUp || BingoDataMannager::gameState == GameState::GameOver) return;
  // Left before the handlers run, so that a second click cannot use the same power-up again.
  powerType = PowerType::Cooling;
  onUseProp(nowUseType);
  // The stock is reduced before the cooldown ends, so a power-up that was the last of its type is
  // not picked again by `InitCanuseTools`.
  BingoDataMannager::ChangeToolsCount(nowUseType, -1);
  m_UserPowerButton->interactable = false;
  ShowPowerWaitInit();
  ShowTipHand(false);
  // `InitCanuseTools` does not reset the count, so it has to happen here. Nothing charges during
  // the cooldown, which keeps it at 0.
  nowPropPower = 0;
  ShowPower(0);
  ShowCooling(Bind(&BingoPlayerPropManger::InitCanuseTools));
}

void BingoPlayerPropManger::OnClickAddButton() {
  // The shop reports each purchase and its closing, and the meter may be charging again by then.
  const auto offerAgain = [this](int, int) {
    if (powerType == PowerType::NoPower) InitCanuseTools();
  };
  GameChargeUICtrl::Show(GameChargeUICtrl::PowerUps, Bind(offerAgain));
}

void BingoPlayerPropManger::OnUseProp(ItemType type) {
  PlayerDataManager::instance().SavePlayerEvent(PlayerEvent::UsePower, ToString(type), true);
}

void BingoPlayerPropManger::ShowUseToolAnimation(Vec3 position, ItemType type, Action<> callback) {
  constexpr float kFlightTime = 1, kFadeTime = 0.5f;
  const Ref<Object> icon = ShowCopy(Child("UseToolsFlyObj/Icon"));
  ShowAtNativeSize(icon->Get<Image>(), BingoGirdNode::LoadSpriteByType(type));
  LinerTween::LinerMoveTo(icon, position, kFlightTime);
  // The icon is tinted and removed only after landing, so the callback runs 1.5 seconds after the
  // start.
  After(kFlightTime, [this, icon, callback] {
    ColorAnimation::ColorTo(icon, BingoDataMannager::ToolsSpriteOnGirdColor, kFadeTime);
    DestroyAfter(icon, kFadeTime, Bind(callback));
  });
}

void BingoPlayerPropManger::ShowPowerTip(PowerType type) const {
  // Indexed by the value of `PowerType`, so the order must follow that enum, and a new state needs
  // its name at the same position. The names must also match the children of `PowerTip`.
  constexpr std::array kNames{"NoPower", "Charging", "PowerUp", "WaitInit", "Cooling", "None"};
  for (const Ref<Object>& tip : Child("PowerTip")->Children()) tip->SetActive(tip->name == kNames[size_t(type)]);
}

void BingoPlayerPropManger::ShowPower(int count) const {
  const bool full = count >= propPowerUpCount;
  Child("Flash")->SetActive(full);
  Get<Slider>("PowerUp/Slider")->SetValue(static_cast<float>(count) / propPowerUpCount);
  // The bool serves as an index: sprite 0 while charging, sprite 1 when full. `Spr_sliders` needs
  // both, since `at` throws otherwise.
  Sli_progress->sprite = Spr_sliders.at(full);
}

void BingoPlayerPropManger::ChangePowersIcon(ItemType type) const {
  // Undoes the tint that `ShowPowerWaitInit` leaves on the icon during the cooldown.
  m_PowerIcon->color = kWhite;
  ShowAtNativeSize(m_PowerIcon, BingoGirdNode::LoadSpriteByType(type));
  ShowPowerTip(PowerType::Charging);
  ShowPower(0);
}

void BingoPlayerPropManger::ShowNoPower() const {
  ShowPowerTip(PowerType::NoPower);
  ShowPower(0);
}

void BingoPlayerPropManger::ShowPowerUp() const {
  ShowPowerTip(PowerType::PowerUp);
  m_PowerIcon->color = kWhite;
  // Passes the goal itself instead of `nowPropPower`, which may exceed it, so the slider gets
  // exactly 1.
  ShowPower(propPowerUpCount);
  AnimationExtent::OrderPlay(m_PowerIcon->Get<Animation>());
  ShowTipHand(true);
}

void BingoPlayerPropManger::ShowPowerWaitInit() const {
  AnimationExtent::MyStop(m_PowerIcon->Get<Animation>(), true);
  Child("Flash")->SetActive(false);
  m_PowerIcon->color = BingoDataMannager::ToolsSpriteOnGirdColor;
}

void BingoPlayerPropManger::ShowCooling(Action<> callback) {
  ShowPowerTip(PowerType::Cooling);
  const Ref<Slider> cooling = Get<Slider>("Cooling");
  cooling->SetActive(true);
  // On the room, since the meter is hidden during the countdown and must be ready when extra balls bring it back.
  SampleTweenVaule::FloatTween(
      ReziBingoGameUICtrl::instance, 1, 0, BingoDataMannager::callNumberSpeedToTime(),
      [cooling](float left) { cooling->SetValue(left); },
      [cooling, callback] {
        // The slider is hidden before the callback, which sets up the next power-up.
        cooling->SetActive(false);
        callback();
      });
}

void BingoPlayerPropManger::ShowTipHand(bool isShow) const {
  constexpr int kTimesShown = 3;
  // Holds the number of the next showing, starting at 1. Showings 1, 2 and 3 raise it to 4, and
  // from then on the hand stays hidden. Hiding the hand does not count.
  const int showing = AccountDataManager::GetInt(SampleDataKey::UseToolsTipHande, 1);
  isShow = isShow && showing <= kTimesShown;
  Child("Hand")->SetActive(isShow);
  if (isShow) AccountDataManager::SetInt(SampleDataKey::UseToolsTipHande, showing + 1);
}

// The part of the results screen that pays coins, diamonds and experience, and the power-ups that raise them.

#include "bingo/data/round_data.h"
#include "bingo/results/summary.h"
#include "bingo/top_bar.h"
#include "core/catalogues/constants.h"
#include "core/counts.h"
#include "data/player_global_data.h"
#include "engine/scene/completion.h"
#include "lobby/rewards/promised_rewards.h"
#include "resources/sound_manager.h"

namespace {

constexpr float kCurrencyFlightTime = 0.5f;

bool WasUsed(ItemType type) { return BingoDataMannager::GetUseToolsCountByType(type) > 0; }

// Previews the level bar with XP that is not granted yet. The sum saturates, so a total near the
// integer limit cannot wrap to a negative number.
float ProgressAfterGaining(int xp) {
  return PlayerGlobalData::GetLevelProgress(Counts::SaturatingAdd(PlayerGlobalData::PlayerXpNumber(), xp));
}

// The extra condition handed to the level-up check. The level is tested against the integer
// maximum first, since adding one there would overflow; a level with no data for the next one
// gives false.
bool HasPlayedEnoughRounds() {
  const int level = PlayerGlobalData::PlayerCurrentLevel();
  const PlayerLevelUpData* next =
      level < std::numeric_limits<int>::max() ? PlayerGlobalData::GetPlayerLevelUpdata(level + 1) : nullptr;
  return next && BingoDataMannager::playerLevelUpNeedPlayGameTimes() >= next->needPlayTimes;
}

}  // namespace

// Pays coins for `Figure::Coin` and diamonds for any other figure, so callers pass just those two.
// When `Take` finds no such debt nothing is paid, but the sound still plays.
void BingoSumaryCtrl::Grant(Figure figure, int amount) {
  // The round's end owed it; the grant's save strikes the debt off too.
  if (PromisedRewards::Take({figure == Figure::Coin ? ItemType::Coin : ItemType::Diamond, amount})) {
    (figure == Figure::Coin ? PlayerGlobalData::ChanageCoin : PlayerGlobalData::ChangeDiamon)(amount, true);
  }
  SoundManager::instance().PlayEffectSound(BingoContString::sf_daub_coin);
}

void BingoSumaryCtrl::GrantXp(int amount) {
  const bool owed = PromisedRewards::Take({ItemType::Xp, amount});
  TopBarCtrl::instance()->LerpAddXp(owed ? amount : 0, flytime);
  SoundManager::instance().PlayEffectSound(BingoContString::sf_daub_xp);
}

Routine BingoSumaryCtrl::FlyCurrency(Figure figure) {
  if (AmountOf(figure) == 0) co_return;
  co_await ShowBigIconReward(figure, AmountOf(figure));
  const Ref<Object> icon = GetBigIconByType(figure);
  FlyObj(icon, icon->Parent()->Position(), ListIcon(figure)->Position(), kCurrencyFlightTime);
  co_await Seconds(kCurrencyFlightTime);
  Grant(figure, AmountOf(figure));
  ShowAmount(figure);
  co_await HideBigIconReward(figure);
}

Routine BingoSumaryCtrl::FlyXpSprite() {
  if (AmountOf(Figure::Xp) == 0) co_return;
  co_await ShowBigIconReward(Figure::Xp, AmountOf(Figure::Xp));
  co_await DoFlyXp();
  co_await CheckPlayerCanlevelUp();
  co_await HideBigIconReward(Figure::Xp);
}

Routine BingoSumaryCtrl::DoFlyXp() {
  const Ref<Object> icon = GetBigIconByType(Figure::Xp);
  FlyObj(icon, icon->Position(), ListIcon(Figure::Xp)->Position(), flytime);
  // Both ends are read before `GrantXp`. The end adds the amount to the XP held right now: 100
  // held and 30 won aims at 130, while reading it after the grant could count the 30 twice.
  const float start = ProgressBeforeRound(), end = ProgressAfterGaining(AmountOf(Figure::Xp));
  co_await Seconds(flytime);
  ShowAmount(Figure::Xp);
  GrantXp(AmountOf(Figure::Xp));
  co_await ShowHeadAnimation(start, end);
}

Routine BingoSumaryCtrl::CheckPlayerCanlevelUp() {
  const int levelBefore = PlayerGlobalData::PlayerCurrentLevel();
  const Completion answered;
  PlayerGlobalData::CheckPlayerLevelUpAndDoThing([done = answered.Callback()](bool) { done(); }, HasPlayedEnoughRounds);
  // The level is compared straight after the call, so this relies on a level-up being applied
  // within it. Without one the routine leaves here and does not wait for the answer.
  if (PlayerGlobalData::PlayerCurrentLevel() == levelBefore) co_return;
  // Before the level-up screen closes, so that quitting the game on it does not count these rounds twice.
  BingoDataMannager::SetPlayerLevelUpNeedPlayGameTimes(0);
  co_await answered.Reached();
  UpdateLevel(false);
  TopBarCtrl::RefreshCurrent();
}

Routine BingoSumaryCtrl::CheckUseTools() {
  co_await CheckAllWinDouble();
  co_await CheckBackBet();
}

Routine BingoSumaryCtrl::CheckAllWinDouble() {
  // `DoubleAllWin` replaces the single doublers, which are then not looked at, so the effects do
  // not multiply. Coins and diamonds double alongside the XP, and this routine waits for the XP
  // one.
  if (WasUsed(ItemType::DoubleAllWin)) {
    StartRoutine(DoHaveCoinDouble(ItemType::DoubleAllWin));
    StartRoutine(DoHaveDiamonDouble(ItemType::DoubleAllWin));
    co_await DoHaveXpDouble(ItemType::DoubleAllWin);
  } else {
    co_await CheckDoubleCoin();
    co_await CheckHaveXpDouble();
  }
}

Routine BingoSumaryCtrl::CheckDoubleCoin() {
  if (WasUsed(ItemType::DoubleCoin)) co_await DoHaveCoinDouble(ItemType::DoubleCoin);
}

Routine BingoSumaryCtrl::CheckHaveXpDouble() {
  if (WasUsed(ItemType::DoubleXp)) co_await DoHaveXpDouble(ItemType::DoubleXp);
}

Routine BingoSumaryCtrl::CheckBackBet() {
  if (WasUsed(ItemType::BackBet)) co_await DoHaveBackBet(1);
}

// Doubles by paying the same amount a second time. The grant must precede `Counts::Add`: 50 coins
// are granted again as 50 and then listed as 100, whereas the other order would ask for 100 more.
Routine BingoSumaryCtrl::DoubleCurrency(Figure figure, ItemType type) {
  Grant(figure, AmountOf(figure));
  co_await ShowToolsFlyObj(type, figure);
  Counts::Add(AmountOf(figure), AmountOf(figure));
  ShowAmount(figure);
}

Routine BingoSumaryCtrl::DoHaveXpDouble(ItemType type) {
  // Unlike `DoFlyXp`, this starts the bar from the current progress, again read before the grant
  // moves it.
  const float start = PlayerGlobalData::GetLevelProgress(), end = ProgressAfterGaining(AmountOf(Figure::Xp));
  GrantXp(AmountOf(Figure::Xp));
  co_await ShowToolsFlyObj(type, Figure::Xp);
  Counts::Add(AmountOf(Figure::Xp), AmountOf(Figure::Xp));
  ShowAmount(Figure::Xp);
  co_await ShowHeadAnimation(start, end);
  co_await CheckPlayerCanlevelUp();
}

Routine BingoSumaryCtrl::DoHaveBackBet(int count) {
  co_await ShowToolsFlyObj(ItemType::BackBet, Figure::Diamond);
  const int before = AmountOf(Figure::Diamond);
  // Multiplied in 64 bits, so a large bet cannot overflow before `Counts::Held` turns the product
  // into an int.
  const int refund = Counts::Held<int>(int64_t{BingoDataMannager::perCardBet()} * count);
  Grant(Figure::Diamond, refund);
  co_await LerpTextVaue(CountText(Figure::Diamond), before, Counts::Add(AmountOf(Figure::Diamond), refund));
}

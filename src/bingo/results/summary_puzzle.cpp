// The part of the results screen that puts the round's pieces into the level's puzzle, and pays a completed one.

#include <fmt/format.h>

#include "bingo/data/round_data.h"
#include "bingo/results/round_winnings.h"
#include "bingo/results/summary.h"
#include "core/catalogues/constants.h"
#include "core/counts.h"
#include "core/scheduler.h"
#include "data/player_global_data.h"
#include "data/player_sync.h"
#include "engine/scene/completion.h"
#include "lobby/rewards/promised_rewards.h"
#include "lobby/rewards/puzzle_reward.h"
#include "resources/sound_manager.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/color_animation.h"
#include "ui/animation/linear_tween.h"
#include "ui/copies.h"

namespace {
constexpr float kUncoverTime = 0.5f;
constexpr float kRewardDelay = 1;
}  // namespace

void BingoSumaryCtrl::InitMap() {
  for (const int owned : GetMapStateDataIndex(true)) {
    if (const Ref<Object> cover = GetMapSprite(owned)) cover->SetActive(false);
  }
  _map->Get<Text>("MapCount/Count")->text =
      fmt::format("{}/{}", nowlevelPlazzRecoder->nowGetPlazzCount(), nowLevelYaZhudata->mapTotalCount);
  _map->Get<Text>("Reward/Count")->text = std::to_string(nowLevelYaZhudata->finishCollectMapRewad);
}

int BingoSumaryCtrl::MissingPieces() const {
  return nowlevelPlazzRecoder->plazzCount() - nowlevelPlazzRecoder->nowGetPlazzCount();
}

Ref<Text> BingoSumaryCtrl::ShowPieceCount(int owned) const {
  const Ref<Text> count = _map->Get<Text>("MapCount/Count");
  count->text = fmt::format("{}/{}", owned, nowlevelPlazzRecoder->plazzCount());
  return count;
}

std::vector<int> BingoSumaryCtrl::GetMapStateDataIndex(bool isGet) const {
  std::vector<int> pieces;
  for (int i = 0; i < nowlevelPlazzRecoder->plazzCount(); ++i) {
    if (nowlevelPlazzRecoder->plazzData[i] == isGet) pieces.push_back(i);
  }
  return pieces;
}

Ref<Object> BingoSumaryCtrl::GetMapSprite(int index) const {
  return _mapSpriteParent->Find(fmt::format("#0/#{}", index));
}

Routine BingoSumaryCtrl::FlyMap() {
  const std::vector<int>& pieces = RoundWinnings::Pieces();
  if (!pieces.empty()) {
    co_await ShowBigIconReward(Figure::Map, AmountOf(Figure::Map) - m_PiecesFromBoxes);
    // The round's end chose and owed these pieces; placing them pays that debt.
    PromisedRewards::Settle(PromisedRewards::Pieces(*nowlevelPlazzRecoder, pieces));
    const Vec3 start = GetBigIconByType(Figure::Map)->Parent()->Position();
    for (const int piece : pieces) FlySpriteMap(start, piece);
    co_await Seconds(flytime);
    co_await CheckMapCollect();
    co_await HideBigIconReward(Figure::Map);
  } else if (MissingPieces() == 0 && !nowlevelPlazzRecoder->isReward) {
    // The game was quit while the last piece was in flight.
    co_await CheckMapCollect();
  }
}

void BingoSumaryCtrl::ShowOpenBoxFlyMap(const std::vector<int>& pieces, const Ref<Object>& boxItem) {
  if (pieces.empty()) return;
  PromisedRewards::Settle(PromisedRewards::Pieces(*nowlevelPlazzRecoder, pieces));
  for (const int piece : pieces) FlySpriteMap(boxItem->Position(), piece);
  const int placed = static_cast<int>(pieces.size());
  Counts::Add(AmountOf(Figure::Map), placed);
  m_PiecesFromBoxes += placed;
}

void BingoSumaryCtrl::FlySpriteMap(Vec3 startPos, int nowIndex) {
  const Ref<Object> cover = GetMapSprite(nowIndex);
  if (!cover) return;
  const Ref<Object> piece = ShowCopy(ListIcon(Figure::Map), object(), startPos);
  LinerTween::LinerMoveTo(piece, cover->Position(), flytime);
  DestroyAfter(piece, flytime, Bind([this, nowIndex] { DoFlyArrivedThing(nowIndex); }));
}

void BingoSumaryCtrl::DoFlyArrivedThing(int index) {
  const Ref<Object> cover = GetMapSprite(index);
  ColorAnimation::ColorTo(cover, PlayerGlobalData::transparent, kUncoverTime);
  DestroyAfter(ShowCopy(_map->Child("Burst"), _map, cover->Position()), flytime);
}

Routine BingoSumaryCtrl::CheckMapCollect() {
  SoundManager::instance().PlayEffectSound(BingoContString::sf_collect_now);
  ShowAmount(Figure::Map);
  AnimationExtent::OrderPlay(ShowPieceCount(nowlevelPlazzRecoder->nowGetPlazzCount())->TryGet<Animation>());
  if (MissingPieces() > 0) co_return;

  // The diamonds are owed before the record says that the puzzle has paid, and the debt marks the record again when it
  // is paid: a kill between the two files leaves the next lobby to do both, once.
  const int diamonds = nowLevelYaZhudata->finishCollectMapRewad;
  const PromisedRewards::Owed reward = PromisedRewards::PuzzleReward(*nowlevelPlazzRecoder, diamonds);
  PromisedRewards::Owe(std::span(&reward, 1));
  nowlevelPlazzRecoder->isReward = true;
  PlazzRecoder::SaveData();
  SavePlazzCollectFinish();

  // The puzzle now counts as paid, so the payment must not depend on this screen.
  const Completion finished;
  const Action<> goOn = Bind([this, done = finished.Callback()] { DoMapCollectFish(done); });
  const auto pay = [reward, goOn] {
    PromisedRewards::Settle(reward);
    goOn();
  };
  const auto offerReward = [diamonds, picture = _mapBack->ShownSprite(), pay] {
    PlazzRewardUICtrl::Show(diamonds, picture, pay);
  };
  SchudleManger::instance().Schudle(offerReward, kRewardDelay);
  co_await finished.Reached();
}

void BingoSumaryCtrl::SavePlazzCollectFinish() {
  const Json puzzle{{"level", PlayerGlobalData::gameNowPlayTypeLevel},
                    {"smallLevel", PlayerGlobalData::gameNowPlaySmallLevel}};
  PlayerDataManager::instance().SavePlayerEvent(PlayerEvent::CompletedPlazz, puzzle.Dump(), true);
  PlayerDataManager::instance().SyncC2S_PlazzData();
}

/*
 * Draws the rewards for a new level, records them as owed, and lets a popup hand them over. `Show`
 * does the drawing and owing before the popup gets its turn; the popup offers that same list and
 * pays each reward through `PromisedRewards`, which grants only what is still owed. `Start` also
 * marks a newly unlocked room and saves the player's data, without waiting for the rewards to be
 * collected.
 */
#include "lobby/rewards/level_up.h"

#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "core/common_tools.h"
#include "core/util.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "data/player_sync.h"
#include "lobby/rewards/promised_rewards.h"
#include "resources/sound_manager.h"

REGISTER_COMPONENT(PlayerLeveUpUICtrl);

namespace {

constexpr float kShowDelay = 0.5f;
constexpr float kAutoCollectDelay = 5;

// "Basic" and "Rare" each name a pool of three kinds, from which one is drawn at random. Any other
// name is read as an item type, and an unknown one becomes `None`.
ItemType DrawType(const std::string& name) {
  using enum ItemType;
  constexpr int kKinds = 3;
  constexpr ItemType kBasic[kKinds] = {DoubleCoin, DoubleXp, AutoSelect1};
  constexpr ItemType kRare[kKinds] = {DiamondTool, AutoSelect2, RapidyPower};
  if (name == "Basic") return kBasic[Random::Range(0, kKinds)];
  if (name == "Rare") return kRare[Random::Range(0, kKinds)];
  return ItemTypeFromName(name).value_or(None);
}

/// The level's diamonds and one of its other rewards.
std::vector<Reward> DrawRewards(const PlayerLevelUpData& row) {
  const Reward diamonds{ItemType::BetType, row.rewardBet};
  if (row.rewardItems.empty()) return {diamonds};
  std::vector<float> weights;
  // The weights are in the order of `rewardItems`, so the index drawn from them also picks the
  // item.
  for (const auto& item : row.rewardItems) weights.push_back(item.probability);
  const auto& drawn = row.rewardItems[CommonTools::RandomGetIndexByProbability(weights)];
  const Reward other{DrawType(drawn.type), drawn.count};
  // In the order of the top bar's counters, so that the flights do not cross.
  return other.type == ItemType::Coin ? std::vector{other, diamonds} : std::vector{diamonds, other};
}

}  // namespace

void PlayerLeveUpUICtrl::Show(Action<> callbck) {
  const PlayerLevelUpData* levelupData = PlayerGlobalData::GetPlayerLevelUpdata(PlayerGlobalData::PlayerCurrentLevel());
  // A level without a row in the table gives an empty list: nothing is owed, but the popup still
  // opens.
  const std::vector<Reward> rewards = levelupData ? DrawRewards(*levelupData) : std::vector<Reward>{};
  PromisedRewards::Add(rewards);
  OpenInTurn<PlayerLeveUpUICtrl>(UITypeDefine::PlayerUpLevelUI, [callbck, rewards](PlayerLeveUpUICtrl& popup) {
    popup.callback = callbck;
    // The popup must get the very rewards that were added above. A debt is found by comparing type
    // and count, so a fresh draw here could match nothing and pay nothing.
    popup.m_Rewards = rewards;
  });
}

void PlayerLeveUpUICtrl::Awake() {
  CollectDialog::Awake();
  // Hidden until `Appear` runs, half a second after `Start`.
  Content()->SetActive(false);
}

void PlayerLeveUpUICtrl::Start() {
  const int level = PlayerGlobalData::PlayerCurrentLevel();
  Get<Text>("Content/Level")->text = std::to_string(level);
  Offer(m_Rewards, "+");
  After(kShowDelay, Bind(&PlayerLeveUpUICtrl::Appear));
  // Counted from `Start`, not from the moment the popup appears: with the delay of 0.5 seconds,
  // the player sees it for 4.5 seconds before it collects by itself.
  After(kAutoCollectDelay, [this] { OnClickCollect(); });

  CheckHavelevelOpen(level);
  PlayerDataManager::instance().SavePlayerEvent(PlayerEvent::LevelUp, std::to_string(level), true);
  PlayerData::Save();
  PlayerDeatilData::Save();
}

void PlayerLeveUpUICtrl::Appear() const {
  Content()->SetActive(true);
  PopIn();
  SoundManager::instance().PlayEffectSound(BingoContString::sf_level_up);
}

Action<> PlayerLeveUpUICtrl::Pay(Reward reward) const {
  // Does nothing when the debt has been settled elsewhere, for example by `PayAll`, so the reward
  // is not granted twice.
  return [reward] { PromisedRewards::Pay(reward); };
}

void PlayerLeveUpUICtrl::CheckHavelevelOpen(int playerLevel) {
  using namespace SampleDataKey;
  const std::vector<GameLevelConfig> rooms = PlayerGlobalData::GetLevelConfigs(GamePlayType::None);
  // Needs an exact match, so a level that unlocks nothing leaves earlier marks as they are. Only
  // the first room found for a level is marked.
  const auto room = std::ranges::find(rooms, playerLevel, &GameLevelConfig::unlockLevel);
  if (room == rooms.end()) return;
  const bool classic = room->levelType == ToString(GamePlayType::ClassBingo);
  // For a classic room with `gameLevel` 4 and `unlockLevel` 12, reaching level 12 stores 4 here
  // and again under `HaveNewBigLevelOpen` below. The new-theme notice clears the first mark and
  // does not touch the second.
  AccountDataManager::SetInt(classic ? HaveClassBingoOpenNewBigLevel : HaveSpecilBingoOpenNewBigLevel, room->gameLevel);
  Util::Log("----------HaveNewBigLevelOpen-----------: " + std::to_string(room->gameLevel));
  AccountDataManager::SetInt(HaveNewBigLevelOpen, room->gameLevel);
  PlayerDataManager::instance().SavePlayerEvent(PlayerEvent::OpenTheme, "1", true);
}

/*
 * Checks the data that rounds read and store: the inventory of power-ups, the schedule of winning
 * cards, the player's choices and the parsing of number lists. The fixture boots with an empty
 * store and one account, and SwitchAccount moves to another within a test. Damaged or out-of-range
 * data is put straight into the store or the setters, and the getters have to return something
 * usable.
 */
#include "bingo/common_functions.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "support/journeys/round_journey.h"

using namespace BingoDataMannager;
using testing::ElementsAre;
using testing::Optional;

namespace {

class RoundData : public Journey {
  void SetUp() override {
    BootEmpty();
    AccountDataManager::Init("first");
  }

 protected:
  static void SwitchAccount(const std::string& user) {
    AccountDataManager::Close();
    // PlayerData lives in memory, so without this the next account would go on with the last one's
    // values.
    PlayerData::Destroy();
    AccountDataManager::Init(user);
  }
};

TEST_F(RoundData, AnEmptyOrDamagedInventoryIsSeededAfresh) {
  const int starting = GetToolsCount(ItemType::DiamondTool);
  EXPECT_EQ(starting, GetToolConfigDataByType("DiamondTool")["defultcount"].AsInt());
  EXPECT_EQ(Json::Parse(PlayerData::i().power)["DiamondTool"], Json(starting));
  // Text cut short, a list in place of an object, and a count that is no number.
  for (const char* damaged : {"{\"Bingo\":", "[1]", "{\"DiamondTool\":\"many\"}"}) {
    PlayerData::i().power = damaged;
    EXPECT_EQ(GetToolsCount(ItemType::DiamondTool), starting) << damaged;
  }
}

TEST_F(RoundData, PowerUpsAreTakenEvenlyAndNeverBelowZero) {
  SetPlayerGameToolsData(R"({"Bingo":5,"DoubleXp":1})");
  // There are six power-ups in all, so asking for seven gives nothing rather than fewer.
  EXPECT_FALSE(GetPowerItemsByCount(7));
  std::map<std::string, int> picked;
  const std::vector<RewardItem> items = GetPowerItemsByCount(3).value();
  for (const RewardItem& item : items) picked[item.type] = item.count;
  // Three are shared out evenly: DoubleXp runs out after one, and Bingo gives the other two.
  EXPECT_EQ(picked, (std::map<std::string, int>{{"Bingo", 2}, {"DoubleXp", 1}}));

  ChangeCountByType(ItemType::DoubleXp, -5);
  // The single DoubleXp stops at 0 instead of -4, and the 5 Bingos are untouched, as picking above
  // took nothing away.
  EXPECT_EQ(GetAllToolsCount(), 5);
  ChangeCountByType(ItemType::Power, 10);
  EXPECT_EQ(GetAllToolsCount(), 15);
  ChangeCountByType(ItemType::Power, -99);
  EXPECT_THAT(GetNotZeroPowerTypes(), ElementsAre());
}

TEST_F(RoundData, EachAccountKeepsItsOwnInventoryAndSchedule) {
  ChangeToolsCount(ItemType::Bingo, 40);
  const int owned = GetToolsCount(ItemType::Bingo);
  for (int i = 0; i < 7; ++i) nowCardBingoCount();
  SaveProbalityData();

  SwitchAccount("second");
  EXPECT_EQ(GetToolsCount(ItemType::Bingo), owned - 40);
  // The first account is seven cards on, so a schedule carried over would be stored here as 8 and
  // not 1.
  nowCardBingoCount();
  SaveProbalityData();
  EXPECT_EQ(Json::Parse(AccountDataManager::GetString(SampleDataKey::specilBingoProbaility))["now"], Json(1));

  SwitchAccount("first");
  EXPECT_EQ(GetToolsCount(ItemType::Bingo), owned);
}

TEST_F(RoundData, EverySecondToFourthCardWinsEvenAfterADamagedSchedule) {
  AccountDataManager::SetString(SampleDataKey::specilBingoProbaility, R"({"now":-3,"data":[1,1)");
  for (int list = 0; list < 200; ++list) {
    std::string entries;
    for (int i = 0; i < 20; ++i) entries += std::to_string(nowCardBingoCount());
    // Every win follows one to three losses, and up to three losses may end a list of 20. The
    // pattern fits each list from its start, so a win never opens one.
    ASSERT_THAT(entries, testing::MatchesRegex("(0{1,3}1)+0{0,3}"));
  }
}

TEST_F(RoundData, StoredChoicesOutOfRangeAreClamped) {
  SetCountdownTimesLevel(9);
  SetPlayerLastCardCount(-1);
  SetSystemyCallNumberSpeedLevel(-1);
  SetNowOpenLevelCount(0);
  perCardBetTime = 99;
  EXPECT_EQ(GetCountDownTime(), 45);
  EXPECT_EQ(playerLastCardCount(), 0);
  EXPECT_EQ(callNumberSpeedToTime(), 1);
  EXPECT_EQ(nowOpenLevelCount(), 1);
  EXPECT_EQ(perCardBet(), yazhuLevel().back());
}

TEST(NumberLists, AreReadWholeOrNotAtAll) {
  EXPECT_THAT(BingoCommonFunction::StringToIntArray("5, +10,-20"), Optional(ElementsAre(5, 10, -20)));
  for (const char* bad : {"", "5,,20", "a,1", "1,", "99999999999"})
    EXPECT_FALSE(BingoCommonFunction::StringToIntArray(bad));
}

}  // namespace

/*
 * Checks the binary tables from three sides: reading them, compiling them from XML, and the
 * content the game is shipped with. One schema and one row of bytes serve both the reader and the
 * compiler, so the two cannot drift apart unnoticed. The last tests load the game's own tables and
 * check that rows which depend on one another fit together.
 */
#include "tables.h"

#include "data/item_type.h"
#include "data/player_global_data.h"
#include "data/tables/game_tables.h"
#include "data/tables/table_reader.h"
#include "engine/base/files.h"
#include "engine/base/parse.h"
#include "support/engine_test.h"
#include "support/hex.h"

using testing::ElementsAre;

namespace {

struct Sample : GameDataParent {
  static constexpr char kName[] = "Sample";
  // Ties each column name to a member by reference, which is how the reader fills a row. The
  // members cover a number, a list, a single nested row and a list of nested rows.
  RowFields Fields() { return {{"chance", chance}, {"steps", steps}, {"best", best}, {"others", others}}; }

  float chance = 0;
  std::vector<int> steps;
  RewardItem best;
  std::vector<RewardItem> others;
};

// The count of 5 does not demand five entries, as the row below has one step. RewardItem stands
// outside the group and after its first use, so neither place nor order may matter to the reader.
const std::string kSchema = R"(<tables><group>
  <table name="Sample"><f name="chance" type="float"/><f name="steps" type="int" count="5"/>
    <f name="best" type="RewardItem" count="1"/><f name="others" type="RewardItem" count="0"/></table></group>
  <table name="RewardItem"><f name="type" type="string"/><f name="count" type="int"/></table></tables>)";
// One row: chance 1, steps {7}, best "a" with 2, others {"b" with 3}. The float has its high byte
// first, while lengths and integers have their low byte first.
const std::string kRow = Hex("3F 80 00 00  01 00 07 00 00 00  01 00 61 02 00 00 00  01 00 01 00 62 03 00 00 00");

// Changes the first match alone. The text must contain it, since replace throws when find comes
// back with npos, so a pair that no longer fits its text cannot pass quietly.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  return text.replace(text.find(from), from.size(), to);
}

std::optional<std::vector<Sample>> ReadSamples(const std::string& schema, const std::string& data) {
  std::vector<Sample> rows;
  const RowField all("", rows);
  // ReadTable wants the nested form of a field, so the list is wrapped as one with no name; rows
  // are filled through it. On failure the rows read so far are thrown away.
  if (!TableReader(schema).ReadTable("Sample", data, std::get<RowField::Nested>(all.target))) return std::nullopt;
  return rows;
}

std::string Compile(const std::string& rows) {
  Files::Replace(TestFolder() / "Config.xml", Replaced(Replaced(kSchema, "<group>", ""), "</group>", ""));
  Files::Replace(TestFolder() / "Sample.xml", "<rows>\n" + rows + "</rows>");
  return CompileTables(TestFolder()).at("Sample");
}

TEST(Tables, RowsAreReadByTheSchema) {
  const std::vector<Sample> rows = ReadSamples(kSchema, kRow + kRow).value();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].chance, 1);
  EXPECT_THAT(rows[1].steps, ElementsAre(7));
  EXPECT_EQ(rows[1].best.type, "a");
  EXPECT_EQ(rows[1].others.at(0).count, 3);
  EXPECT_TRUE(ReadSamples(kSchema, "").value().empty());
}

TEST(Tables, OneBadRowRejectsTheTable) {
  // A whole row followed by a piece of another, from one byte to all but one. The good row in
  // front must not be handed out.
  for (size_t size = 1; size < kRow.size(); ++size) EXPECT_FALSE(ReadSamples(kSchema, kRow + kRow.substr(0, size)));
  // In turn: a column the type lacks, a type that does not match the member, an unknown type, a
  // nested table that is not declared, and a single value where the member is a list.
  const std::pair<const char*, const char*> schemaFaults[] = {
      {"chance", "luck"}, {"float", "int"}, {"float", "double"}, {"RewardItem", "Prize"}, {R"(count="5")", ""}};
  for (const auto& [from, to] : schemaFaults) EXPECT_FALSE(ReadSamples(Replaced(kSchema, from, to), kRow)) << from;
  EXPECT_FALSE(ReadSamples(R"(<table name="Sample"/>)", kRow));
  EXPECT_EQ(TableDataMannager::instance().GetTableData<Sample>("Sample"), nullptr);
}

TEST(Tables, TheCompilerWritesThatLayoutAndNamesTheLineOfAFault) {
  const std::string rows =
      R"(<defaults chance="1"/><row steps="7"><best type="a" count="2"/><others type="b" count="3"/></row>)";
  EXPECT_EQ(Compile(rows), kRow);
  // Without the default nothing gives a chance; 4294967296 is 2 to the 32nd and fits no int; the
  // last pair makes a second "best" where one is allowed.
  const std::pair<const char*, const char*> faults[] = {
      {"steps", "stairs"}, {R"(chance="1")", ""}, {"7", "seven"}, {"7", "4294967296"}, {"<others", "<best"}};
  for (const auto& [from, to] : faults) {
    const std::string broken = Replaced(rows, from, to);
    EXPECT_THAT([&] { Compile(broken); }, testing::ThrowsMessage<ContentError>(testing::HasSubstr("Sample.xml:2")))
        << to;
  }
}

TEST(Tables, EveryRoomHasItsBetsAndBoxes) {
  TableDataMannager& tables = TableDataMannager::instance();
  EXPECT_EQ(PlayerGlobalData::GetLevelConfigs(GamePlayType::ClassBingo).size(), 9u);
  ASSERT_EQ(PlayerGlobalData::GetLevelConfigs(GamePlayType::None).size(), 20u);
  EXPECT_EQ(PlayerGlobalData::GetLevelConfig(4, GamePlayType::SpecilBingo)->levelName, "Frog Pond");

  // The first row sets how many bets there are, and every room must offer that many.
  const size_t betSteps = SplitList(tables.GetTableRowDatas<BingoYazhuData>().at(0).yazhu, ',').size();
  int place = 0;
  for (const GameLevelConfig& room : PlayerGlobalData::levelConfigs()) {
    SCOPED_TRACE(room.levelName);
    // Rooms must be listed in the order they unlock, at 1, 2, 3 and so on without a gap.
    EXPECT_EQ(room.unlockLevel, ++place);
    EXPECT_TRUE(tables.GetTableOneRowData<OpenBoxData>([&](const auto& box) { return box.level == room.gameLevel; }));
    const auto* bets = tables.GetTableOneRowData<BingoYazhuData>(
        [&](const auto& row) { return row.level == room.gameLevel && row.levelType == room.levelType; });
    ASSERT_TRUE(bets);
    EXPECT_EQ(SplitList(bets->yazhu, ',').size(), betSteps);
  }
}

TEST(Tables, EveryPlayerLevelHasARowAndEveryRewardIsAnItem) {
  TableDataMannager& tables = TableDataMannager::instance();
  std::set<std::string> names;
  const auto collect = [&](const auto& items) {
    for (const auto& item : items) names.insert(item.type);
  };
  int covered = 0;
  for (const auto& row : tables.GetTableRowDatas<PlayerLevelUpData>()) {
    // exchange hands back where the previous row ended and stores where this one ends. After a row
    // up to 5 the next must start at 6; the first must start at 1, as covered begins at 0.
    EXPECT_EQ(row.minLevel - 1, std::exchange(covered, row.maxLevel));
    collect(row.rewardItems);
  }
  EXPECT_EQ(covered, std::numeric_limits<int>::max());

  // These two names may stand in level rewards without being items. They are erased before the
  // other tables are collected, so there they would still count as faults.
  names.erase("Basic");
  names.erase("Rare");
  for (const auto& row : *tables.GetTableData<OpenBoxData>("OpenBoxData")) collect(row.openItems);
  for (const auto& row : *tables.GetTableData<DaliyBounsReward>("DaliyBounsReward")) collect(row.rewards);
  for (const auto& row : *tables.GetTableData<TopRewardData>("TopRewardData")) collect(row.rewards);
  for (const std::string& name : names) EXPECT_TRUE(ItemTypeFromName(name)) << name;
}

}  // namespace

/*
 * Pins down exact results of the JSON, list, random, version, time, text, settings and log
 * helpers. Random helpers are either run many times and checked against bounds, or reseeded so
 * that two runs can be compared draw by draw. The log tests use the real log file: they queue
 * lines, step a frame and read back what was written. Several tests change shared settings such as
 * AppConst::IsOpenLog, so the order of statements inside them matters.
 */
#include <numeric>

#include "core/app_const.h"
#include "core/catalogues/constants.h"
#include "core/common_tools.h"
#include "core/json.h"
#include "core/log.h"
#include "core/some_extend.h"
#include "core/util.h"
#include "data/account_data.h"
#include "engine/base/application.h"
#include "engine/base/console.h"
#include "engine/base/files.h"
#include "support/engine_test.h"

using namespace CommonTools;
using namespace JsonExtensions;
using namespace std::chrono_literals;
using namespace testing;

namespace {

TEST(Json, WritesCompactlyInOrderAndKeepsLargeIntegersExact) {
  const Json value{{"z", INT64_MAX}, {"a", {{"real", 3.0}, {"half", 0.5f}}}, {"list", std::vector{1, 2}}, {"t", "é\n"}};
  EXPECT_EQ(ToJson(value), R"({"z":9223372036854775807,"a":{"real":3,"half":0.5},"list":[1,2],"t":"é\n"})");
  EXPECT_EQ(GetLong(DecodeJson(ToJson(value)), "z"), INT64_MAX);
  // With these flags the keys come out sorted: "b" was given first, yet "a" is written first.
  EXPECT_EQ(ToJson({{"b", true}, {"a", nullptr}}, false, true), R"({"a":null,"b":true})");
  // The byte C3 opens a two-byte UTF-8 character whose second byte is missing, so it is written as
  // the replacement character.
  EXPECT_EQ(Json("cut \xC3").Dump(), "\"cut \uFFFD\"");
}

TEST(Json, AnythingButAnObjectDecodesToNone) {
  // Well-formed JSON, but nested 30000 arrays deep, so it is refused for its depth alone.
  const std::string deep = "{\"a\":" + std::string(30000, '[') + std::string(30000, ']') + "}";
  for (const std::string& text : std::vector<std::string>{"", "[1]", "null", "{", "{} x", "{\"a\":1e999}", deep}) {
    EXPECT_TRUE(DecodeJson(text).IsNull()) << text.substr(0, 20);
  }
  EXPECT_TRUE(DecodeJson("{}").IsObject());
  EXPECT_EQ(DecodeArrayJosn("[1,[2]]")[1][0], 2);
}

TEST(Json, GettersConvertFallBackOrThrow) {
  const Json table =
      DecodeJson(R"({"down":2.5,"up":3.5,"text":" +12 ","null":null,"word":"tRUE","big":3000000000,"l":[1,"2"]})");
  for (const auto& [key, number] :
       std::map<std::string, int>{{"down", 2}, {"up", 4}, {"text", 12}, {"null", 0}, {"no", -1}}) {
    EXPECT_EQ(GetInt(table, key), number) << key;
  }
  // 3000000000 is valid JSON but above the largest int, 2147483647, so it throws rather than
  // wrapping.
  for (const char* key : {"word", "big", "l"}) EXPECT_ANY_THROW(GetInt(table, key)) << key;
  EXPECT_TRUE(GetBool(table, "word", false));
  EXPECT_FALSE(GetBool(table, "null", true));
  EXPECT_ANY_THROW(GetBool(table, "text", true));
  EXPECT_EQ(GetString(table, "up"), std::nullopt);
  EXPECT_THAT(GetIntArray(table, "l"), Optional(ElementsAre(1, 2)));
  // Looking further into a missing entry yields none at each step, so a chain of lookups needs no
  // checks between.
  EXPECT_TRUE(table["no"]["such"][3].IsNull());
}

TEST(CommonTools, RandomSplitsAddUpWithinTheirBounds) {
  for (int round = 0; round < 500; ++round) {
    const std::vector<int> parts = RandomAlloc(100, 4, 30, 10);
    ASSERT_THAT(parts, AllOf(SizeIs(4), Each(AllOf(Ge(10), Le(30)))));
    ASSERT_EQ(SomeExtend::Sum(parts), 100);
    // Indices 0 and 2 have weight zero and must never be drawn.
    ASSERT_THAT(RandomGetIndexByProbability(std::vector<float>{0, 1, 0, 5}), AnyOf(1, 3));
  }
  // Four parts of at least 10 need 40, more than the 30 there is. On the next line four parts of
  // at most 20 reach only 80 of 100. An impossible split gives an empty list.
  EXPECT_THAT(RandomAlloc(30, 4, -1, 10), IsEmpty());
  EXPECT_THAT(RandomAlloc(100, 4, 20, 10), IsEmpty());
}

// A reward of many units dealt among kinds: every unit owed goes to one kind, however large the count.
TEST(CommonTools, ADealHandsOutExactlyTheWholeCount) {
  constexpr int kMost = std::numeric_limits<int>::max();
  const struct {
    int count, parts;
  } deals[] = {{1, 1}, {7, 3}, {100, 11}, {101, 11}, {123457, 11}, {kMost, 2}, {kMost, 11}, {3, 20}};
  for (const auto& [count, parts] : deals) {
    for (int round = 0; round < 20; ++round) {
      const std::vector<int> dealt = RandomDeal(count, parts);
      ASSERT_THAT(dealt, AllOf(SizeIs(parts), Each(Ge(0)))) << count << " among " << parts;
      // Summed in 64 bits, so a deal that handed out too much near the largest int would show as a
      // wrong sum instead of overflowing.
      ASSERT_EQ(std::accumulate(dealt.begin(), dealt.end(), int64_t{0}), count) << count << " among " << parts;
    }
  }
  EXPECT_THAT(RandomDeal(0, 3), ElementsAre(0, 0, 0));
  EXPECT_THAT(RandomDeal(-5, 2), ElementsAre(0, 0));
  EXPECT_THAT(RandomDeal(5, 0), IsEmpty());
  // A large count is not all dealt to one kind.
  EXPECT_THAT(RandomDeal(kMost, 2), Each(Gt(kMost / 4)));
}

TEST(CommonTools, TheShuffleDrawsFromTheWholeRangeForEveryPosition) {
  std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
  std::vector<int> shuffled = expected;
  Random::Seed(7);
  // Builds the expected order by hand: each position from 2 to 7 is swapped with a draw from all
  // of 2 to 7, and the first two elements stay. Both runs start from the same seed, so a different
  // number, order or range of draws would give another list.
  for (int i = 2; i < 8; ++i) std::swap(expected[i], expected[Random::Range(2, 8)]);
  Random::Seed(7);
  RandomConfuseList(shuffled, 2);
  EXPECT_EQ(shuffled, expected);
}

TEST(CommonTools, ListOperationsLeaveTheOrderThatCardsAreBuiltOn) {
  std::vector list{1, 2, 3, 2, 4};
  ExceptList(list, {2});
  // This is the order left by filling each gap with the last element: the 4 takes the place of the
  // first 2, then the other 2 drops off the end. DistinctList does likewise: {5,5,6,7,5} ends as
  // 5, 7, 6.
  EXPECT_THAT(list, ElementsAre(1, 4, 3));
  list = {5, 5, 6, 7, 5};
  DistinctList(list);
  EXPECT_THAT(list, ElementsAre(5, 7, 6));
  // Order and duplicates follow the second list, not the first.
  EXPECT_THAT(GetIntersectAB<int>({1, 2}, {2, 3, 1, 2}), ElementsAre(2, 1, 2));
  // Three elements are there for a count of four, so the last place is filled with 0, and the
  // source list is left empty.
  EXPECT_THAT(SomeExtend::GetByCount(list, 4, true), ElementsAre(5, 7, 6, 0));
  EXPECT_THAT(list, IsEmpty());
  const std::map<int, std::vector<int>> groups{{1, {9}}, {2, {9}}, {3, {1}}};
  // The relation does not carry over: 1 matches 2 through the shared 9, and 3 because it lists 1,
  // yet 2 and 3 have nothing in common.
  EXPECT_TRUE(IsSuperEqual(1, 2, groups) && IsSuperEqual(1, 3, groups) && !IsSuperEqual(2, 3, groups));
}

TEST(CommonTools, VersionsCompareInOrder) {
  // Parts compare as numbers, so 1.9.0 is older than 1.10. An empty local version needs an update;
  // an empty or malformed server version never asks for one, though a trailing line break is
  // accepted.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"1.0.0", "1.0.1", true}, {"1.0.1", "1.0.1", false}, {"", "1.0.0", true},       {"1.0.0", "", false},
      {"1.9.0", "1.10", true},  {"1", "1.0.1", true},      {"2.0.0", "1.5.0", false}, {"1.1.0", "1.0.5", false},
      {"1.0.0", "2.x", false},  {"x", "2.0.0", false},     {"1.0.0", "2..0", false},  {"1.0.0", "1.0.1\n", true}};
  for (const auto& [local, server, update] : cases)
    EXPECT_EQ(NeedUpdate(local, server), update) << local << " " << server;
}

TEST(CommonTools, TimesTextsAndRounding) {
  // The input counts nanoseconds since 1970 and a tick is 100 of them: 1'000'000'099 is one
  // second, or 10'000'000 ticks, and the last 99 are dropped.
  EXPECT_EQ(ServerDateTime(1'000'000'099).ticks, 621355968010000000);
  const DateTime lateEvening = DateTime::FromDate(2024, 2, 29) + 23h + 59min;
  EXPECT_EQ((lateEvening + 2min).Format("%Y-%m-%d %H:%M"), "2024-03-01 00:01");
  // Days are counted by calendar date, not by 24 hours: two minutes across midnight make a whole
  // day, negative because the later time comes first.
  EXPECT_EQ(GetIntervalDay(lateEvening + 2min, lateEvening), -1);
  EXPECT_EQ(LerpInt(0, 3, 0.5f), 2);
  EXPECT_EQ(LerpInt(0, 5, 0.5f), 2);
  EXPECT_EQ(Unicode2String(R"(\u0041\U00e9\u20AC\ud83d\ude00\u12)"), R"(Aé€😀\u12)");
  EXPECT_EQ(Util::Md5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(AppConst, AddressesFollowTheSettingsAndIdsStayInTheirFolder) {
  ASSERT_TRUE(AppConst::Set("server", "host"));
  EXPECT_EQ(AppConst::ResUpdateUrl(), "http://host/Corvantis/GameRes/1.0.0/");
  AppConst::Set("Channel", "AppleStore");
  AppConst::Set("filePort", "8080");
  EXPECT_EQ(AppConst::ResUpdateUrl(), "http://host:8080/Corvantis/IosGameRes/");
  EXPECT_THROW(AppConst::Set("port", "70000"), std::invalid_argument);
  // The slash is escaped, so the dots remain part of one folder name and cannot climb out of
  // HeadPic.
  EXPECT_EQ(ProjectContString::GetHeadPicDirByUse("../a"), AppConst::TempDir() + "HeadPic/..%2Fa/");
  // Every folder lies in the device's own data folder.
  EXPECT_EQ(AppConst::DataDir(), (Application::Get().persistentDataPath / "lumenfold" / "GameData").string() + "/");
}

TEST(Log, PrintsTwentyLinesAFrameIntoAFileThatIsEmptiedWhenTooLarge) {
  // One byte over five megabytes, enough for the file to be emptied before new lines go in.
  Files::Replace(LogManger::logFilePath(), std::string(5 * 1024 * 1024 + 1, 'x'));
  LogManger::instance().Init(true, true);
  for (int i = 1; i <= 25; ++i) LogManger::LogWaring(std::to_string(i));
  StepFrames();
  const std::string log = Files::Read(LogManger::logFilePath());
  ASSERT_LT(log.size(), 1000u);
  EXPECT_THAT(log, MatchesRegex("[0-9]{2}-[0-9]{2}-[0-9]{2} [0-9:]{8}:Warning-->>>1\r\n.*>20\r\n"));

  // Switching the log off discards the five lines still waiting, but an error from the console
  // reaches the file even so, without a further frame.
  AppConst::IsOpenLog = false;
  StepFrames();
  Console::Print(LogType::Error, "oh");
  EXPECT_THAT(Files::Read(LogManger::logFilePath()),
              AllOf(Not(HasSubstr(">21")), HasSubstr("Error-->>>oh error info:")));
}

TEST(Log, AGuardedErrorIsAlwaysCountedButPrintedOnlyWhileLoggingIsOn) {
  LogManger::instance().Init(true, true);
  for (const bool logging : {true, false}) {
    AppConst::IsOpenLog = logging;
    Guarded("step", [&] { throw std::runtime_error(logging ? "printed" : "quiet"); });
  }
  // No account is open, so this only warns. The warning has to reach the file although logging was
  // just switched off.
  AccountDataManager::SetInt("key", 1);
  EXPECT_THAT(TakeGuardedErrors(), ElementsAre("step: printed", "step: quiet"));
  EXPECT_THAT(Files::Read(LogManger::logFilePath()),
              AllOf(HasSubstr("Exception-->>>step: printed"), Not(HasSubstr("quiet")),
                    HasSubstr("Warning-->>>AccountDataManager not init")));
}

}  // namespace

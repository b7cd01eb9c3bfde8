/*
 * Tests the stored preferences through their public calls, and writes the store's file directly
 * where a test needs damaged or contradictory content.
 */
#include "engine/base/preferences.h"
#include "engine/base/application.h"
#include "engine/base/files.h"
#include "support/engine_test.h"

namespace {

std::filesystem::path StoreFile() { return Application::Get().persistentDataPath / "lumenfold-preferences.xml"; }

TEST(Preferences, KeepWhatIsSetAndGiveFallbacksForOtherKinds) {
  Preferences::SetInt("level", 3);
  Preferences::SetString("level", "three");
  EXPECT_EQ(Preferences::GetString("level"), "three");
  EXPECT_EQ(Preferences::GetInt("level", -1), -1);
  Preferences::DeleteKey("level");
  EXPECT_FALSE(Preferences::HasKey("level"));
}

TEST(Preferences, SetAsideADamagedFileAndStartAgain) {
  Files::Replace(StoreFile(), "<Preferences><Int key=");
  // The broken file counts as empty, so the fallback is given, and its content moves to a file
  // beside it instead of being lost.
  EXPECT_EQ(Preferences::GetInt("level", 7), 7);
  EXPECT_EQ(Files::Read(StoreFile().string() + ".damaged"), "<Preferences><Int key=");
  Preferences::SetInt("level", 2);
  EXPECT_EQ(Preferences::GetInt("level"), 2);
}

TEST(Preferences, ReadBackWhatIsSetOverAFileThatNamesAKeyTwice) {
  Files::Replace(StoreFile(), R"(<Preferences><Float key="level" value="1"/><Int key="level" value="1"/>
                                 <String key="name" value="a"/><String key="name" value="b"/></Preferences>)");
  // Must replace both entries of the key: a leftover Float would show up in GetFloat below.
  // Deleting a doubled key likewise has to remove both.
  Preferences::SetInt("level", 2);
  EXPECT_EQ(Preferences::GetInt("level"), 2);
  EXPECT_EQ(Preferences::GetFloat("level", -1), -1);
  Preferences::DeleteKey("name");
  EXPECT_FALSE(Preferences::HasKey("name"));
}

}  // namespace

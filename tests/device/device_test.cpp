/*
 * Checks what the game asks of the device it runs on: an identifier, photos, mail, the clipboard
 * and notifications. Each test boots an empty game and plays the device's part through the bridge,
 * the driver's commands or the virtual clock. Managers are singletons, so a test calls Destroy to
 * make the next access start over from what was stored.
 */
#include "data/account_data.h"
#include "device/notifications.h"
#include "device/sdk_manager.h"
#include "engine/base/files.h"
#include "engine/draw/texture.h"
#include "support/journeys/journey.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class Device : public Journey {
 protected:
  void SetUp() override { BootEmpty(); }
};

TEST_F(Device, EachDataFolderKeepsAnIdentifierOfItsOwn) {
  const std::string id = SDKManager::instance().GetMacAddr();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(SDKManager::instance().GetMacAddr(), id);
  Application::Get().persistentDataPath = TestFolder() / "other";
  // The manager was not destroyed in between, so the identifier has to follow the data folder and
  // not the first answer given.
  EXPECT_NE(SDKManager::instance().GetMacAddr(), id);
}

TEST_F(Device, APhoneThatOffersNoIdentifierGetsTheOneKeptInItsFolder) {
  const std::string kept = SDKManager::instance().GetMacAddr();
  Application::Get().platform = Platform::IPhone;
  SDKManager::instance().Destroy();
  EXPECT_EQ(SDKManager::instance().GetMacAddr(), kept);
}

TEST_F(Device, OnEveryPlatformTheIdentifierIsTheOneMadeForTheDataFolder) {
  for (const Platform platform : {Platform::Android, Platform::IPhone, Platform::Desktop, Platform::Editor}) {
    SCOPED_TRACE(static_cast<int>(platform));
    Application::Get().platform = platform;
    // A folder for each platform, so that an identifier made in one round cannot serve the next.
    Application::Get().persistentDataPath = TestFolder() / std::to_string(static_cast<int>(platform));
    SDKManager::instance().Destroy();
    const std::string id = SDKManager::instance().GetMacAddr();
    // The file is made by the call above, so it must be read afterwards. It holds the identifier
    // and nothing else, not even a line break.
    EXPECT_EQ(id, Files::Read(Application::Get().persistentDataPath / "lumenfold-device-id"));
  }
}

TEST_F(Device, AnAnswerGoesToTheLatestHandlerOfItsTag) {
  SDKManager& sdk = SDKManager::instance();
  std::vector<std::string> heard;
  sdk.AddEvent("googleIap", [&](int, const std::string&) { heard.push_back("replaced"); });
  sdk.AddEvent("googleIap", [&](int code, const std::string& data) { heard.push_back(std::to_string(code) + data); });
  // A null handler does not remove the one that is set; the second handler still hears both
  // answers.
  sdk.AddEvent("googleIap", nullptr);
  // Empty or broken text and a tag without a handler are passed over. The last text names the tag
  // alone, which arrives as code -1 with empty data.
  for (const char* text : {"", "{", R"({"tag":"other"})", R"({"tag":"googleIap"})"}) sdk.AndroidToGame(text);
  Bridge::Answer("googleIap", 1, "paid");
  EXPECT_THAT(heard, ElementsAre("-1", "1paid"));
}

TEST_F(Device, APhotoIsADroppedPictureAndCancellingTakesNone) {
  const std::filesystem::path photo = TestFolder() / "HeadPic" / "headpic.jpg";
  Files::Replace(TestFolder() / "face.png", EncodePng(Bitmap(40, 30)));
  Files::Replace(TestFolder() / "notes.png", "no picture");
  int taken = 0;
  // Adds 10, not 1, so that a callback run in spite of the cancelling would show in the final
  // count of 1.
  SDKManager::instance().TakePhoto(2, photo, [&] { taken += 10; });
  TapWhenReady("PhotoPrompt/Content/Cancel");

  SDKManager::instance().TakePhoto(2, photo, [&] { ++taken; });
  // A file that does not decode leaves the prompt open with a hint, and the next drop can still
  // answer the same request.
  Command("drop " + (TestFolder() / "notes.png").string());
  EXPECT_THAT(TextOf("PhotoPrompt/Content/Hint"), HasSubstr("not a PNG or JPEG"));
  Command("drop " + (TestFolder() / "face.png").string());
  EXPECT_EQ(taken, 1);
  EXPECT_TRUE(Texture::TryDecodeFile(photo));
  EXPECT_FALSE(IsShown("PhotoPrompt"));
}

TEST_F(Device, MailAndClipboardReachTheDesktop) {
  SDKManager::instance().SendEmail("help@example.com", "Q&A", "a b\n");
  SDKManager::instance().CopyToClipBoard("code");
  // A bare & would begin another parameter of the address, so it becomes %26; a space becomes %20
  // and the line break %0A.
  EXPECT_THAT(driver().openedUrls, ElementsAre("mailto:help@example.com?subject=Q%26A&body=a%20b%0A"));
  EXPECT_EQ(driver().clipboard, "code");
}

TEST_F(Device, NotificationsThatArePastAreDroppedAtTheNextStart) {
  AccountDataManager::Init("player");
  NotificationManger::instance().AddNotiEvent(30, 1, "soon");
  NotificationManger::instance().AddNotiEvent(100, 1, "later");
  // The largest 64-bit number must count as past; adding the delay to it would overflow.
  EXPECT_TRUE(NotificationManger::CheckIsOverTime(30, "9223372036854775807")) << "a damaged time";
  Clock::ShiftWall(40);
  // The new instance loads the stored list 40 seconds on: "soon" was due at 30 and goes, "later"
  // is now 60 seconds ahead.
  NotificationManger::instance().Destroy();
  // 65 is 5 seconds from the event still waiting and counts as a repeat; 75 is 15 seconds away and
  // does not.
  EXPECT_TRUE(NotificationManger::instance().CheckNowEventIsRepeat(65, 1));
  EXPECT_FALSE(NotificationManger::instance().CheckNowEventIsRepeat(75, 1));
  EXPECT_THAT(AccountDataManager::GetString(NotificationManger::notifiDatakey), Not(HasSubstr("soon")));
}

}  // namespace

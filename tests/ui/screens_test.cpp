/*
 * Boots the game without a room and exercises what lies above it: screens, the wait and error
 * overlays, clouds, message boxes and sound. Screens are opened through a callback and need some
 * stepped time to appear, so the tests act, step, and then look at the object tree, the shown text
 * or the record of played sounds. Callbacks count or log their calls, which shows both a missing
 * call and a repeated one.
 */
#include "core/app_const.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "resources/sound_manager.h"
#include "support/journeys/journey.h"
#include "ui/message_box.h"
#include "ui/overlay.h"
#include "ui/prefab_base.h"
#include "ui/ui_manager.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Two message box templates serve as ordinary screens here, since the manager's bookkeeping goes
// by key.
const GameAsset& kFirst = MessageBoxType::SlotQuit;
const GameAsset& kSecond = MessageBoxType::BingoTip;

class Screens : public Journey {
 protected:
  void SetUp() override { BootEmpty(); }

  Ref<Object> Open(const GameAsset& key) {
    // The callback shares ownership of the result, so it may still write to it after this function
    // has returned. A screen that has not arrived after 0.2 s comes back as an empty Ref.
    const auto shown = std::make_shared<Ref<Object>>();
    UIManager::instance().OpenUI(key, [shown](Ref<Object> screen) { *shown = screen; });
    Step(0.2);
    return *shown;
  }
};

TEST_F(Screens, AHiddenScreenComesBackOnTopAndADestroyedOneIsLoadedAgain) {
  UIManager& screens = UIManager::instance();
  const Ref<Object> first = Open(kFirst);
  const Ref<Object> second = Open(kSecond);
  screens.Close(kFirst, false, false);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(Open(kFirst), first);
  EXPECT_TRUE(first->ActiveSelf());
  // The last child is drawn on top, so the reopened screen has to move behind its sibling in this
  // list.
  EXPECT_THAT(UIManager::UIRoot()->Children(), ElementsAre(second, first));
  EXPECT_EQ(screens.GetNowUI(), kSecond);

  // Destroyed without telling the manager, which must notice and load a new object instead of
  // returning the dead one.
  second->Destroy();
  EXPECT_TRUE(Open(kSecond));
  // The argument lists the screens to spare, so the first one survives.
  screens.CloseAll({kFirst});
  EXPECT_THAT(UIManager::UIRoot()->Children(), ElementsAre(first));
  EXPECT_EQ(screens.GetNowUI(), kFirst);
  screens.Close(kFirst);
  EXPECT_FALSE(Open({"Prefabs/Missing", "Missing"}));
  // A screen that failed to load must not become the current one.
  EXPECT_EQ(screens.GetNowUI(), std::nullopt);
}

TEST_F(Screens, TemporaryAndNestedTemplatesAreNotKept) {
  for (int i = 0; i < 2; ++i) {
    UIManager::instance().OpenTempUI(kFirst);
    Step(0.2);
  }
  // Closing by key does not reach the two temporary copies, so both are still there.
  UIManager::instance().Close(kFirst);
  EXPECT_EQ(UIManager::UIRoot()->ChildCount(), 2);

  const auto holder =
      BuildFromXml(R"(<Object><PrefabBase isSingleBundle="true" _prefabsPath="Prefabs\TipManagerUI"/></Object>)");
  holder->Get<PrefabBase>()->InstancePrefabs();
  // One child, whatever building the holder has already instanced before the explicit call.
  EXPECT_THAT(holder->Children(), ElementsAre(holder->Child("TipManagerUI")));
  EXPECT_EQ(BuildFromXml(R"(<Object><PrefabBase _prefabsPath="NoFolder"/></Object>)")->ChildCount(), 0);
}

TEST_F(Screens, OnlyTheTimeOutOfTheLatestWaitFires) {
  TipUIManagerCtrl& overlay = TipUIManagerCtrl::instance();
  std::string fired;
  overlay.ShowWait(true, "first", [&] { fired += "first"; });
  Step(5);
  overlay.ShowWait(false);
  overlay.ShowWait(true, "second", [&] { fired += "second"; });
  // The first wait began 5 s before the second, so its time-out would have come by now if hiding
  // it had not cancelled it. The second lasts between 9.5 and 10.5 s.
  Step(9.5);
  EXPECT_EQ(TextOf("Wait/Text"), "second");
  Step(1);
  EXPECT_EQ(fired, "second");
  EXPECT_FALSE(IsShown("Wait"));
}

TEST_F(Screens, TheErrorBoxStaysOnTopAndActsOnceHoweverFastItIsTapped) {
  TipUIManagerCtrl& overlay = TipUIManagerCtrl::instance();
  int acted = 0;
  overlay.ShowWait(true);
  overlay.ShowErrorTip("Input is Empty", [&] { ++acted; });
  // A box is already up, so this one is ignored; if its action ran, `acted` would rise by 10.
  overlay.ShowErrorTip("dropped", [&] { acted += 10; });
  Open(kFirst);
  Step(0.5);
  EXPECT_EQ(TextOf("ErrorTip/Content/Text"), "Input is Empty");
  for (int i = 0; i < 2; ++i) Tap("Surre");
  Step(1);
  EXPECT_EQ(acted, 1);
  EXPECT_FALSE(IsShown("ErrorTip") || IsShown("Wait"));
  // Both taps are heard as clicks, although just one of them acts.
  EXPECT_THAT(audio.Played(), ElementsAre("click", "click"));
}

TEST_F(Screens, CloudsStayUntilTheyAreTakenAway) {
  TipUIManagerCtrl& overlay = TipUIManagerCtrl::instance();
  int ended = 0;
  overlay.ShowCloudEffect(false, false, [&] { ++ended; });
  Step(2);
  // The clouds remain after their entrance has ended; it takes the second call to remove them.
  EXPECT_TRUE(overlay.inCloud && IsShown("CloudEffect"));
  overlay.ShowCloudEffect(true, true, [&] { ++ended; });
  Step(2);
  EXPECT_FALSE(overlay.inCloud || IsShown("CloudEffect"));
  EXPECT_EQ(ended, 2);
}

TEST_F(Screens, AMessageBoxAnswersOnceAndMayBeReusedByItsAnswer) {
  std::vector<bool> answers;
  MessageBoxCtrl::OpenQueryBox(kFirst, "Sure?", "Really?", [&](bool yes) {
    answers.push_back(yes);
    // Opens the same template from within its own answer, so the old box must not close or answer
    // for the new one.
    MessageBoxCtrl::OpenMessageBox(kFirst, "Fine", "As you wish", [&](bool ok) { answers.push_back(ok); });
  });
  Step(1);
  EXPECT_FALSE(IsShown("Ok"));
  Tap("No");
  Step(1);
  EXPECT_EQ(TextOf("Tile"), "Fine");
  EXPECT_FALSE(IsShown("Yes"));
  for (int i = 0; i < 2; ++i) Tap("Ok");
  Step(1);
  EXPECT_THAT(answers, ElementsAre(false, true));
  EXPECT_EQ(UIManager::UIRoot()->ChildCount(), 0);
}

TEST_F(Screens, SoundObeysThePlayersTwoSwitches) {
  SoundManager& sound = SoundManager::instance();
  // The two sound switches are stored with the account, so one has to be open before they can be
  // set.
  AccountDataManager::Init("player");
  // Asking twice for a looping sound that already plays must start it once.
  for (int i = 0; i < 2; ++i) sound.PlayEffectSound("background", true);
  sound.PlayNumber(75);
  sound.PlayGetBingoSound(1);
  // There are fewer sounds than possible counts: 11 falls back to "bingo8".
  sound.PlayGetBingoSound(11);
  sound.PlayEffectSound("no such sound");
  AccountDataManager::SetInt(SampleDataKey::canPlayEffectSoundkey, 0);
  sound.PlayNumber(1);
  EXPECT_THAT(audio.Played(), ElementsAre("background", "75", "bingo1", "bingo8"));
  EXPECT_THAT(audio.Looping(), ElementsAre("background"));

  AccountDataManager::SetInt(SampleDataKey::canPlayMusiceSoundkey, 0);
  // With music off, asking for the background again must leave it silent, although it was looping
  // until then.
  sound.PlayEffectSound("background", true);
  EXPECT_THAT(audio.Looping(), IsEmpty());
}

}  // namespace

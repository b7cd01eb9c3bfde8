/*
 * Checks how the ResourceManager finds assets by key, with and without packs, and how long it
 * keeps packs loaded. Pack tests first put the packs on the device and read the manifest, then
 * load through a callback, which may need frames to be stepped, or directly. A pack stays while an
 * owner object lives, while another pack needs it, or while it is marked permanent;
 * UnloadUnUseAssetBundle drops the rest, so tests destroy owners first and sweep afterwards.
 */
#include "resources/resource_manager.h"

#include "core/app_const.h"
#include "core/catalogues/screen_keys.h"
#include "core/util.h"
#include "engine/base/application.h"
#include "engine/base/files.h"
#include "engine/widgets/image.h"
#include "support/engine_test.h"
#include "support/small_content.h"

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

ResourceManager& Loader() { return ResourceManager::instance(); }
bool IsLoaded(const std::string& pack) { return Loader().GetLoadedAssetBundle(pack + AppConst::ExtName) != nullptr; }

/// Puts every pack on the device, the levels too, and reads the manifest.
void StartInPackMode() {
  AppConst::BundleMode = true;
  fs::create_directories(AppConst::ResDir());
  // Copies just the files directly in the folder, as no recursive option is given, and throws if
  // one of them is already there.
  fs::copy(Application::Get().assetsPath.parent_path() / "file-service" / AppConst::ResWebPath(), AppConst::ResDir());
  bool ready = false;
  Loader().Initialize(AppConst::AssetDir, [&] { ready = true; });
  StepFrames();
  // A failed ASSERT leaves this function only; the calling test goes on.
  ASSERT_TRUE(ready);
}

class EitherAssetMode : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Resources, EitherAssetMode, testing::Bool());

TEST_P(EitherAssetMode, FindsTheGamesAssetsByEveryFormOfKey) {
  // The same expectations run twice, with `false` for loading without packs and `true` with them.
  if (GetParam()) StartInPackMode();
  const Ref<Object> dialog = Loader().LoadAsset<Object>("Prefabs/Common/", "Dialog");
  EXPECT_EQ(dialog->name, "Dialog");
  EXPECT_EQ(dialog->Get<Image>("Content")->sprite->name, "dialog");
  EXPECT_EQ(Loader().LoadAsset<Sprite>("Sprite/HeadPic/", "3")->name, "3");
  EXPECT_TRUE(Loader().LoadAsset<Sprite>("Bingo/level/Specil/11/", "bg"));
  EXPECT_TRUE(Loader().LoadAsset<Sprite>("Bingo/CommImage/ClassLevelSprite/", "1"));
  EXPECT_EQ(Loader().LoadMulitSprite("Bingo/CommImage/", "SpecilBingoLevelIcons", "1")->textureName,
            "SpecilBingoLevelIcons");
  EXPECT_EQ(Loader().LoadAsset<AudioClip>("Sound/", "click")->name, "click");
  EXPECT_THAT(Loader().LoadAsset<TextAsset>("GameData/ExcleTable/", "Config")->text, testing::HasSubstr("<table"));

  // Asking for the wrong type gives null: this key was found above as a Sprite. An unknown folder
  // gives null too.
  EXPECT_FALSE(Loader().LoadAsset<AudioClip>("Sprite/HeadPic/", "3"));
  EXPECT_FALSE(Loader().LoadAsset<Sprite>("Sprite/Nothing/", "3"));
  EXPECT_FALSE(Loader().LoadMulitSprite("Bingo/CommImage/", "UseToolsTips", "1"));
}

TEST_P(EitherAssetMode, FindsTheScreensWhoseKeysAreOutOfTheOrdinary) {
  // Each pair holds the key the file is written under and the constant a screen is opened with.
  // The two can be spelled differently, as with InvitRewradUI and InvitRewardUI.
  const std::pair<std::string, GameAsset> screens[] = {
      {"Prefabs/Common/InvitCodeUiCtrl", UITypeDefine::InvitCodeUiCtrl},
      {"Prefabs/Common/InvitRewradUI", UITypeDefine::InvitRewardUI},
      {"Prefabs/Common/GapHintUI", UITypeDefine::GapHintUI},
      {"Bingo/Common/CommonUI/BingoRuler_new", UITypeDefine::BingoRuluerUI_new},
      {"Prefabs/Common/MessageBox/Tip", {"messageBox", "Prefabs/Common/MessageBox/Tip"}},
      {"Prefabs/ZarodUduda/TouristGuide/1", {"touriGuide", "Prefabs/ZarodUduda/TouristGuide/1"}}};
  for (const auto& [key, screen] : screens) SmallContent::Write(key + ".xml", "<Object/>");
  // Has to come before StartInPackMode, which copies the packs as they are at that moment.
  SmallContent::Compile();
  if (GetParam()) StartInPackMode();
  for (const auto& [key, screen] : screens) EXPECT_TRUE(Loader().LoadAsset<Object>(screen)) << key;
}

TEST(PackDependencies, MayRunInACircle) {
  // "Back" in Icons needs a sprite from Other, and "Forth" in Other needs one from Icons, so
  // following the dependencies without remembering visited packs would not end.
  SmallContent::Write("Sprite/Icons/Back.xml", R"(<Image sprite="Sprite/Other/dot"/>)");
  SmallContent::Write("Sprite/Other/Forth.xml", R"(<Image sprite="Sprite/Icons/coin"/>)");
  SmallContent::Write("Sprite/Other/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
  SmallContent::Compile();
  StartInPackMode();
  Loader().LoadAsset<Object>("Sprite/Icons/", "Back")->Destroy();
  // After the sweep the circle is entered from its other side, so the counts must not have been
  // left in a state that blocks a new load.
  Loader().UnloadUnUseAssetBundle();
  EXPECT_EQ(Loader().LoadAsset<Object>("Sprite/Other/", "Forth")->Get<Image>()->sprite->name, "coin");
}

class Packs : public testing::Test {
  void SetUp() override {
    SmallContent::Compile();
    StartInPackMode();
  }
};

TEST_F(Packs, ServeAQueueInOrderAfterOneLoadEvenWhenACallbackFails) {
  std::vector<std::string> served;
  const auto note = [&](const SpriteRef& sprite) { served.push_back(sprite ? sprite->name : "none"); };
  Loader().LoadAsset<Sprite>("Sprite/Icons/", "gem", [&](const SpriteRef& sprite) {
    note(sprite);
    // Queued from inside a callback, after "coin", so it is served third, with null. The exception
    // that follows must cost neither request its turn.
    Loader().LoadAsset<Sprite>("Sprite/Icons", "missing", note);
    throw std::runtime_error("a careless caller");
  });
  Loader().LoadAsset<Sprite>("SPRITE/icons/", "coin", note);
  // While the pack still has to load, no callback runs inside the call itself. The last request,
  // made once the pack is there, is answered without another frame.
  EXPECT_TRUE(served.empty());
  StepFrames();
  Loader().LoadAsset<Sprite>("Sprite/Icons/", "gem", note);
  EXPECT_THAT(served, ElementsAre("gem", "coin", "none", "gem"));
  EXPECT_EQ(TakeGuardedErrors().size(), 1);
}

TEST_F(Packs, PutBackABrokenFileThatCameWithTheApp) {
  const std::string file = AppConst::ResDir() + "prefabs_bank.pakvex";
  // The packaged copy is still there, so the load replaces the broken file with it and succeeds in
  // the same call.
  Files::Replace(file, "<html>");
  EXPECT_TRUE(Loader().LoadAsset<Object>("Prefabs/Bank", "Bank"));
  EXPECT_EQ(Files::Read(file), Files::Read(Util::streamingAssetsPath() + "prefabs_bank.pakvex"));
}

TEST_F(Packs, DropRequestsForABrokenFileThatDidNotAndTryAgainLater) {
  const std::string file = AppConst::ResDir() + "prefabs_shop.pakvex", bytes = Files::Read(file);
  // With the packaged copy gone, nothing is left to repair the broken file from.
  fs::remove(Util::streamingAssetsPath() + "prefabs_shop.pakvex");
  Files::Replace(file, "<html>");
  int calls = 0;
  // A callback with null would add 100, so the final 1 shows that the first request was dropped
  // without a call and the second was served once.
  const auto count = [&](const Ref<Object>& shop) { calls += shop ? 1 : 100; };
  Loader().LoadAsset<Object>("Prefabs/Shop", "Shop", count);
  StepFrames(2);
  EXPECT_FALSE(Loader().LoadAsset<Object>("Prefabs/Shop", "Shop"));
  Files::Replace(file, bytes);
  Loader().LoadAsset<Object>("Prefabs/Shop", "Shop", count);
  StepFrames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(Packs, AreReleasedWithTheirLastOwnerAndCountADependencyDownOnce) {
  const Ref<Object> shop = Loader().LoadAsset<Object>("Prefabs/Shop", "Shop");
  const Ref<Object> bank = Loader().LoadAsset<Object>("Prefabs/Bank", "Bank");
  const SpriteRef coin = shop->Get<Image>()->sprite;
  EXPECT_EQ(bank->Get<Image>()->sprite, coin);
  shop->Destroy();
  // Repeated sweeps must count the shared icons pack down once for the shop, not once per sweep;
  // the bank still accounts for the remaining 1. The sprite held in `coin` does not keep a pack
  // loaded.
  for (int sweep = 0; sweep < 3; ++sweep) Loader().UnloadUnUseAssetBundle();
  EXPECT_FALSE(IsLoaded("prefabs_shop"));
  EXPECT_EQ(Loader().GetLoadedAssetBundle("sprite_icons.pakvex")->referencedCount, 1);

  bank->Destroy();
  // The mark replaces the destroyed owner in keeping the pack. Once it is lifted, a single sweep
  // takes the bank and the icons it depends on.
  Loader().SetAssetBundlePermanent("Prefabs/Bank", true);
  Loader().UnloadUnUseAssetBundle();
  EXPECT_TRUE(IsLoaded("prefabs_bank"));
  Loader().SetAssetBundlePermanent("Prefabs/Bank", false);
  Loader().UnloadUnUseAssetBundle();
  EXPECT_FALSE(IsLoaded("prefabs_bank") || IsLoaded("sprite_icons"));
}

TEST_F(Packs, ArePinnedByNoOwnerButNotByOneThatDiedWaiting) {
  const Ref<Object> owner = Object::Create("Owner");
  Loader().LoadAsset<Sprite>(
      "Sprite/Icons/", "coin", [](const SpriteRef&) {}, owner);
  // The owner dies before the request is served, so the pack must not be treated as one that was
  // asked for without an owner. "Rules" is such a request, and its pack stays.
  owner->Destroy();
  Loader().LoadAsset<TextAsset>("GameData/", "Rules");
  StepFrames();
  Loader().UnloadUnUseAssetBundle();
  EXPECT_TRUE(IsLoaded("gamedata"));
  EXPECT_FALSE(IsLoaded("sprite_icons"));
}

TEST_F(Packs, KeepACachedSpriteUntilTheCacheIsCleared) {
  const Ref<Object> owner = Object::Create("Owner");
  const auto load = [&] { return Loader().LoadMulitSprite("Bingo/level/Class/1/", "letters", "a", owner); };
  const SpriteRef first = load();
  owner->Destroy();
  Loader().UnloadUnUseAssetBundle();
  // The owner is gone and a sweep has run, yet the cache still returns the very same sprite.
  EXPECT_EQ(load(), first);
  Loader().ClearnLoadSprites("Bingo/level/Class/1/", "letters", "a");
  // `first` is still held here, so a newly loaded sprite cannot have the same address by chance.
  EXPECT_NE(load(), first);
}

TEST_F(Packs, OfALevelNeedNoOtherLevel) {
  // With the pack of level 1 missing, the room of level 2 still gets its "bg". That sprite is not
  // found under level 2's own key either, so it comes from a pack that belongs to neither.
  fs::remove(AppConst::ResDir() + "bingo_level_class_1.pakvex");
  EXPECT_EQ(Loader().LoadAsset<Object>("Bingo/level/Class/2/", "Room")->Get<Image>()->sprite->name, "bg");
  EXPECT_FALSE(Loader().LoadAsset<Sprite>("Bingo/level/Class/2/", "bg"));
}

TEST(StartScreenPack, LoadsWholeFromThePackagedFolderBeforeThereIsAManifest) {
  SmallContent::Compile();
  AppConst::BundleMode = true;
  // Initialize has not been called, so there is no manifest to look up dependencies in. The broken
  // copy in the resource folder must be passed over for the packaged one, and that pack has to
  // bring the "coin" sprite with it.
  Files::Replace(AppConst::ResDir() + "prefabs_gameresupdateui.pakvex", "broken");
  Ref<Object> screen;
  Loader().LoadSpecilAsset<Object>("Prefabs/GameResUpdateUI", "GameResUpdateUI",
                                   [&](Ref<Object> got) { screen = got; });
  StepFrames();
  EXPECT_EQ(screen->Get<Image>()->sprite->name, "coin");
}

}  // namespace

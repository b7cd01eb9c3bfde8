/*
 * Compiles the small content folder, then reads the packs back as the game does and compares
 * files, times and lists between compiles. The tests cover what is rebuilt, what a broken cache
 * changes, how mistakes in templates are reported, and how a damaged pack loads. Most begin with
 * SmallContent::Compile, which also points the application at the new assets.
 */
#include "core/app_const.h"
#include "core/common_tools.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/built_in.h"
#include "engine/base/application.h"
#include "engine/base/files.h"
#include "engine/draw/texture.h"
#include "support/engine_test.h"
#include "support/small_content.h"

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;

namespace {

// Packs that come with the application, as opposed to those below, which lie in the output's file
// service.
fs::path Packaged(const std::string& file) { return Application::Get().assetsPath / AppConst::AssetDir / file; }
fs::path Served(const std::string& file) {
  return SmallContent::OutputFolder() / "file-service" / AppConst::ResWebPath() / file;
}

TEST(ContentCompiler, GivesEachSpriteItsSizeAndItsOwnPixels) {
  SmallContent::Compile();
  const SpriteRef coin = BuiltIn::Load<Sprite>("Sprite/Icons/coin"), gem = BuiltIn::Load<Sprite>("Sprite/Icons/gem");
  ASSERT_TRUE(coin && gem);
  EXPECT_EQ(coin->size, Vec2(20, 10));
  const Bitmap pixels = coin->texture->Decode();
  // The region is as large as the whole decoded picture, so the coin shares its texture with no
  // other sprite.
  EXPECT_EQ(coin->region.Size(), pixels.Size());
  // The coin is red and the gem blue, so equal first pixels would mean that one had been given the
  // other's picture.
  EXPECT_NE(pixels.pixels.front(), gem->texture->Decode().pixels.front());
}

TEST(ContentCompiler, RewritesOnlyWhatChangedAndRemovesWhatIsGone) {
  SmallContent::Write("Prefabs/Old.xml", "<Object/>");
  SmallContent::Compile();
  // The time of a pack whose sources stay the same; it must survive the second compile, which
  // changes other packs.
  const auto written = fs::last_write_time(Packaged("sprite_icons.pakvex"));
  const std::string list = Files::Read(Packaged("files.txt"));
  // The level packs are missing from the packaged list because they are only served, as the end of
  // this test shows for level 1.
  EXPECT_THAT(list, AllOf(HasSubstr("prefabs_old.pakvex|"), Not(HasSubstr("bingo_level"))));
  EXPECT_TRUE(CommonTools::NeedUpdate(AppConst::AppVersion, Files::Read(Served("version.txt"))));

  fs::remove(TestFolder() / "content/Prefabs/Old.xml");
  SmallContent::Write("GameData/Rules.json", "[2]");
  SmallContent::Compile();
  EXPECT_EQ(BuiltIn::Load<TextAsset>("GameData/Rules")->text, "[2]");
  EXPECT_FALSE(fs::exists(Packaged("prefabs_old.pakvex")));
  EXPECT_EQ(fs::last_write_time(Packaged("sprite_icons.pakvex")), written);

  // No source has changed here, so the compiler must also notice that an output is gone.
  fs::remove(Served("bingo_level_class_1.pakvex"));
  SmallContent::Compile();
  EXPECT_TRUE(fs::exists(Served("bingo_level_class_1.pakvex")));
}

TEST(ContentCompiler, MakesTheSamePacksWithADamagedOrUnusableCache) {
  SmallContent::Compile();
  const std::string list = Files::Read(Packaged("files.txt"));
  // Removing the output first forces every pack to be made again, with nothing but the cache to
  // draw on.
  const auto compileAnew = [] {
    fs::remove_all(SmallContent::OutputFolder());
    SmallContent::Compile();
    return Files::Read(Packaged("files.txt"));
  };
  // Each cache entry still exists under its name but lacks its last 9 bytes, so finding the file
  // is not enough to use it.
  for (const auto& entry : fs::directory_iterator(SmallContent::CacheFolder())) {
    fs::resize_file(entry, entry.file_size() - 9);
  }
  EXPECT_EQ(compileAnew(), list);
  fs::remove_all(SmallContent::CacheFolder());
  // A plain file now has the folder's name, so no entry can be read or stored, and the compile
  // must do without a cache.
  Files::Replace(SmallContent::CacheFolder(), "a file is in the way");
  EXPECT_EQ(compileAnew(), list);
}

TEST(ContentCompiler, ReportsEveryBrokenTemplateAtTheLineThatSaidIt) {
  SmallContent::Write("Prefabs/_Base.xml", "<Object>\n\n<Image sprite='Sprite/none'/></Object>");
  SmallContent::Write("Prefabs/A.xml", "<Object extends='Prefabs/_Base'/>");
  SmallContent::Write("Prefabs/B.xml", "<Object>\n<Text txet='a'/></Object>");
  EXPECT_THAT(SmallContent::Compile,
              testing::ThrowsMessage<ContentError>(AllOf(HasSubstr("Prefabs/_Base.xml:3: sprite: unknown sprite"),
                                                         HasSubstr("Prefabs/B.xml:2: <Text> has no field \"txet\""))));
}

TEST(AssetPack, GivesTheRightAssetOrNoneWhateverIsCutOffOrChanged) {
  SmallContent::Compile();
  const std::string sound = Files::Read(Packaged("prefabs_gameresupdateui.pakvex"));
  int loaded = 0, refused = 0;
  const auto load = [&](const std::string& bytes) {
    const auto pack = AssetPack::Open(bytes, "damaged.pakvex");
    const Ref<Object> screen = pack ? pack->Load(AssetKind::Template, "Prefabs/GameResUpdateUI").As<Object>() : nullptr;
    ++(screen ? loaded : refused);
    if (screen) {
      EXPECT_EQ(screen->Size(), Vec2(20, 10));
    }
    for (const std::string& error : TakeGuardedErrors()) EXPECT_THAT(error, HasSubstr("damaged.pakvex"));
  };
  // Each step tries the first i bytes, then a full copy with one bit flipped: at i = 10 that is
  // bit 2 of byte 10.
  for (size_t i = 0; i < sound.size(); ++i) {
    load(sound.substr(0, i));
    std::string changed = sound;
    changed[i] = static_cast<char>(changed[i] ^ (1 << i % 8));
    load(changed);
  }
  EXPECT_GT(loaded, 0);
  // There are as many cut packs as bytes, so more refusals than bytes mean that some packs with a
  // flipped bit were refused too. The check above makes sure that the size of a loaded screen was
  // compared at least once.
  EXPECT_GT(refused, std::ssize(sound));
}

TEST(BuiltInResources, NameTheAssetFolderWhenItIsMissing) {
  Application::Get().assetsPath = TestFolder() / "nowhere";
  EXPECT_THAT([] { BuiltIn::Load<Sprite>("a"); }, testing::ThrowsMessage<ContentError>(HasSubstr("nowhere")));
}

}  // namespace

/*
 * Builds the two folder names that are worked out at run time; the pack folder is read from
 * currentPlayType on each call, so it follows the level.
 */
#include "core/catalogues/constants.h"

#include "core/app_const.h"
#include "core/catalogues/game_play_type.h"
#include "engine/base/files.h"

std::string ProjectContString::GetHeadPicDirByUse(const std::string& userId) {
  return AppConst::TempDir() + "HeadPic/" + Files::SafeName(userId) + "/";
}

std::string BingoContString::levelBundleNamePrefix() {
  if (currentPlayType == GamePlayType::ClassBingo) return "Bingo/level/Class/";
  return currentPlayType == GamePlayType::SpecilBingo ? "Bingo/level/Specil/" : "";
}

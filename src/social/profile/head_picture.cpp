/*
 * Puts a player's head picture and name on a reusable row, and finds the sprite for a picture
 * value. A value other than kPhoto gives a built-in sprite at once; a photo comes from the cache
 * or, failing that, from a download that fills the cache and then the row. The stored game id ties
 * this together: it decides whether the row is the player's own, what a tap passes on and whether
 * a late photo still belongs here.
 */
#include "social/profile/head_picture.h"

#include "core/catalogues/constants.h"
#include "core/util.h"
#include "data/cache_data.h"
#include "data/player_global_data.h"
#include "engine/widgets/button.h"
#include "resources/web_client.h"

REGISTER_COMPONENT(PlayerHeadPicCtrl);

namespace {

const Color kOwnNameColor{1, 0.3f, 0.32f, 1};

std::string CacheKeyOf(const std::string& gameId) { return BingoContString::playerHeadPicCachePrefix + gameId; }

}  // namespace

SpriteRef HeadPicture::BuiltIn(const std::string& value, const Ref<Living>& owner) {
  // Text that does not parse as a number is looked up as 0.
  return PlayerGlobalData::LoadLocalHeadPic(Util::TryParseInt(value).value_or(0), owner);
}

SpriteRef HeadPicture::CachedPhoto(const std::string& gameId) {
  return CacheDataManager::instance().GetCacheObj<SpriteRef>(CacheKeyOf(gameId)).value_or(nullptr);
}

void PlayerHeadPicCtrl::Describe(Schema& schema) {
  schema.Field("_headPic", _headPic).Field("_playerName", _playerName).Field("downloadsOwnPhoto", downloadsOwnPhoto);
}

void PlayerHeadPicCtrl::Awake() {
  if (const Ref<Button> head = _headPic->TryGet<Button>()) head->onClick += Bind(&PlayerHeadPicCtrl::OnClickHead);
}

void PlayerHeadPicCtrl::OnClickHead() {
  if (!_gameId.empty()) _onClickHead(_gameId);
}

void PlayerHeadPicCtrl::Show(const std::string& gameId, const std::string& headPic, const std::string& name) {
  // The picture goes first because it stores the game id that SetName compares; the other way
  // round, a reused row would judge "You" by its former player.
  SetHeadPic(gameId, headPic);
  SetName(name);
}

void PlayerHeadPicCtrl::SetName(const std::string& name) {
  const bool isSelf = _gameId == PlayerData::i().gameId;
  _playerName->text = isSelf ? "You" : name;
  _playerName->color = isSelf ? kOwnNameColor : kWhite;
}

void PlayerHeadPicCtrl::SetHeadPic(const std::string& gameId, const std::string& headPic) {
  _gameId = gameId;
  if (headPic != HeadPicture::kPhoto) {
    _headPic->sprite = HeadPicture::BuiltIn(headPic, this);
  } else if (gameId == PlayerData::i().gameId && !downloadsOwnPhoto) {
    PlayerGlobalData::SetHeadPicSprite(_headPic);
  } else {
    _headPic->sprite = HeadPicture::CachedPhoto(gameId);
    // The sprite stays null until the photo arrives, so a reused row does not keep the former
    // player's picture.
    if (!_headPic->sprite) DownloadPhoto();
  }
}

void PlayerHeadPicCtrl::DownloadPhoto() {
  const auto onDone = [widget = Ref(this), gameId = _gameId](int, const SpriteRef& photo) {
    // A failed download caches nothing, so the next SetHeadPic for this player asks again.
    if (!photo) return;
    CacheDataManager::instance().Cache(CacheKeyOf(gameId), photo, ConstDefine::Day, true);
    // The photo is cached either way, but the row takes it only if it still exists and still shows
    // the player it was requested for.
    if (widget && widget->_gameId == gameId) widget->_headPic->sprite = photo;
  };
  WWWResouceMannager::instance().DownloadFile<SpriteRef>(ProjectContString::cmd_GetHeadPic, _gameId, {}, onDone);
}

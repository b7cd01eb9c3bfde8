#pragma once

#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

/// A head picture's value is the number of a built-in picture, or `kPhoto` for a photo that the player uploaded.
namespace HeadPicture {

inline constexpr char kPhoto[] = "-1";

/// A value that names no built-in picture gives the last one.
SpriteRef BuiltIn(const std::string& value, const Ref<Living>& owner);
/// Null unless that player's photo has been downloaded lately.
SpriteRef CachedPhoto(const std::string& gameId);

}  // namespace HeadPicture

/// Shows a player's head picture and name, on a row that may be reused for another player at any time.
class PlayerHeadPicCtrl : public Component {
 public:
  void Describe(Schema& schema) override;

  /// Sets the game id too. A photo arrives in a later frame.
  void SetHeadPic(const std::string& gameId, const std::string& headPic);
  /// The player's own row says "You", going by the game id that was set last.
  void SetName(const std::string& name);
  void Show(const std::string& gameId, const std::string& headPic, const std::string& name);
  void SetGameId(const std::string& gameId) { _gameId = gameId; }
  void SetOnClickHead(Action<const std::string&> callback) { _onClickHead = std::move(callback); }

  /// Takes the player's own photo from the server like anyone else's, rather than from the device.
  bool downloadsOwnPhoto = false;

 private:
  void Awake() override;
  void OnClickHead();
  void DownloadPhoto();

  std::string _gameId;
  Ref<Image> _headPic;
  Ref<Text> _playerName;
  Action<const std::string&> _onClickHead;
};

#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/singleton.h"
#include "engine/audio/audio.h"
#include "engine/draw/texture.h"
#include "engine/http/http.h"

class Image;

/// The game's HTTP client. Requests for the same thing share one transfer, and their callbacks run in the order they
/// were made. A failure is logged and reported to the callback, never thrown.
///
/// A result type `T` is `std::string` (a text or bytes), `TextureRef`, `SpriteRef` or `AudioClipRef`.
class WWWResouceMannager : public SingleObject<WWWResouceMannager> {
 public:
  /// A GET whose result is kept for the rest of the run. `timeOut` is in real seconds; none unless positive.
  template <class T>
  void LoadRes(const std::string& url, std::type_identity_t<Action<const std::optional<T>&>> callback,
               float timeOut = -1) {
    LoadBody(
        url, [callback](const Body& body) { callback(Decode<T>(body)); }, timeOut);
  }

  /// A picture by its address, "file://" included; null on failure. It is kept until it is forgotten.
  void LoadSprite(const std::string& url, Action<const SpriteRef&> callback);
  void SetIcon(const std::string& url, const Ref<Image>& image);
  void RemoveCache(const std::string& url) { m_AllLoaedSprite.erase(url); }
  void ClearLoadSprite() { m_AllLoaedSprite.clear(); }

  /// Sends a file to the game's web server; the callback gets 1 or 0. Other data for the same command and player
  /// waits until the running upload has ended, so the server ends up with the newest.
  void UpLoadFile(const std::string& cmd, const std::string& gameId, std::string data, HttpHeaders otherData = {},
                  Action<int> callback = {});

  /// Fetches a file from the game's web server; the callback gets 1 and the result, or 0 and an empty one.
  template <class T>
  void DownloadFile(const std::string& cmd, const std::string& gameId, HttpHeaders otherData,
                    std::type_identity_t<Action<int, const T&>> callback) {
    DownloadBody(cmd, gameId, std::move(otherData), [callback](const Body& body) {
      const std::optional<T> result = Decode<T>(body);
      callback(result ? 1 : 0, result.value_or(T{}));
    });
  }

  /// Asks for the latest app version; the text is empty on any failure.
  void CheckVersion(Action<const std::string&> callback);

 private:
  /// Nothing when the transfer failed.
  using Body = std::optional<std::string>;
  using BodyCallback = Action<const Body&>;
  /// A web command and a game id.
  using CommandKey = std::pair<std::string, std::string>;

  struct Upload {
    HttpRequest request;
    std::vector<Action<int>> callbacks;
  };

  template <class T>
  static std::optional<T> Decode(const Body& body) {
    if (!body) return std::nullopt;
    if constexpr (std::is_same_v<T, std::string>) {
      return body;
    } else if constexpr (std::is_same_v<T, AudioClipRef>) {
      return AudioClip::FromBytes(*body, "download");
    } else {
      const TextureRef picture = Texture::TryDecode(*body);
      if (!picture) return std::nullopt;
      if constexpr (std::is_same_v<T, SpriteRef>) {
        return MakeSprite(picture);
      } else {
        return picture;
      }
    }
  }

  void LoadBody(const std::string& url, BodyCallback callback, float timeOut);
  void DownloadBody(const std::string& cmd, const std::string& gameId, HttpHeaders otherData, BodyCallback callback);
  Routine FetchBody(std::string url, float timeOut);
  Routine FetchSprite(std::string url);
  Routine SendUploads(CommandKey key);
  Routine FetchFile(CommandKey key, HttpRequest request);

  std::map<std::string, std::vector<BodyCallback>> allRequest;
  std::map<std::string, Body> allLoadedRequest;
  std::map<std::string, std::vector<Action<const SpriteRef&>>> m_LoadingList;
  std::map<std::string, SpriteRef> m_AllLoaedSprite;
  /// The first of each queue is running.
  std::map<CommandKey, std::deque<Upload>> uploadings;
  std::map<CommandKey, std::vector<BodyCallback>> downloadings;
};

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bingo/card/cell_lists.h"
#include "core/catalogues/game_play_type.h"
#include "engine/scene/component.h"

class Json;
struct PlayerData;
struct PlayerMessageItem;

/// Helpers that many screens share. Each group is defined in the folder that owns it.
namespace BingoCommonFunction {

// Displays and tables (bingo/).

/// Shows the button's child "On" or its child "Off".
void UpdateButton(const Ref<Object>& button, bool on);
/// One child, or the children before an index, get `isShow`, and the others the opposite.
void ShowChild(const Ref<Object>& parent, int childIndex, bool isShow = true);
void ShowChildByIndexBefre(const Ref<Object>& parent, int childIndex, bool isShow = true);
/// Swaps the cell's daub mark for its bingo mark.
void ShowBingoIcon(const Cell& node);
/// The same for whole patterns, the bingo marks a moment after the daub marks have gone, with the cells glowing gold
/// in between. Without patterns it does not call back.
void ShowBingoIcon(const Patterns& shapes, Action<> callback = nullptr);

/// None for an empty text, or when any piece is not a number.
std::optional<std::vector<int>> StringToIntArray(std::string_view text, char separator = ',');
std::optional<std::vector<float>> StringToFloatArray(std::string_view text, char separator = ',');

int GetNowOpenThemesCount();
/// Whether more than that many days have passed since the program was built.
bool IsLaterBuildTime(int days);

// Notices to the server (bingo/). They are lost while the link is down.

void SendPlayerDataUpdateIntMessage(const std::string& key, int64_t value);
void SendPlayerDataUpdateStringMessage(const std::string& key, const std::string& value);
/// 1 on entering a room, 0 on leaving it.
void SendPlayerInGameSateChangeMessage(int code);
void SendPlayerGetBingo();

// Lists and maps of levels (lobby/). A head picture's child "Back" has its clips; without a picture nothing happens.

std::optional<GamePlayType> ToGamePlayType(std::string_view name);
void PlayHeadPicIdieAnimaton(const Ref<Object>& headPic);
/// One jump to a point of the world.
void PlayHeadPicJumpAnimation(const Ref<Object>& headPic, Vec3 position, Action<> callback);
/// The same way in `count` equal jumps; `perJump` gets each one's number, from 0, before it.
void PlayHeadPicJumpAnimation(const Ref<Object>& headPic, Vec3 position, int count, Action<> callback,
                              Action<int> perJump);

// Other players (social/). The kinds, content types, states and relations are those of `ConstDefine`.

/// From a user table of the server; nothing for what is no table.
std::optional<PlayerData> GetPlayerDataFromHashTable(const Json& user);
void PlayerSendMessage(const std::string& content, const std::string& target, int kind, int contentType);
void SendOpretionMesage(int64_t msgId, int state);
void ChangeRelation(const std::string& gameId, int relation);
/// Returns whether it was sent; either way the player is told.
bool SendAddFriendRequest(const std::string& gameId);
void SendLikeMessage(const std::string& gameId);

/// Puts a gift (`SendGift`) or a request (`RequestGift`) with its sender's `id` in the outgoing list, which keeps it
/// until the server's receipt. `detail`, like the lists below, is an array of {"type", "count"}, or null. It reaches
/// the disk with the caller's next save, which should be the one that makes the change it tells of.
void SendRequestAndSendGiftMessage(int contentType, const std::string& typeName, int count, const std::string& gameId,
                                   const Json& detail, const std::string& id);
/// The lists below are arrays of {"type", "count"}, or null.
/// Picks so many of the player's power-ups, without taking them; null when they are too few.
Json GetPowerItemsArrayList(int count);
void ChangePowerData(const Json& powerUps, bool isAdd);
/// Answers a gift or a request with the content type `result`, for `OutgoingGifts` to send, and acts on such an answer:
/// only on one to a gift or a request of the player's own, and once. Both return whether they did anything; neither
/// does with a content that is not sound.
bool DoSelfRequestAndSendRelult(const PlayerMessageItem& message, int result);
bool DoOtherRequestAndSendRelult(const PlayerMessageItem& message);

/// Opens the player's own profile, or fetches another's details. Those arrive on the bus, where the asking screen
/// passes them to `OnRecivePlayerDeatilMessage`.
void ShowPlayerDetail(const std::string& gameId);
void OnRecivePlayerDeatilMessage(const Json& reply);
/// The full profile for a friend or a player with public details, otherwise the reduced one.
void ShowPlayerDetailUI(const Json& userData, const Json& userDetail, Action<Ref<Object>> callback = nullptr);

}  // namespace BingoCommonFunction

#pragma once

#include <string>

#include "core/json.h"
#include "support/local_server.h"

/// What the server tests post as message 16: the content types and kinds of the wire, and a letter to another player.
namespace PlayerLetters {

inline constexpr int kFriendRequest = 1;
inline constexpr int kRequestAccepted = 2;
inline constexpr int kGiftRequest = 5;
inline constexpr int kRequestGranted = 6;
inline constexpr int kGift = 8;
inline constexpr int kGiftTaken = 9;
inline constexpr int kGiftRefused = 10;
inline constexpr int kLikeNotice = 11;
inline constexpr int kChat = 12;
/// The kind of a message that asks its addressee for an answer.
inline constexpr int kAsking = 2;

inline Json Letter(const ServerClient& to, int contentType, const std::string& content = "", int kind = 1) {
  return {{"Type", kind}, {"Target", to.gameId}, {"Content", content}, {"Contenttype", contentType}};
}

}  // namespace PlayerLetters

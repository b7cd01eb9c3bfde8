#pragma once

#include <string>

/// What the social screens share besides `BingoCommonFunction`.
namespace FriendActions {

/// Whether the server can be told. If not, the player is told so, and the caller must change nothing.
bool RequireOnline();
void ShowNotice(const std::string& text);

/// Whether that player has turned down a request lately, and whether they were liked today.
bool WasRejectedBy(const std::string& gameId);
bool HasLiked(const std::string& gameId);

/// These return whether it was done; otherwise a notice says why not.
bool Like(const std::string& gameId);
bool RemoveFriend(const std::string& gameId);

enum class Changed { Name = 1, HeadPicture = 2 };
/// Tells the server what other players are to see from now on. Does nothing unless the player is logged in.
void ReportChange(Changed what, const std::string& value);

}  // namespace FriendActions

#pragma once

#include <string>

/// The two families of rooms: themed and classic.
enum class GamePlayType { None, SpecilBingo, ClassBingo };

/// The name of the value, as the game tables and the stored keys spell it.
std::string ToString(GamePlayType type);

/// The play type of the level being entered or played. It lives here, below the room router that sets it, because
/// pack names and per-level values depend on it.
inline GamePlayType currentPlayType = GamePlayType::ClassBingo;

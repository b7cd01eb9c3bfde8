/*
 * Keeps both stores on the same player: whatever changes the id or the folders closes the two
 * together first, and each route ends with both opened for one id.
 */
#include "startup/player_stores.h"

#include <climits>
#include <filesystem>

#include "data/account_data.h"
#include "data/player_data.h"
#include "data/record_store.h"
#include "engine/base/files.h"

namespace {

void CloseStores() {
  AccountDataManager::Close();
  GameDataBaseManger::instance().Close();
}

void MoveFolder(const std::filesystem::path& source, const std::filesystem::path& destination) {
  // With no source folder the destination is left alone; the check must come before remove_all,
  // which would otherwise delete the only data.
  if (!exists(source)) return;
  remove_all(destination);
  rename(source, destination);
}

}  // namespace

bool PlayerStores::CanHold(const std::string& uniqueId) {
  return !uniqueId.empty() && Files::SafeName(uniqueId).size() <= NAME_MAX;
}

void PlayerStores::Open(const std::string& uniqueId) {
  if (AccountDataManager::nowUserId() != uniqueId) CloseStores();
  AccountDataManager::Init(uniqueId);
  GameDataBaseManger::instance().Init(uniqueId);
  if (PlayerData::i().uniqueId.empty()) PlayerData::i().uniqueId = uniqueId;
}

void PlayerStores::Move(const std::string& fromId, const std::string& toId) {
  // The folder of an empty id is the one that holds all the others.
  if (fromId != toId && !fromId.empty() && !toId.empty()) {
    // Both stores are closed before their folders are renamed beneath them; Open then starts them
    // from the new place.
    CloseStores();
    MoveFolder(AccountDataManager::fileDir(fromId), AccountDataManager::fileDir(toId));
    MoveFolder(GameDataBaseManger::dataBaseFileDir(fromId), GameDataBaseManger::dataBaseFileDir(toId));
  }
  Open(toId);
}

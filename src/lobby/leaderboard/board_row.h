#pragma once

#include "core/json.h"
#include "engine/scene/component.h"

/// One player of a leaderboard.
class BesideTheLinePlayerCtrl : public Component {
 public:
  /// A rank in few characters: "12K", "2M".
  static std::string GetNumberString(int64_t rank);

  /// Takes an element of a board's "Players".
  void Show(const Json& entry);

 private:
  void Awake() override;
  void SetGameId(const std::string& gameId);
  void SetNumber(int64_t rank);
  void SetTopMark(int64_t medal);
  void OnClickDetailButton();

  std::string _gameId;
};

/*
 * Connects the two play-type toggles to the lists of levels. Whichever toggle is switched on, the
 * themed list is hidden and the classic road is shown and set up.
 */
#include "lobby/levels/level_panel.h"

#include "bingo/navigation.h"
#include "rooms/level_packs.h"

REGISTER_COMPONENT(BingoDatingLevelCtrl);

void BingoDatingLevelCtrl::Awake() {
  instance = this;
  _specilLevelCtrl = Get<SpecilBingoLevelCtrl>("SpecilBingo");
  _clasBingoLevelCtrl = Get<ClassBingoLevelCtrl>("ClassBingo");
  _specilBingoButton = Get<Toggle>("TYpeSelect/Specill");
  _classBinoButton = Get<Toggle>("TYpeSelect/Class");
  GameLevelResCtrl::progressTemplate = downloadSlider = Child("Specil/DownloadProgress");
  _specilBingoButton->onValueChanged += Bind([this](bool on) { OnSelectGameTypeChange(0, on); });
  _classBinoButton->onValueChanged += Bind([this](bool on) { OnSelectGameTypeChange(1, on); });
}

void BingoDatingLevelCtrl::Start() {
  // A caller may have chosen the type before Start, and that choice must not be replaced by the
  // current play type.
  if (!_isInitedUI) InitUIByType(GameTypeMannager::gamePlayType);
}

void BingoDatingLevelCtrl::InitUIByType(GamePlayType type) {
  (type == GamePlayType::SpecilBingo ? _specilBingoButton : _classBinoButton)->SetIsOn(true);
  _isInitedUI = true;
}

void BingoDatingLevelCtrl::OnSelectGameTypeChange(int, bool isOn) {
  _specilLevelCtrl->SetActive(false);
  _clasBingoLevelCtrl->SetActive(true);
  // Switching toggles reports one going off and one coming on; stopping here leaves the set-up to
  // the latter.
  if (!isOn) return;
  _nowPlayType = GamePlayType::ClassBingo;
  _clasBingoLevelCtrl->InitUI();
}

void BingoDatingLevelCtrl::JumpToNowPos() {
  // Until a toggle has come on, _nowPlayType is None and this does nothing.
  if (_nowPlayType == GamePlayType::ClassBingo) _clasBingoLevelCtrl->JumpToNowPos();
}

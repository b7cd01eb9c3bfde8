/*
 * Wires up the prompt's three buttons: one quits the game, one closes the prompt, and one opens
 * the store page of a recommended app. That last link is looked up at the tap.
 */
#include "lobby/prompts/quit.h"

#include "data/player_global_data.h"
#include "device/sdk_manager.h"
#include "engine/scene/schema.h"
#include "lobby/prompts/store_page.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(QuitUICtrl);

QuitUICtrl::QuitUICtrl() : ZoomingPrompt(UITypeDefine::QuitUI, PlayerGlobalData::openSecodeUiUseTime) {}

void QuitUICtrl::OpenUI() { UIManager::instance().OpenUI(UITypeDefine::QuitUI); }

void QuitUICtrl::Start() {
  OnClick("Content/Yes", [] { SDKManager::instance().QuitGame(); });
  OnClick("Content/BackGround/ForMark", [] { OpenStorePage(PlayerGlobalData::appQuitReconmentAppUrl()); });
  DismissOn("Content/No");
  ZoomIn(PlayerGlobalData::openSecodeUiUseTime);
}

/*
 * Links the two controls beside the cards to the room and the round data. Clicks go straight to
 * the current room, while the page label is redrawn when a page-change message arrives. The
 * auto-daub setting lives in the round data: the toggle reads it once at the start and writes each
 * change back.
 */
#include "bingo/room/room_bar.h"

#include <fmt/format.h>

#include "bingo/data/round_data.h"
#include "bingo/room/room.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "core/message_bus.h"
#include "data/account_data.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"

REGISTER_COMPONENT(GameMainOprationCtrl);

void GameMainOprationCtrl::Start() {
  Get<Button>("Content/ChangeCard")->onClick += [] { BingoGameUiCtrl::instance->OnClickChangeCardBtn(); };

  const Ref<Toggle> autoDaub = Get<Toggle>("Content/AutoSelect");
  // The stored state goes in before the handler is bound, so setting it up is not reported as a
  // player's change.
  autoDaub->SetIsOn(BingoDataMannager::reziBingoIsAutoSelectNumber(), false);
  autoDaub->onValueChanged += Bind(&GameMainOprationCtrl::OnCickAutoSelectBall);
  autoDaub->SetActive(
      AccountDataManager::GetInt(SampleDataKey::IsShowAutoSelectButton, BingoConfig::defaultShowAutoButton) == 1);

  MessageManger& bus = MessageManger::instance();
  bus.AddEvent(ProjectMessage::BingoCardPageChange, Bind(&GameMainOprationCtrl::InitData));
  bus.AddEvent(ProjectMessage::IshowAutoSelectButton, Bind(&GameMainOprationCtrl::OnIshowAutoSelectButtonSateChange));
  // No page has turned yet, so the first label, such as 1/2, has to be drawn here.
  InitData();
}

void GameMainOprationCtrl::OnDestroy() {
  MessageManger::instance().RemoveEvent(ProjectMessage::IshowAutoSelectButton, this);
}

void GameMainOprationCtrl::InitData() {
  const Ref<BingoGameUiCtrl> room = BingoGameUiCtrl::instance;
  Get<Text>("Content/ChangeCard/Page")->text = fmt::format("{}/{}", room->panelCurrntPage(), room->panelMaxPage());
  Child("Content/ChangeCard")->SetActive(room->panelMaxPage() != 1);
}

void GameMainOprationCtrl::OnIshowAutoSelectButtonSateChange(bool state) {
  Child("Content/AutoSelect")->SetActive(state);
  // Hiding the switch also turns the setting off, or auto-daub could run on with no button to stop
  // it.
  if (!state) BingoDataMannager::SetReziBingoIsAutoSelectNumber(false);
}

void GameMainOprationCtrl::OnCickAutoSelectBall(bool isAuto) {
  // Stored before the message goes out, so a listener that reads the setting finds the new value.
  BingoDataMannager::SetReziBingoIsAutoSelectNumber(isAuto);
  MessageManger::SendMessage(ProjectMessage::AutoSelectSateChange, isAuto);
}

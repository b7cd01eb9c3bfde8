/*
 * Runs the social window: it publishes the popups that the tabs use, picks the first tab and keeps
 * the dots on the tab buttons. Every change of tab goes through ShowUiByShowType, which also marks
 * that tab's news as seen. The message bus reports new messages, which either refresh the open
 * chat tab or light a dot.
 */
#include "social/window/friends_window.h"

#include "bingo/common_functions.h"
#include "core/message_bus.h"
#include "engine/widgets/toggle.h"
#include "social/player_messages.h"
#include "social/window/row_list.h"
#include "ui/choices.h"

REGISTER_COMPONENT(FriendsUICtrl);

namespace {
constexpr float kFillDelay = 0.1f;
// Indexed by Tab, so both must keep the same order: Chat is 3 and finds "Chat".
constexpr const char* kTabNames[] = {"Friends", "Messages", "Search", "Chat"};
}  // namespace

void FriendsUICtrl::Start() {
  askRemove = Get<AskRemoveFriendsUI>("RemoveUI");
  readMessageUICtrl = Get<ChatReadMessageUICtrl>("ReadMessageUI");
  sendMessageUICtrl = Get<ChatSendMessageUICtrl>("SendMessageUI");
  DismissOn("Content/Close");
  PopIn();

  MessageManger& bus = MessageManger::instance();
  bus.AddEvent(ProjectMessage::ReceivePlayerDetailMessage, BingoCommonFunction::OnRecivePlayerDeatilMessage, this);
  bus.AddEvent(ProjectMessage::PlayerReceiveMessage, Bind(&FriendsUICtrl::OnReciveMessage));
  bus.AddEvent(ProjectMessage::HaveNewChatMessage, Bind(&FriendsUICtrl::OnReciveChatMessage));
  After(kFillDelay, Bind(&FriendsUICtrl::InitUI));
}

void FriendsUICtrl::InitUI() {
  if (PlayerMsgManger::instance().haveNewMessage) nowShowType = Messages;
  // Tested last, so chat wins when both kinds of news are waiting.
  if (PlayerMsgManger::instance().haveChatMessage) nowShowType = Chat;
  InitMenuButtons();
  ShowUiByShowType(nowShowType);
}

void FriendsUICtrl::InitMenuButtons() {
  const Ref<Object> toggles = Child("Content/Buttons");
  for (int tab = 0; tab < TabCount; ++tab) toggles->ChildAt(tab)->Get<Toggle>()->SetIsOn(tab == nowShowType, false);
  OnToggleChosen(toggles, Bind([this](int tab) { OnClickMenuItem(static_cast<Tab>(tab)); }));
}

void FriendsUICtrl::OnClickMenuItem(Tab tab) {
  if (tab != nowShowType) ShowUiByShowType(tab);
}

void FriendsUICtrl::ShowUiByShowType(Tab tab) {
  nowShowType = tab;
  for (int i = 0; i < TabCount; ++i) Content()->Child(kTabNames[i])->SetActive(i == tab);
  if (tab == Messages) PlayerMsgManger::instance().haveNewMessage = false;
  if (tab == Chat) PlayerMsgManger::instance().haveChatMessage = false;
  ShowDot(tab, false);
  // Runs at each showing, so the tab reads its data afresh. The search tab keeps the empty Init of
  // RowListTab, and with it its last results.
  Content()->Get<RowListTab>(kTabNames[tab])->Init();
}

void FriendsUICtrl::OnReciveMessage() {
  if (nowShowType != Messages && PlayerMsgManger::instance().GetMessageCount() > 0) ShowDot(Messages, true);
}

void FriendsUICtrl::OnReciveChatMessage() {
  if (nowShowType == Chat) return Content()->Get<RowListTab>(kTabNames[Chat])->Init();
  // Kept as well as the dot, because InitUI reads it to choose the tab when the window is next
  // opened.
  PlayerMsgManger::instance().haveChatMessage = true;
  ShowDot(Chat, true);
}

void FriendsUICtrl::ShowDot(Tab tab, bool isShown) const {
  Child("Content/Buttons")->ChildAt(tab)->Child("Tip")->SetActive(isShown);
}

/*
 * Lets the player pick an item type and a count, then hands both to the caller. Show stores the
 * mode and the callback in the opened screen, and Start builds one row for each gift type in the
 * look of that mode. OnSelect checks the count and closes the screen, which then runs the
 * callback.
 */
#include "social/window/gift_selector.h"

#include "bingo/card/cell.h"
#include "core/util.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "social/friend_actions.h"
#include "social/gifts.h"
#include "ui/copies.h"
#include "ui/ui_manager.h"
#include "ui/ui_sound.h"

REGISTER_COMPONENT(SelectGiftUICtrl);

void SelectGiftUICtrl::Show(Mode mode, Action<const RewardItem&> callback) {
  UIManager::instance().OpenUI<SelectGiftUICtrl>(UITypeDefine::SelectGiftUI, [=](Ref<SelectGiftUICtrl> selector) {
    selector->nowShowType = mode;
    selector->callback = callback;
  });
}

void SelectGiftUICtrl::Start() {
  DismissOn("Content/Close");
  PopIn();
  const std::string mode = nowShowType == Mode::Send ? "Send" : "Request";
  Content()->Child("BackGround/" + mode)->SetActive(true);
  for (const ItemType type : Gift::kTypes) AddRow(type, Content()->Child(mode));
  Get<UISoundCtrl>()->Init();
}

void SelectGiftUICtrl::AddRow(ItemType type, const Ref<Object>& look) {
  const Ref<Object> row = ShowCopy(Child("Content/ItemList/#0"));
  row->name = ToString(type);
  row->Get<Image>("Icon")->sprite = BingoGirdNode::LoadSpriteByType(type);
  row->Get<Image>("Request")->sprite = look->Get<Image>()->sprite;
  // The name of the mode's look, "Send" or "Request", is also the button's caption, so renaming
  // that object changes the text.
  row->Get<Text>("Request/Text")->text = look->name;
  const Ref<InputField> count = row->Get<InputField>("Count");
  count->SetValue("0");
  // Typing adds to the end, which would leave the "0" standing in front.
  count->onValueChanged += [count](const std::string& text) {
    // Typing 5 gives "05", which becomes "5". A lone "0" is left alone.
    if (text.size() > 1 && text.front() == '0') count->SetValue(text.substr(1));
  };
  row->Get<Button>("Request")->onClick += Bind([this, type, count] { OnSelect(type, count->Value()); });
}

void SelectGiftUICtrl::OnSelect(ItemType type, const std::string& countText) {
  RewardItem item;
  item.type = ToString(type);
  // Text that does not parse counts as 0 and is refused below. A refusal leaves the screen open
  // for another try.
  item.count = Util::TryParseInt(countText).value_or(0);
  if (item.count < 1) return FriendActions::ShowNotice("Please enter a greater than 1 Arabic number");
  if (nowShowType == Mode::Send && !FriendsCommon::CheckItemIsEnough(type, item.count)) {
    return FriendActions::ShowNotice("Thank you for your generosity, but you don't have enough " +
                                     FriendsCommon::GetTypeString(item.type));
  }
  // Both are copied into the closure, since it runs when this screen has already gone.
  Dismiss([callback = callback, item] { callback(item); });
}

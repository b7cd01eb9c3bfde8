/*
 * Shows the player's own profile from local data and lets them change their picture, name and
 * privacy switches. Start finds the parts, wires the controls and fills the view before it pops
 * in. A switch writes its setting and saves at once. Picture and name go through dialogs of their
 * own, whose callbacks update this view and the shared player data and then send a message about
 * the change.
 */
#include "social/profile/own_profile.h"

#include "core/message_bus.h"
#include "data/player_global_data.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "social/profile/head_picture_chooser.h"
#include "social/profile/name_entry.h"
#include "social/profile/statistics.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(PlayerDetailInfoUICtrl);

void PlayerDetailInfoUICtrl::Show() { UIManager::instance().OpenUI(UITypeDefine::PlayerDetailInfoUI); }

void PlayerDetailInfoUICtrl::Start() {
  // Must be found first: the button wiring below and InitUI both go through it.
  _baseInfo = Child("Content/Detail/BaseInfo");
  DismissOn("Content/Close");
  _baseInfo->Get<Button>("ChangeHeadPic")->onClick += Bind(&PlayerDetailInfoUICtrl::OnClickChangeHeadPic);
  _baseInfo->Get<Button>("ChangeName")->onClick += Bind(&PlayerDetailInfoUICtrl::OnClickChangeName);
  WireSwitch("Publicinfo", &PlayerDeatilData::Publicinfo);
  WireSwitch("AllowAddFriend", &PlayerDeatilData::Allowaddfirend);
  InitUI();
  PopIn();
}

// The member pointer ties one toggle to one setting, so another switch needs just its object name
// and its field.
void PlayerDetailInfoUICtrl::WireSwitch(const std::string& name, bool PlayerDeatilData::*setting) {
  const Ref<Toggle> toggle = Get<Toggle>("Content/Detail/DetailSet/" + name);
  // The state is set before the listener is attached, so opening the profile does not write and
  // save the setting again.
  toggle->SetIsOn(PlayerDeatilData::i().*setting, false);
  toggle->onValueChanged += [setting](bool on) { OnValueChange(setting, on); };
}

void PlayerDetailInfoUICtrl::OnValueChange(bool PlayerDeatilData::*setting, bool on) {
  PlayerDeatilData::i().*setting = on;
  PlayerDeatilData::Save();
}

void PlayerDetailInfoUICtrl::InitUI() {
  const PlayerData& player = PlayerData::i();
  _baseInfo->Get<Image>("HeadPic/Pic")->sprite = PlayerGlobalData::headPicSprite();
  _baseInfo->Get<Text>("Name")->text = player.name;
  _baseInfo->Get<Text>("LevelText")->text = std::to_string(player.level);
  _baseInfo->Get<Slider>("LevelSlider")->SetValue(PlayerGlobalData::GetLevelProgress());
  // VIP level 0 is shown as "basic", any other as its number, so 3 gives "3".
  _baseInfo->Get<Text>("VipLevelText")->text = player.viplevel == 0 ? "basic" : std::to_string(player.viplevel);
  _baseInfo->Get<Slider>("VipSlider")->SetValue(0);

  const PlayerDeatilData& detail = PlayerDeatilData::i();
  // Fills the same struct as another player's full profile, but from local data instead of a
  // server reply.
  const ProfileStatistics statistics{.level = player.level,
                                     .totalBingos = detail.Totalbingos,
                                     .cardsPlayed = detail.Cardsplayed,
                                     .firstLogin = player.firstLoginTime,
                                     .openThemes = detail.OpenThemeCount,
                                     .completedPuzzles = detail.Completedpuzzles,
                                     .friends = detail.Friends,
                                     .likes = detail.Likes};
  statistics.ShowOn(Child("Content/Detail/Detail"));
}

void PlayerDetailInfoUICtrl::OnClickChangeHeadPic() {
  // The chooser runs with its default of saving, so the value has been stored and its report
  // handled before this callback; what remains is the sprite.
  PlayerHeadPicUICtrl::SelectHeadPic(Bind([this](const std::string&, const SpriteRef& picture) {
    // Without a sprite the present picture stays and no message is sent.
    if (!picture) return;
    // headPicSprite() is assigned through, so the shared sprite and the one on screen change
    // together, and both are new when the message goes out.
    _baseInfo->Get<Image>("HeadPic/Pic")->sprite = PlayerGlobalData::headPicSprite() = picture;
    MessageManger::SendMessage(ProjectMessage::HeadPicChange);
  }));
}

void PlayerDetailInfoUICtrl::OnClickChangeName() {
  PlayerInputNameUICtrl::InputName(Bind([this](const std::string& name) {
    _baseInfo->Get<Text>("Name")->text = name;
    // Must happen inside the callback: the name prompt reports the stored name to the server right
    // after it returns.
    PlayerGlobalData::SetPlayerName(name);
    MessageManger::SendMessage(ProjectMessage::PlayerNameChange);
  }));
}

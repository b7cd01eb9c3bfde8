/*
 * Moves a couple along two bars as their hidden cells are daubed, and keeps the couple's pictures
 * alike on all cards of the room. The card hides the man and woman cells when it creates its
 * numbers; the room turns each first daub of one into a step and counts a bingo when both bars are
 * full. A picture chosen on one card travels through its event to the room, which sets it on each
 * card.
 */
#include "rooms/classic/variants/couple_room.h"

#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "core/common_tools.h"
#include "core/util.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "engine/widgets/button.h"
#include "resources/resource_manager.h"
#include "resources/web_client.h"
#include "social/profile/head_picture.h"
#include "social/profile/head_picture_chooser.h"

REGISTER_COMPONENT(ClassMoveGameUICtrl);
REGISTER_COMPONENT(ClassMovePanleCtrl);

using BingoContString::classBingo2OtherHeadpicName;
using SampleDataKey::ClassBingo2OtherHeadPicIndex;

void ClassMoveGameUICtrl::RegistPanlEvent(const Card& panelCtrl) {
  ClassBingoGameMainUICtrl::RegistPanlEvent(panelCtrl);
  panelCtrl.As<ClassMovePanleCtrl>()->onChangeHeadPic += Bind(&ClassMoveGameUICtrl::OnPanleHeadPicChange);
}

// A repeated daub moves no bar. The win is counted only on the step that fills the second bar:
// with the man at 5 and the woman going from 4 to 5 a bingo is added, while later daubs find full
// bars and report no move.
void ClassMoveGameUICtrl::DoClassSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) {
  const Ref<ClassMovePanleCtrl> card = panel.As<ClassMovePanleCtrl>();
  const bool isFirstDaub = card->TakeCell(node);
  ClassBingoGameMainUICtrl::DoClassSelectRightThing(panel, node, selectType);
  ShowNodeSelectType(node);
  const bool moved = isFirstDaub && card->AddProgress(node->specilType, 1);
  if (moved && card->CheckIsGetBingo()) card->AddBingoCount(1, BingoPanelCtrl::BingoSource::Tool);
}

void ClassMoveGameUICtrl::ShowNodeSelectType(const Cell& node) {
  // Type 0 is an ordinary cell, which keeps its daub mark; the others show a figure in its place.
  if (node->specilType == 0) return;
  CoupleBars::ShowFigure(node->nodeObj(), node->specilType);
  node->seleced->SetActive(false);
}

void ClassMoveGameUICtrl::ShowClassBingoEffect(const Card& panel, Action<> callback) {
  ClassBingoGameMainUICtrl::ShowClassBingoEffect(panel, callback);
  panel.As<ClassMovePanleCtrl>()->ShowHeart();
}

void ClassMoveGameUICtrl::OnPanleHeadPicChange(int type, const SpriteRef& picture) {
  for (const Card& card : m_Panels) card.As<ClassMovePanleCtrl>()->DoChangeSprite(type, picture);
}

void ClassMovePanleCtrl::ChildAwake() {
  constexpr float kTipTime = 8;
  // Must come before InitUI and ShowTip, which reach the head pictures through the bars found
  // here.
  InitBars(Child("ProgressCtrl"));
  After(kTipTime, [this] { ShowTip(false); });
  InitUI();
}

void ClassMovePanleCtrl::CreateUseNumbers() {
  // Six to nine cells cannot fill both bars.
  const std::vector<int> counts = targetBingoCount > 0
                                      ? std::vector{maxCount, maxCount}
                                      : CommonTools::RandomAlloc(Random::Range(maxCount + 1, 2 * maxCount), 2, -1, 1);
  // A winning card gets 5 + 5 = 10 figure cells, just enough to fill both bars.
  CreateBingoKeyNodes(counts.at(0), counts.at(1));
  DoCreateUseNumbers(counts.at(0) + counts.at(1));
}

// The cells come shuffled, so cutting the list leaves a random choice; it must be at least as long
// as the two counts together. With 3 women and 4 men, cells 0 to 2 become women and 3 to 6 men.
void ClassMovePanleCtrl::CreateBingoKeyNodes(int womanCount, int manCount) {
  Cells keys = ShuffledOuterCells(*this);
  keys.resize(womanCount + manCount);
  for (int i = 0; i < std::ssize(keys); ++i) keys[i]->specilType = i < womanCount ? kWoman : kMan;
  MarkKeyCells(keys);
}

// The buttons are connected before the player's side is checked, so taps work even when that side
// is neither man nor woman. In that case both pictures stay as they are.
void ClassMovePanleCtrl::InitUI() {
  for (const int side : {kMan, kWoman}) {
    HeadPic(side)->Get<Button>("Back")->onClick += Bind([this, side] { OnClickHeadPic(side); });
  }
  const int player = PlayerGlobalData::PlayerSexType();
  if (player != kMan && player != kWoman) return;
  DoChangeSprite(player, PlayerGlobalData::headPicSprite());
  ShowPartner(player == kMan ? kWoman : kMan);
}

// The stored choice is either the marker for an own photo, which is loaded from its file and
// arrives through a callback, or the name of a built-in picture. An empty choice leaves the
// partner's picture alone.
void ClassMovePanleCtrl::ShowPartner(int type) {
  const std::string choice = AccountDataManager::GetString(ClassBingo2OtherHeadPicIndex);
  if (choice == HeadPicture::kPhoto) {
    const std::string url = Util::GetFilePathToWWWPath(ProjectContString::HeadPicDir() + classBingo2OtherHeadpicName);
    WWWResouceMannager::instance().LoadSprite(
        url, Bind([this, type](const SpriteRef& photo) { DoChangeSprite(type, photo); }));
  } else if (!choice.empty()) {
    DoChangeSprite(
        type, ResourceManager::instance().LoadAsset<Sprite>(ProjectContString::localHeadPicBundleName, choice, this));
  }
}

void ClassMovePanleCtrl::DoChangeSprite(int type, const SpriteRef& picture) {
  const Ref<Image> image = HeadPic(type)->Get<Image>("Pic");
  image->sprite = picture;
  image->SetActive(picture != nullptr);
}

void ClassMovePanleCtrl::ShowTip(bool isShow) const {
  for (const int side : {kMan, kWoman}) HeadPic(side)->Child("Tip")->SetActive(isShow);
}

// Only the partner's choice is stored here, and ShowPartner reads it back on later cards. The file
// name passed to the chooser for the partner is the one from which ShowPartner loads the photo.
void ClassMovePanleCtrl::OnClickHeadPic(int type) {
  ShowTip(false);
  const bool isPlayer = type == PlayerGlobalData::PlayerSexType();
  // The picture is not set directly: the room answers this event by changing every card, this one
  // included.
  const Action<const SpriteRef&> announce =
      Bind([this, type](const SpriteRef& picture) { onChangeHeadPic(type, picture); });
  // Not bound: the choice is kept even when the round has ended behind the chooser.
  const auto onChosen = [isPlayer, announce](const std::string& choice, const SpriteRef& picture) {
    if (!isPlayer) AccountDataManager::SetString(ClassBingo2OtherHeadPicIndex, choice);
    announce(picture);
  };
  PlayerHeadPicUICtrl::SelectHeadPic(onChosen, isPlayer, isPlayer ? "" : classBingo2OtherHeadpicName);
}

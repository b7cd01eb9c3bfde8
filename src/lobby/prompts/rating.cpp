/*
 * Runs two alternative rating prompts on a shared base, whose `Answer` stores the state and
 * closes. The first stays open while the player visits the store and pays on their return; the
 * second decides by the stars chosen and pays nothing.
 */
#include "lobby/prompts/rating.h"

#include "data/player_global_data.h"
#include "engine/widgets/image.h"
#include "lobby/prompts/store_page.h"
#include "lobby/rewards/reward_popup.h"
#include "ui/choices.h"

REGISTER_COMPONENT(RateGameUI2Ctrl);
REGISTER_COMPONENT(RateGameUICtrl);

void RatingPrompt::Start() {
  OnClick("Content/No", Bind([this] { Answer(RateState::Refused); }));
  ZoomIn(kCloseTime);
}

void RatingPrompt::Answer(int state) {
  PlayerGlobalData::SetGameRateState(state);
  Dismiss();
}

void RateGameUI2Ctrl::Describe(Schema& schema) { schema.Field("m_RateGetCoin", m_RateGetCoin); }

void RateGameUI2Ctrl::Start() {
  RatingPrompt::Start();
  // The state is stored before the store opens, because `OnApplicationFocus` looks for it when the
  // player returns. The prompt is left open to receive that event.
  OnClick("Content/Yes", [] {
    PlayerGlobalData::SetGameRateState(RateState::Rated);
    OpenStorePage(PlayerGlobalData::appMarketUrl());
  });
}

void RateGameUI2Ctrl::OnApplicationFocus(bool focused) {
  // Regaining focus without having pressed Yes pays nothing, and `IsClosing` keeps a further focus
  // event from paying a second time.
  if (!focused || IsClosing() || PlayerGlobalData::gameRateState() != RateState::Rated) return;
  Dismiss();
  RewardMessageBox::ShowAndSendReward(ItemType::Coin, m_RateGetCoin, nullptr, RewardMessageBox::kThanks);
}

void RateGameUICtrl::Awake() {
  m_StartList = Child("Content/StartList");
  // Buttons count from 0, so a tap on the third star passes 2 and chooses 3 stars.
  OnButtonChosen(m_StartList, Bind([this](int star) { ChooseStars(star + 1); }));
  OnClick("Content/Submit", Bind(&RateGameUICtrl::Submit));
  OnClick("Content/Later", Bind(&RateGameUICtrl::PutOff));
  ChooseStars(0);
}

void RateGameUICtrl::ChooseStars(int count) {
  m_CurrentStartCount = count;
  for (const Ref<Object>& star : m_StartList->Children()) {
    star->Get<Image>()->color = star->SiblingIndex() < count ? kWhite : PlayerGlobalData::transparent;
  }
}

void RateGameUICtrl::Submit() {
  constexpr int kGoodRating = 4;
  // Four or five stars open the store; three or fewer, or none chosen, do not. Either way the
  // state becomes `Rated`.
  if (m_CurrentStartCount >= kGoodRating) OpenStorePage(PlayerGlobalData::appMarketUrl());
  Answer(RateState::Rated);
}

void RateGameUICtrl::PutOff() {
  PlayerGlobalData::SetGameRateLastLevel(PlayerGlobalData::PlayerCurrentLevel());
  Answer(RateState::Later);
}

/*
 * Runs a bonus whose wait is measured from a stored time of collection, so it goes on while the
 * game is closed. `Update` refreshes the countdown until the wait is over, then the button
 * replaces it and the refreshing stops. A click stores the new time with the diamonds, opens the
 * box and starts the flight, whose landing calls `CollectedRest` to begin the next countdown.
 */
#include "lobby/timed_bonus.h"

#include "bingo/common_functions.h"
#include "bingo/top_bar.h"
#include "core/app_const.h"
#include "core/catalogues/constants.h"
#include "core/counts.h"
#include "core/stored_time.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "device/notifications.h"
#include "engine/base/clock.h"
#include "resources/sound_manager.h"
#include "ui/animation/flying_objects.h"

REGISTER_COMPONENT(SpecailBouns);

namespace {

constexpr float kRefreshInterval = 1;
constexpr int kNotificationType = 1;

// Negative once the wait is over: after a collection at 10:00 this gives 30 minutes at 11:30 and
// minus 30 minutes at 12:30.
TimeSpan TimeLeft() {
  const DateTime collected = SpecailBouns::PlayerLastGetSpecitBounsTime();
  return SpecailBouns::TotalCanGetSpecilBounsTime - (DateTime::Now() - collected);
}

}  // namespace

DateTime SpecailBouns::PlayerLastGetSpecitBounsTime() {
  const auto stored = ParseStoredTime(AccountDataManager::GetString(PlayerLastGetSpecitBounsTimeKey));
  if (stored) return *stored;
  const DateTime now = DateTime::Now();
  // Stored at once, because otherwise each call would begin the wait anew and it would never end.
  SetPlayerLastGetSpecitBounsTime(now);
  return now;
}

void SpecailBouns::SetPlayerLastGetSpecitBounsTime(DateTime time) {
  AccountDataManager::SetString(PlayerLastGetSpecitBounsTimeKey, std::to_string(time.ticks));
}

// Adds in 64 bits, so that a very high level cannot overflow; the collection brings the sum back
// to an int.
int64_t SpecailBouns::DiamondsAt(int playerLevel) { return int64_t{playerLevel} + BingoConfig::SpecilBoundReward; }

// Both boxes have to be set before `Awake`, which already switches them through `CollectedRest`.
void SpecailBouns::Describe(Schema& schema) { schema.Field("_penBox", _penBox).Field("_closeBox", _closeBox); }

void SpecailBouns::Awake() {
  m_SpecilBoundCollectButton = Get<Button>("Collect");
  m_SpicilBounsTime = Get<Text>("Time");
  m_SpecilBoundCollectButton->onClick += Bind(&SpecailBouns::OnClickCollectSpecilBoundsButtonCollectCoin);
  CollectedRest();
}

void SpecailBouns::Update() {
  if (!m_IsUpdateTime) return;
  m_IntervarUpdate += Clock::DeltaTime();
  if (m_IntervarUpdate <= kRefreshInterval) return;
  // The remainder is dropped, which does not make the countdown drift, since the time left is
  // computed from the clock.
  m_IntervarUpdate = 0;
  InitSpecilBounds();
}

void SpecailBouns::InitSpecilBounds() {
  // Exactly zero still counts as waiting. Once this is false, `Update` does nothing until
  // `CollectedRest` starts a new period.
  m_IsUpdateTime = TimeLeft() >= TimeSpan::zero();
  m_SpecilBoundCollectButton->SetActive(!m_IsUpdateTime);
  m_SpicilBounsTime->SetActive(m_IsUpdateTime);
  if (!m_IsUpdateTime) return;
  m_SpicilBounsTime->text =
      PlayerGlobalData::GetShengYuTime(TotalCanGetSpecilBounsTime, PlayerLastGetSpecitBounsTime());
}

void SpecailBouns::SetNotifiCation() {
  // Cuts off fractions, so with 0.9 s left there is no notification.
  const int seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(TimeLeft()).count());
  if (seconds <= 0) return;
  NotificationManger::instance().Notification(AppConst::AppName, "Wonderful!! Your Bonus is ready to collect now!",
                                              seconds, kNotificationType);
}

void SpecailBouns::OnClickCollectSpecilBoundsButtonCollectCoin() {
  SoundManager::instance().PlayEffectSound(BingoContString::sf_collect_now);
  // Stays disabled during the flight, so that one wait cannot be collected twice.
  m_SpecilBoundCollectButton->interactable = false;
  // Whenever a kill hits, the diamonds come with the new period or not at all.
  AccountDataManager::SaveTogether([] {
    const int level = PlayerGlobalData::PlayerCurrentLevel();
    SetPlayerLastGetSpecitBounsTime(DateTime::Now());
    PlayerGlobalData::ChangeDiamon(Counts::Held<int>(DiamondsAt(level)), true);
  });
  // Must come before the flight: without a top bar `FlyDiamonds` calls `CollectedRest`
  // immediately, and opening the box after that would leave it open.
  OpenAndCloseBox(true);
  FlyDiamonds(Bind(&SpecailBouns::CollectedRest));
  BingoCommonFunction::SendPlayerDataUpdateIntMessage(BingoContString::S2C_Diamon,
                                                      PlayerGlobalData::PlayerDiamonCount());
}

void SpecailBouns::FlyDiamonds(Action<> onLanded) {
  constexpr int kCopies = 5;
  constexpr float kFlightTime = 1;
  constexpr float kInterval = 0.1f;
  const auto bar = TopBarCtrl::instance();
  if (!bar) return onLanded();
  const Ref<Object> icon = bar->diamonIcon();
  FlyObjManager::ShowFlyObj(icon, object()->Position(), icon->Position(), Vec3{0.5f}, kFlightTime, kInterval, kCopies,
                            nullptr, std::move(onLanded));
}

void SpecailBouns::CollectedRest() {
  InitSpecilBounds();
  SetNotifiCation();
  OpenAndCloseBox(false);
  // After a collection the button is hidden again by now, so enabling it offers nothing early.
  m_SpecilBoundCollectButton->interactable = true;
}

void SpecailBouns::OpenAndCloseBox(bool isOpen) {
  _penBox->SetActive(isOpen);
  _closeBox->SetActive(!isOpen);
}

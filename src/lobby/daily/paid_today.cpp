/*
 * Keeps the paid note as the text of a tick count, and treats either the note or an event record
 * of today as proof of payment.
 */
#include "lobby/daily/paid_today.h"

#include "core/common_tools.h"
#include "core/stored_time.h"
#include "data/account_data.h"

void PaidToday::Note() const { AccountDataManager::SetString(m_Key, std::to_string(DateTime::Now().ticks), false); }

void PaidToday::RecordMissing() const {
  const auto noted = ParseStoredTime(AccountDataManager::GetString(m_Key));
  if (!noted) return;
  const auto sameDayOrLater = [&](const auto& record) { return record->time.Date() >= noted->Date(); };
  if (std::ranges::none_of(PlayerEventRcoder::GetEventsByType(m_Event), sameDayOrLater)) {
    // Written with the noted time, not the present one, so a reward paid on Monday and repaired on
    // Tuesday still counts for Monday.
    PlayerEventRcoder::InserData(m_Event, "1", true, *noted);
  }
}

bool PaidToday::Today() const {
  const DateTime now = DateTime::Now();
  const auto noted = ParseStoredTime(AccountDataManager::GetString(m_Key));
  if (noted && CommonTools::IsSameDay(*noted, now)) return true;
  const auto records = PlayerEventRcoder::GetEventsByType(m_Event);
  return std::ranges::any_of(records, [&](const auto& record) { return CommonTools::IsSameDay(record->time, now); });
}

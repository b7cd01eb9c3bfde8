#pragma once

#include "data/history_records.h"

/// A daily reward is owed in the per-user store in one write with a note of when it was earned, and recorded in the
/// player's event records after that, in another file. A kill between the two leaves the note alone: the note is what
/// says the day's reward is paid, and the record is written from it, so that whatever reads the records counts the
/// day once.
class PaidToday {
 public:
  /// `key` names the note in the store, and `event` the record that goes with it.
  PaidToday(const char* key, PlayerEvent event) : m_Key(key), m_Event(event) {}

  /// Notes that the reward is paid now. The caller saves it, in the same write as the debt.
  void Note() const;
  /// Writes the record of the noted time unless one of that day or later exists.
  void RecordMissing() const;
  /// Whether the note or a record says that today's reward is paid.
  bool Today() const;

 private:
  const char* m_Key;
  PlayerEvent m_Event;
};

/*
 * Helpers shared by the bingo screens: they switch child objects, swap daub marks for bingo marks,
 * parse lists of numbers and report to the server. Apart from the delayed swap of marks, each does
 * its work within the call.
 */
#include "bingo/common_functions.h"

#include <charconv>

#include <ranges>
#include "bingo/card/cell.h"
#include "bingo/data/round_data.h"
#include "core/app_const.h"
#include "core/message_bus.h"
#include "core/scheduler.h"
#include "data/player_data.h"
#include "net/network_manager.h"

namespace {

template <class Number>
std::optional<std::vector<Number>> ParseNumbers(std::string_view text, char separator) {
  std::vector<Number> numbers;
  // The end of the text counts as a start too, so an empty text or a trailing separator yields an
  // empty piece, and that fails the whole list.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(separator, start), text.size());
    std::string_view piece = Trimmed(text.substr(start, end - start));
    // std::from_chars does not accept a leading plus.
    if (piece.starts_with('+')) piece.remove_prefix(1);
    const auto [stop, error] = std::from_chars(piece.begin(), piece.end(), numbers.emplace_back());
    // One bad piece rejects everything: trailing letters as in "12a", a value out of range, or
    // "1.5" where whole numbers are wanted.
    if (error != std::errc{} || stop != piece.end()) return std::nullopt;
    start = end + 1;
  }
  return numbers;
}

void Send(int id, const std::string& text) { NetworkManager::instance().SendStringMessage(id, text); }

}  // namespace

namespace BingoCommonFunction {

void UpdateButton(const Ref<Object>& button, bool on) {
  button->Child("On")->SetActive(on);
  button->Child("Off")->SetActive(!on);
}

void ShowChild(const Ref<Object>& parent, int childIndex, bool isShow) {
  // Each child is set, not just the chosen one. With `isShow` false, the chosen child is hidden
  // and all the others appear. A null parent is ignored.
  for (int i = 0; parent && i < parent->ChildCount(); ++i) parent->ChildAt(i)->SetActive((i == childIndex) == isShow);
}

void ShowChildByIndexBefre(const Ref<Object>& parent, int childIndex, bool isShow) {
  // An index of 3 among five children shows 0, 1 and 2 and hides 3 and 4; `isShow` false turns
  // that round.
  for (int i = 0; parent && i < parent->ChildCount(); ++i) parent->ChildAt(i)->SetActive((i < childIndex) == isShow);
}

void ShowBingoIcon(const Cell& node) {
  if (!node) return;
  node->Child("Bingo")->SetActive(true);
  node->seleced->SetActive(false);
}

void ShowBingoIcon(const Patterns& shapes, Action<> callback) {
  constexpr float kSwapTime = 0.3f;
  // With no patterns nothing is scheduled, so `callback` does not run either.
  if (shapes.empty()) return;
  // A cell shared by two patterns comes up twice, which does no harm, since it is only set to the
  // same state again.
  for (const Cell& node : shapes | std::views::join) {
    node->seleced->SetActive(false);
    // The cell glows gold meanwhile, so that it never stands bare between its two marks.
    if (const Ref<Object> glow = node->nodeObj()->Find("Lit")) glow->SetActive(true);
  }
  MessageManger::SendMessage(ProjectMessage::CardShowsBingo);
  // Holds copies of the patterns and the callback, because it runs 0.3 seconds later, when the
  // caller's own may be gone.
  const auto showMarks = [shapes, callback] {
    for (const Cell& node : shapes | std::views::join) ShowBingoIcon(node);
    callback();
  };
  SchudleManger::instance().Schudle(showMarks, kSwapTime);
}

std::optional<std::vector<int>> StringToIntArray(std::string_view text, char separator) {
  return ParseNumbers<int>(text, separator);
}

std::optional<std::vector<float>> StringToFloatArray(std::string_view text, char separator) {
  return ParseNumbers<float>(text, separator);
}

int GetNowOpenThemesCount() { return BingoDataMannager::nowOpenLevelCount(); }

// Compares exact time, not calendar days: for 3 days it turns true only after more than 72 hours.
bool IsLaterBuildTime(int days) { return DateTime::Now() - AppConst::BuildTime > std::chrono::days{days}; }

void SendPlayerDataUpdateIntMessage(const std::string& key, int64_t value) {
  Send(BingoNetPrt::UpdatePlayerDetail, Json{{key, value}}.Dump());
}

void SendPlayerDataUpdateStringMessage(const std::string& key, const std::string& value) {
  Send(BingoNetPrt::UpdatePlayerDetail, Json{{key, value}}.Dump());
}

void SendPlayerInGameSateChangeMessage(int code) {
  // Before login the message is dropped, not kept for later.
  if (PlayerData::i().isLogin) Send(BingoNetPrt::PlayerInGameStateChange, Json{{"Code", code}}.Dump());
}

void SendPlayerGetBingo() {
  if (PlayerData::i().isLogin) Send(BingoNetPrt::HavePlayerGetBingo, "");
}

}  // namespace BingoCommonFunction

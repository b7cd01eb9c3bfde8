// The part of a room that turns the pages of cards.

#include "bingo/room/room.h"
#include "core/message_bus.h"
#include "engine/scene/scene.h"
#include "ui/animation/linear_tween.h"

namespace {
constexpr int kCardsPerPage = 2;
constexpr float m_PanelHeight = 630;
constexpr float kTurnTime = 0.2f;
// Longer than the turn itself, so the grids are rebuilt and turning is allowed again after the
// container has come to rest.
constexpr float kTurnLockTime = 0.3f;
}  // namespace

int BingoGameUiCtrl::GetPanelMax() const {
  // With three cards, page 2 gives min(4, 3) = 3, so a half-filled last page ends at its real last
  // card.
  return std::min(m_PanelCurrentPage * kCardsPerPage, static_cast<int>(m_Panels.size()));
}

bool BingoGameUiCtrl::IsCurentPage(int pageIndex) const {
  // Rounds up, with cards counted from 1: cards 1 and 2 give page 1, cards 3 and 4 give page 2.
  return (pageIndex + kCardsPerPage - 1) / kCardsPerPage == m_PanelCurrentPage;
}

int BingoGameUiCtrl::PageOf(const Card& card) const {
  const auto found = std::ranges::find(m_Panels, card);
  // A card that is not in the list counts as the first one, and so belongs to page 1.
  const int position = found == m_Panels.end() ? 1 : static_cast<int>(found - m_Panels.begin()) + 1;
  return (position + kCardsPerPage - 1) / kCardsPerPage;
}

void BingoGameUiCtrl::OnClickChangeCardBtn() {
  if (m_IsAllowChangePage) BingoGameUiCtrl::OnPageChange(1);
}

void BingoGameUiCtrl::ShowPageOf(const Card& card) {
  if (IsCurentPage(card)) return;
  // Turns without asking whether page turning is allowed, unlike the button and the swipe.
  m_PanelCurrentPage = PageOf(card);
  DoPageChange(m_PanelCurrentPage);
}

void BingoGameUiCtrl::DoCheckChangePage() {
  if (!m_IsAllowChangePage) return;
  const PointerEvent& pointer = Input::Pointer();
  if (Input::PointerPressed()) {
    // A drag in a dialog over the room is not meant for the cards.
    const Ref<Object> touched = Input::PressedObject();
    _preeDowPos = touched && touched->IsInside(*object()) ? std::optional(pointer.screenPosition.y) : std::nullopt;
  }
  // Goes on just in the frame of the release, and when the press began on the room.
  if (!_preeDowPos || !Input::PointerReleased()) return;
  const float upward = *_preeDowPos - pointer.screenPosition.y;
  _preeDowPos.reset();
  // A tenth of the screen's height: at 1080 pixels a drag must exceed 108, so a tap that daubs a
  // cell does not turn the page.
  const int swipeLength = static_cast<int>(Scene::Get().ScreenSize().y) / 10;
  if (std::abs(upward) > swipeLength) OnPageChange(upward > 0 ? 1 : -1);
}

void BingoGameUiCtrl::OnPageChange(int step) {
  m_PanelCurrentPage += step;
  // Wraps round at both ends: from page 2 of 2 a step forward shows page 1, and from page 1 a step
  // back shows page 2.
  if (m_PanelCurrentPage > m_PanelMaxPage) m_PanelCurrentPage = 1;
  if (m_PanelCurrentPage < 1) m_PanelCurrentPage = m_PanelMaxPage;
  DoPageChange(m_PanelCurrentPage);
}

void BingoGameUiCtrl::DoPageChange(int nowPage) {
  // The target is measured from the start position, not the present one, so turns cannot add up an
  // error: page 3 lies at 2 * 630 = 1260 above the start.
  LinerTween::LocalMoveTo(_panelContainer, _panelCantanerStartPos + Vec3{0, m_PanelHeight * (nowPage - 1), 0},
                          kTurnTime);
  ReBuildPanelGirdPos(kTurnLockTime);
  MessageManger::SendMessage(ProjectMessage::BingoCardPageChange);
}

void BingoGameUiCtrl::ReBuildPanelGirdPos(float time) {
  m_IsAllowChangePage = false;
  After(time, [this] {
    for (const Card& card : m_Panels) card->ReBuildGrid();
    m_IsAllowChangePage = true;
  });
}

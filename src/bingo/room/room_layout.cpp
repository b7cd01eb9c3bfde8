// The shape of a room on screens other than the reference one.

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/schema.h"
#include "ui/animation/swap_position.h"

namespace {

/// Lets a room's number board, cards and buttons grow into the space that another screen shape leaves: the sides of a
/// long screen, the height of a squarer one. The template is laid out for the reference screen, on which this
/// changes nothing; elsewhere it scales the board and the card view and sets the three apart again. Two cards stay on
/// each page whatever the scale, because the card view is scaled whole, its pages with it.
///
/// On a screen at least `tallHeight` high the page and auto-daub buttons move under the cards, side by side, so that
/// the board and the cards may share the whole width. Everything else keeps its place.
class RoomLayout : public Component {
 public:
  void Describe(Schema& schema) override {
    schema.Field("cards", cards).Field("board", board).Field("boardSpots", boardSpots).Field("column", column);
    schema.Field("bar", bar).Field("pageButton", pageButton).Field("autoButton", autoButton);
    schema.Field("besideButtons", besideButtons).Field("inStrip", inStrip).Field("boardFellows", boardFellows);
    schema.Field("clips", clips).Field("strip", strip).Field("margins", margins).Field("cardPadding", cardPadding);
    schema.Field("most", most).Field("boardMost", boardMost).Field("tallHeight", tallHeight);
  }

  /// The card view: a mask one page of cards high, with `cardPadding` around the cards on each side.
  Ref<Object> cards;
  /// The number board, and the spots that it slides between, which the board's column holds.
  Ref<Object> board;
  std::vector<Ref<Object>> boardSpots;
  /// What stands in the board's column and moves sideways with it.
  std::vector<Ref<Object>> column;
  Ref<Object> bar;
  Ref<Object> pageButton;
  Ref<Object> autoButton;
  /// A level's own pieces that stand by the buttons: they keep their place beside them, or on a tall screen stand to
  /// their left.
  std::vector<Ref<Object>> besideButtons;
  /// What takes the board's place in turn, the winners' list and the spot of the offer at its foot: each keeps its
  /// offset from the board's middle and takes the board's scale.
  std::vector<Ref<Object>> boardFellows;
  /// What the column holds that belongs to the strip along the top, such as the board's toggle: it keeps its place
  /// there between the menu and the ball, which stay where they are.
  std::vector<Ref<Object>> inStrip;
  /// Masks of the things that fly over the cards, which must span the cards however tall they are.
  std::vector<Ref<Object>> clips;
  /// The height of the tool strip along the top, down to the foot of its ball, with a little air below it.
  float strip = 122;
  /// Left and right of everything, and between the pieces.
  Vec3 margins{16, 9, 20};
  Vec2 cardPadding{17, 25};
  /// The largest scales of the cards and of the board; the board grows only on a tall screen.
  float most = 1.2f;
  float boardMost = 1.2f;
  float tallHeight = 880;

 private:
  /// The board's top under the strip on a screen that is not tall; the least room below it on a tall one.
  static constexpr float kBoardTop = 132;
  static constexpr float kBoardBottom = 18;
  /// The most air between the strip and the cards, of what the height leaves.
  static constexpr float kMostAirAbove = 24;

  void Awake() override {
    m_PageHome = pageButton->anchoredPosition;
    m_AutoHome = autoButton->anchoredPosition;
    m_BarHome = bar->anchoredPosition;
    m_ColumnHome = column.front()->Position().x - object()->Position().x;
    // Where the board stands on the reference screen, from the room's middle.
    const Vec2 boardHome{m_ColumnHome, Scene::kReferenceSize.y / 2 - kBoardTop - board->Size().y / 2};
    for (const Ref<Object>& piece : boardFellows) {
      m_FellowHome.push_back(Vec2{piece->Position() - object()->Position()} - boardHome);
    }
    // Where the buttons stand on the reference screen, from the room's middle.
    const Vec2 barHome = (bar->anchorMin - 0.5f) * Scene::kReferenceSize + bar->anchoredPosition;
    for (const Ref<Object>& piece : besideButtons) {
      m_BesideHome.push_back(Vec2{piece->Position() - object()->Position()} - barHome);
    }
    Arrange();
  }
  // Again whenever the screen or the column has moved: the room lowers its board when it has a single page.
  void LateUpdate() override {
    if (Screen() != m_Arranged || column.front()->anchoredPosition != m_ColumnAt) Arrange();
  }

  Vec2 Screen() const { return object()->Size(); }
  /// A point of the room, y up from its middle, in the world.
  Vec3 World(Vec2 point) const { return Vec3{object()->LocalToWorld() * point, 0}; }

  /// The scales and the places, in the room's units from its middle, y up.
  struct Plan {
    float boardScale = 1, cardScale = 1;
    Vec2 board{0}, cards{0}, buttons{0};
  };

  void Arrange() {
    m_Arranged = Screen();
    const bool tall = m_Arranged.y >= tallHeight;
    const Plan plan = tall ? PlanTall() : PlanWide();
    PlaceBoard(plan);
    PlaceCards(plan);
    tall ? PlaceButtonsUnderCards(plan) : PlaceButtonsBesideCards(plan);
  }

  void PlaceButtonsUnderCards(const Plan& plan) {
    bar->SetPosition(World(plan.buttons));
    const float row = pageButton->Size().x + autoButton->Size().x + margins.z;
    // The page button outermost, nearest to where it stands beside the cards, and alone there with one page.
    pageButton->anchoredPosition = {row / 4, 0};
    autoButton->anchoredPosition = {-row / 4, 0};
    float x = plan.buttons.x - row / 2;
    for (const Ref<Object>& piece : besideButtons) {
      x -= margins.z + piece->Size().x / 2;
      piece->SetPosition(World({x, plan.buttons.y}));
      x -= piece->Size().x / 2;
    }
  }

  void PlaceButtonsBesideCards(const Plan& plan) {
    bar->anchoredPosition = m_BarHome;
    bar->SetPosition({World(plan.buttons).x, bar->Position().y, 0});
    pageButton->anchoredPosition = m_PageHome;
    autoButton->anchoredPosition = m_AutoHome;
    for (size_t i = 0; i < besideButtons.size(); ++i) {
      besideButtons[i]->SetPosition(bar->Position() + Vec3{m_BesideHome[i], 0});
    }
  }

  Vec2 CardSize() const { return cards->Size() - 2.0f * cardPadding; }
  /// The left edge of a row of pieces this wide, in the middle of the room that the margins leave.
  float RowStart(float width) const {
    const float room = m_Arranged.x - margins.x - margins.y;
    return -m_Arranged.x / 2 + margins.x + std::max(0.0f, room - width) / 2;
  }

  /// The board keeps its size and its place under the strip; the cards grow into what the strip, the board and the
  /// buttons at their right leave, with a little air above them if there is room for it.
  Plan PlanWide() const {
    const Vec2 boardSize = board->Size(), cardSize = CardSize(), barSize = bar->Size();
    const float left = margins.x, right = margins.y, gap = margins.z, top = m_Arranged.y / 2;
    Plan plan;
    const float besides = left + boardSize.x + gap + right + barSize.x + right;
    const float height = m_Arranged.y - strip - right;
    plan.cardScale = std::clamp(std::min((m_Arranged.x - besides) / cardSize.x, height / cardSize.y), 1.0f, most);
    const Vec2 cards = cardSize * plan.cardScale;
    const float x0 = RowStart(besides - left - right + cards.x);
    plan.board = {x0 + boardSize.x / 2, top - kBoardTop - boardSize.y / 2};
    const float air = std::clamp((height - cards.y) / 2, 0.0f, kMostAirAbove);
    plan.cards = {x0 + boardSize.x + gap + cards.x / 2, top - strip - air - cards.y / 2};
    plan.buttons = {plan.cards.x + cards.x / 2 + right + barSize.x / 2, 0};
    return plan;
  }

  /// The board grows into the height, up to `boardMost`; the cards take the width that it leaves, with the buttons
  /// side by side under them, and the two columns stand in the middle of the height under the strip.
  Plan PlanTall() const {
    const Vec2 boardSize = board->Size(), cardSize = CardSize();
    const float left = margins.x, right = margins.y, gap = margins.z, top = m_Arranged.y / 2;
    const float buttons = gap + std::max(pageButton->Size().y, autoButton->Size().y);
    const float height = m_Arranged.y - strip - right;
    Plan plan;
    plan.boardScale = std::clamp((height - kBoardBottom) / boardSize.y, 1.0f, boardMost);
    const Vec2 board = boardSize * plan.boardScale;
    const float besides = left + board.x + gap + right;
    plan.cardScale =
        std::clamp(std::min((m_Arranged.x - besides) / cardSize.x, (height - buttons) / cardSize.y), 1.0f, most);
    const Vec2 cards = cardSize * plan.cardScale;
    const float x0 = RowStart(board.x + gap + cards.x);
    const float columnsTop = top - strip - std::max(0.0f, (height - std::max(board.y, cards.y + buttons)) / 2);
    plan.board = {x0 + board.x / 2, columnsTop - board.y / 2};
    plan.cards = {x0 + board.x + gap + cards.x / 2, columnsTop - cards.y / 2};
    const float row = pageButton->Size().x + autoButton->Size().x + gap;
    plan.buttons = {plan.cards.x + cards.x / 2 - row / 2, columnsTop - cards.y - buttons / 2 - gap / 2};
    return plan;
  }

  void PlaceBoard(const Plan& plan) {
    board->localScale = Vec3{plan.boardScale, plan.boardScale, 1};
    const float shift = plan.board.x - m_ColumnHome;
    for (const Ref<Object>& piece : column) piece->anchoredPosition.x += shift - m_ColumnShift;
    for (const Ref<Object>& piece : inStrip) piece->anchoredPosition.x -= shift - m_ColumnShift;
    m_ColumnShift = shift;
    for (const Ref<Object>& spot : boardSpots) spot->SetPosition({spot->Position().x, World(plan.board).y, 0});
    for (size_t i = 0; i < boardFellows.size(); ++i) {
      boardFellows[i]->localScale = Vec3{plan.boardScale, plan.boardScale, 1};
      boardFellows[i]->SetPosition(World(plan.board + m_FellowHome[i] * plan.boardScale));
    }
    for (const Ref<Object>& piece : column) RestSlides(piece);
    m_ColumnAt = column.front()->anchoredPosition;
  }

  void PlaceCards(const Plan& plan) {
    cards->localScale = Vec3{plan.cardScale, plan.cardScale, 1};
    cards->SetPosition(World(plan.cards));
    const Rect shown = cards->WorldRect();
    for (const Ref<Object>& clip : clips) {
      clip->sizeDelta.y = shown.Size().y;
      clip->SetPosition({clip->Position().x, shown.Center().y, 0});
    }
  }

  /// What slides in the column, the board and the rocket, reads the places of its two spots once: it reads them
  /// again, and stays at the end where it was.
  static void RestSlides(const Ref<Object>& piece) {
    for (const Ref<SwapPosition>& slide : piece->GetAllInChildren<SwapPosition>(true)) {
      if (!slide->startPos || !slide->targetPos) continue;
      slide->InitPos();
      slide->swapTransform->SetPosition((slide->nowPosIsTarget ? slide->targetPos : slide->startPos)->Position());
    }
  }

  Vec2 m_Arranged{0};
  Vec2 m_PageHome{0}, m_AutoHome{0}, m_BarHome{0};
  std::vector<Vec2> m_BesideHome;
  std::vector<Vec2> m_FellowHome;
  Vec2 m_ColumnAt{0};
  float m_ColumnHome = 0;
  float m_ColumnShift = 0;
};

REGISTER_COMPONENT(RoomLayout);

}  // namespace

// The rooms and the popups on the screens that the look is checked on: a phone, a tablet and a long phone.

#include <fmt/core.h>

#include "engine/widgets/button.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/text.h"
#include "lobby/rewards/level_up.h"
#include "net/network_manager.h"
#include "net/wire.h"
#include "support/journeys/lobby_journey.h"
#include "support/journeys/screen_sizes.h"

namespace {

/// The look's smallest text, in layout units.
constexpr float kSmallestText = 18;

/// Every shown text, once it has settled, that is drawn smaller than the look allows.
std::vector<std::string> TinyTexts() {
  std::vector<std::string> tiny;
  for (const Ref<Object>& object : ActiveObjectsIn(&Scene::Get().Root())) {
    const Ref<Text> text = object->TryGet<Text>();
    if (!text || text->text.empty() || text->color.a == 0) continue;
    const float size = text->ShownLayout().fontSize * object->WorldScale().y;
    if (size < kSmallestText - 0.01f) tiny.push_back(fmt::format("{} ({:.1f})", object->Path(), size));
  }
  return tiny;
}

std::string Name(Vec2 size) { return fmt::format("{}x{}", size.x, size.y); }

struct Room {
  GamePlayType type;
  int level;
  /// The level's own piece that stands by the buttons, if it has one.
  const char* piece = nullptr;
};

/// One room of each family: the shared room, two rooms with a piece of their own beside the buttons, of which the
/// plane room has its strip among the cards too, and a themed room.
constexpr Room kRooms[] = {{GamePlayType::ClassBingo, 1},
                           {GamePlayType::ClassBingo, 4, "Specil/Sun"},
                           {GamePlayType::ClassBingo, 8, "Beside/Plane"},
                           {GamePlayType::SpecilBingo, 5}};

class ScreenShapes : public LobbyJourney {
 protected:
  static Rect On(const std::string& path) { return ScreenRectOf(*Shown(path)); }
  static bool Apart(const Rect& a, const Rect& b) { return a.Intersection(b).Empty(); }
  /// What of an object the masks around it and the screen let through, in pixels.
  static Rect InSight(const Object& object) {
    Rect sight = ScreenRectOf(object).Intersection({Vec2{0}, Scene::Get().ScreenSize()});
    for (Ref<Object> around = object.Parent(); around; around = around->Parent()) {
      if (around->TryGet<RectMask>()) sight = sight.Intersection(ScreenRectOf(*around));
    }
    return sight;
  }
  static bool OnScreen(const Rect& rect) {
    constexpr float kPixel = 1;
    const Rect screen{Vec2{-kPixel}, Scene::Get().ScreenSize() + kPixel};
    return screen.Intersection(rect) == rect;
  }
};

TEST_F(ScreenShapes, TheRoomsPiecesGrowIntoTheSpareRoomStandApartAndTakeTaps) {
  // How much larger than on the reference screen, at least, the cards and the board are drawn on each of the others.
  constexpr float kLeastGrowth[][2] = {{1, 1}, {1.05f, 1.15f}, {1.05f, 1}};
  BootEmpty();
  for (const Room& room : kRooms) {
    Vec2 reference{0};
    for (int shape = 0; shape < std::ssize(kCheckedScreenSizes); ++shape) {
      const Vec2 size = kCheckedScreenSizes[shape];
      SCOPED_TRACE(fmt::format("level {} at {}", room.level, Name(size)));
      Scene::Get().SetScreenSize(size);
      OpenRoom(room.type, room.level, 4);
      AwaitFirstBall();
      Step(1);
      const Vec2 heights{Shown("CardCotant/Card1")->WorldRect().Size().y,
                         Shown("NumberShow/Board")->WorldRect().Size().y};
      if (shape == 0) reference = heights;
      EXPECT_GE(heights.x, reference.x * kLeastGrowth[shape][0]) << "the cards";
      EXPECT_GE(heights.y, reference.y * kLeastGrowth[shape][1]) << "the board";
      const Rect board = On("NumberShow/Board"), page = On("Bar/Content/ChangeCard");
      const Rect strip = On("Tools/BallContaner"), ball = On("Tools/Ball/Socket");
      for (const Rect& card : {On("CardCotant/Card1"), On("CardCotant/Card2")}) {
        EXPECT_TRUE(OnScreen(card));
        EXPECT_TRUE(Apart(card, board) && Apart(card, page) && Apart(card, strip) && Apart(card, ball));
      }
      EXPECT_TRUE(OnScreen(board) && OnScreen(page) && Apart(board, page));
      if (room.piece) {
        const Rect piece = On(room.piece);
        EXPECT_TRUE(OnScreen(piece) && Apart(piece, board) && Apart(piece, page) && Apart(piece, strip)) << room.piece;
        for (const char* card : {"CardCotant/Card1", "CardCotant/Card2"})
          EXPECT_TRUE(Apart(piece, On(card))) << room.piece;
        EXPECT_TRUE(Apart(piece, On("Tools/PowerMeter"))) << room.piece;
      }
      // The board's toggle keeps to the strip, between the menu and the ball, wherever the board itself has gone.
      const Rect toggle = On("NumberShow/HiddenAndShow");
      EXPECT_TRUE(OnScreen(toggle) && Apart(toggle, ball) && Apart(toggle, On("Tools/menu"))) << "the board's toggle";
      // The winners' list takes the board's place in turn, at its size.
      const Rect feed = On("GetBingoPlayer");
      EXPECT_NEAR(feed.Size().y, board.Size().y, 1) << "the winners' list";
      EXPECT_NEAR(feed.Center().y, board.Center().y, 0.03f * board.Size().y) << "the winners' list";
      // The marks that a power-up leaves on a cell, the prize's "x2" and the Bingo power-up's ribbon, are held to the
      // same least size as every other text.
      for (const ItemType mark : {ItemType::DoubleCoin, ItemType::AddNumber2, ItemType::Bingo}) {
        RoundJourney::room().cards().front()->UseTools(mark, nullptr, false);
      }
      Step(1);
      EXPECT_THAT(TinyTexts(), testing::IsEmpty());

      DaubCalledNumbers();
      for (const Card& card : RoundJourney::room().cards()) {
        if (!RoundJourney::room().IsCurentPage(card)) continue;
        for (const Cell& node : card->GetNodesBySelectState(ItemState::UnSelected)) {
          EXPECT_FALSE(RoundJourney::room().CheckIsSelectInTarget(node->number)) << "a tap missed " << node->number;
        }
      }
      Step(0.5);
      const int other = 3 - RoundJourney::room().panelCurrntPage();
      Tap("Bar/Content/ChangeCard");
      Step(0.5);
      EXPECT_EQ(RoundJourney::room().panelCurrntPage(), other);
      EXPECT_TRUE(OnScreen(On(fmt::format("CardCotant/Card{}", 2 * other - 1))));
      CloseRoom();
      Step(1);
    }
  }
}

TEST_F(ScreenShapes, TheWinnersListNamesThePlayerAsTheCardShowsItsWinAndNeverCutByTheFrame) {
  // The board slides away first, then the list comes in with the player's row in its place.
  constexpr double kSettleTime = 0.5;
  // A row glides to its slot in this time.
  constexpr double kMoveTime = 5;
  // A card shows its win by the gold of its winning cells, or by their bingo marks once those have turned over.
  const auto cardShowsWin = [](const Card& card) {
    for (const Cell& node : card->GetNodesBySelectState(ItemState::Selected)) {
      for (const char* mark : {"Lit", "Bingo"}) {
        const Ref<Object> shown = node->nodeObj()->Find(mark);
        if (shown && shown->ActiveInHierarchy()) return true;
      }
    }
    return false;
  };
  const auto rowNamed = [](const std::string& label) -> Ref<Object> {
    const Ref<Object> rows = FindShown("GetBingoPlayer/Content/Rows");
    for (const Ref<Object>& row : rows ? rows->Children() : std::vector<Ref<Object>>{}) {
      const Ref<Object> name = row->Find("Name");
      if (row->ActiveSelf() && name && name->Get<Text>()->text == label) return row;
    }
    return nullptr;
  };
  BootEmpty();
  for (const Vec2 size : kCheckedScreenSizes) {
    SCOPED_TRACE(Name(size));
    Scene::Get().SetScreenSize(size);
    PlanCards({1});
    BingoDataMannager::SetReziBingoIsAutoSelectNumber(true);
    BingoDataMannager::SetSystemyCallNumberSpeedLevel(5);
    OpenRoom(GamePlayType::ClassBingo, 1, 1);
    const double opened = Clock::Time();
    AwaitFirstBall();
    const Card card = RoundJourney::room().cards().front();
    const Ref<Object> slotRow = Shown("GetBingoPlayer")->Find("Content/Rows/Row");
    const Vec3 firstSlot = slotRow->LocalPosition();
    double listed = -1, settled = -1, won = -1;
    for (const double start = Clock::Time(); Clock::Time() - start < 120 && (settled < 0 || won < 0);) {
      driver().RunFrames();
      if (won < 0 && cardShowsWin(card)) won = Clock::Time();
      const Ref<Object> row = rowNamed("You");
      if (!row || InSight(*row).Empty()) continue;
      if (listed < 0) listed = Clock::Time();
      ASSERT_EQ(InSight(*row), ScreenRectOf(*row)) << "the frame cuts the player's row";
      if (row->LocalPosition() == firstSlot) settled = Clock::Time();
    }
    ASSERT_GE(won, 0) << "the card never showed its win";
    ASSERT_GE(settled, 0) << "the player's row never came to its place";
    EXPECT_LE(won, listed + 0.01) << "the list named the player " << won - listed << " s before the card showed it";
    EXPECT_LE(settled - won, kSettleTime) << "the player's row came to its place long after the card showed the win";

    // Another player's bingo, once the server's reports count, glides to the second slot inside the frame.
    Step(std::max(0.0, opened + 10.5 - Clock::Time()));
    const Json report{{"Code", 1}, {"Msg", {{"GameId", "ann"}, {"HeadPic", "2"}}}};
    ByteBuffer payload(TextPayload(BingoNetPrt::HavePlayerGetBingo, report.Dump()).ToBytes());
    payload.ReadShort();
    NetworkManager::AddMessage(BingoNetPrt::HavePlayerGetBingo, std::move(payload));
    const Vec3 secondSlot = firstSlot - Vec3{0, slotRow->Size().y + 10, 0};
    Ref<Object> other;
    for (const double start = Clock::Time(); Clock::Time() - start < kMoveTime + 0.5;) {
      driver().RunFrames();
      if (!other) other = rowNamed("2nd");
      if (!other) continue;
      ASSERT_EQ(InSight(*other), ScreenRectOf(*other)) << "the frame cuts the second row";
      const Ref<Object> you = rowNamed("You");
      if (!ScreenRectOf(*you).Intersection(ScreenRectOf(*other)).Empty()) {
        ASSERT_GT(you->SiblingIndex(), other->SiblingIndex()) << "the second row hides the player's row";
      }
    }
    ASSERT_TRUE(other) << "the server's report added no row";
    EXPECT_EQ(other->LocalPosition(), secondSlot);
    EXPECT_EQ(rowNamed("You")->LocalPosition(), firstSlot);
    CloseRoom();
    Step(1);
  }
}

TEST_F(ScreenShapes, TheLobbysSideLabelsStayClearOfTheRoadsDiscsWhereverItIsScrolled) {
  constexpr int kPositions = 60;
  BootToLobby(3);
  const Ref<ScrollRect> road = Shown("LevelSelect")->Get<ScrollRect>();
  for (const Vec2 size : kCheckedScreenSizes) {
    SCOPED_TRACE(Name(size));
    Scene::Get().SetScreenSize(size);
    Step(1);
    for (int position = 0; position <= kPositions; ++position) {
      road->SetHorizontalNormalizedPosition(static_cast<float>(position) / kPositions);
      driver().RunFrames();
      for (const Ref<Object>& label : ActiveObjectsIn(Shown("DaTing/Side"))) {
        if (label->name != "Text" || !label->Parent()->TryGet<Button>()) continue;
        for (const Ref<Object>& disc : Shown("ClassLevelList")->Children()) {
          ASSERT_TRUE(Apart(ScreenRectOf(*label), ScreenRectOf(*disc)))
              << label->Parent()->name << " and " << disc->name << " at " << position << "/" << kPositions;
        }
      }
    }
  }
}

TEST_F(ScreenShapes, NoSettledTextIsSmallerThanTheLookAllows) {
  BootToLobby(3);
  for (const Vec2 size : kCheckedScreenSizes) {
    SCOPED_TRACE(Name(size));
    Scene::Get().SetScreenSize(size);
    Step(2);
    EXPECT_THAT(TinyTexts(), testing::IsEmpty()) << "the lobby";
    PlayerLeveUpUICtrl::Show(nullptr);
    Until("RewardList");
    Step(1.5);
    EXPECT_THAT(TinyTexts(), testing::IsEmpty()) << "the level-up";
    TapWhenReady("Reward/Collect");
    Step(4);
  }
}

}  // namespace

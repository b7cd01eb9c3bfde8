/*
 * Deals and judges cards that are won by a chain of daubed cells across the lines. Dealing keys
 * either a random chain or a wall against one. A breadth-first search over daubed cells then
 * serves both the progress and the winning path, and the room offers that path as the card's
 * pattern. The search leaves its trail in the cells' shared `parent`, so a path must be read
 * before the next search starts.
 */
#include "rooms/themed/path_theme.h"

#include <ranges>
#include "core/catalogues/constants.h"
#include "core/common_tools.h"
#include "resources/sound_manager.h"
#include "ui/animation/clip_playback.h"

REGISTER_COMPONENT(LuoMiouBingoPanelCtrl);
REGISTER_COMPONENT(LuoMiOuBingoGameUICtrl);
REGISTER_COMPONENT(SnowPrincessBingoPanelCtrl);
REGISTER_COMPONENT(SnowPrincessBingo);

void PathCard::CreateUseNumbers() {
  // Key cells play opposite parts in the two deals: here they form the chain, in a losing deal the
  // barrier.
  if (targetBingoCount > 0) return DoCreateUseNumbers(CreateHaveBingoKeyNodes());
  CreteNoBingoKeyNodes();
  DoCreateLosingNumbers();
}

int PathCard::CreateHaveBingoKeyNodes() {
  Cells chain{CellAt(0, Random::Range(0, kFarLine + 1))};
  while (LineOf(chain.back()) != kFarLine) {
    Cells open = GetNeighborNodes(chain.back());  // The cell ahead is always among them.
    // Leaving out visited cells makes sideways wandering end, as a line has just five cells. The
    // chain never goes back, so the cell ahead is still unvisited.
    CommonTools::ExceptList(open, chain);
    chain.push_back(RandomCell(open));
  }
  MarkKeyCells(chain);
  return static_cast<int>(chain.size()) + 1;
}

void PathCard::CreteNoBingoKeyNodes() {
  // The wall crosses the middle of the card on its first line, so that line must not be the free centre's.
  const int line = std::array{0, 1, 3, 4}[Random::Range(0, 4)];
  // The far line has no line after it and the first none before it, so these two have no choice of
  // partner.
  const bool stepBack = line == kFarLine || (line != 0 && Random::Range(0.0f, 1.0f) < 0.5f);
  const int partner = stepBack ? line - 1 : line + 1;
  for (int along = 0; along <= kFarLine; ++along) MarkKeyCells({CellAt(along % 2 == 0 ? line : partner, along)});
}

Cells PathCard::GetNeighborNodes(const Cell& node) const {
  Cells steps = GetNeighborNode(node);
  std::erase_if(steps, [&](const Cell& next) { return LineOf(next) < LineOf(node); });
  return steps;
}

Cells PathCard::ChainStarts() const {
  return Sideways() ? GetHoriSelectStateNodes(0, ItemState::Selected) : GetVertSelectStateNodes(0, ItemState::Selected);
}

Cells PathCard::Reach(const Cell& start, const Steps& steps) {
  // An earlier search may have left a parent here, and a walk back along the trail would then run
  // past the start.
  start->parent = nullptr;
  Cells reached{start};
  // The list is queue and visited set in one. It grows inside the loop, so it is walked by index;
  // iterators could be invalidated.
  for (size_t i = 0; i < reached.size(); ++i) {
    for (const Cell& next : steps(reached[i])) {
      if (!next->IsSelected() || CommonTools::Contains(reached, next)) continue;
      next->parent = reached[i];
      reached.push_back(next);
    }
  }
  return reached;
}

Cells PathCard::GetPath(const Cell& start, int line) const {
  const Cells reached = Reach(start, std::bind_front(&PathCard::ChainSteps, this));
  // Cells are listed nearest first, so the first match on the line ends a shortest path.
  const auto goal = std::ranges::find_if(reached, [&](const Cell& node) { return LineOf(node) == line; });
  Cells path;
  for (Cell node = goal == reached.end() ? nullptr : *goal; node; node = node->parent) path.insert(path.begin(), node);
  return path;
}

int PathCard::FarthestLine(const Cell& start, const Steps& steps) const {
  int farthest = 0;
  for (const Cell& node : Reach(start, steps)) farthest = std::max(farthest, LineOf(node));
  return farthest;
}

Cells PathCard::FindChain() const {
  for (const Cell& start : ChainStarts()) {
    if (Cells chain = GetPath(start, kFarLine); !chain.empty()) return chain;
  }
  return {};
}

GoalProgress PathCard::Progress() const {
  int lines = 0;
  for (const Cell& start : ChainStarts()) {
    lines = std::max(lines, FarthestLine(start, std::bind_front(&PathCard::ChainSteps, this)) + 1);
  }
  return {lines, kFarLine + 1};
}

Patterns PathRoom::GetBingoShape(const Card& panel) {
  const Cells chain = panel.As<PathCard>()->FindChain();
  return chain.empty() ? Patterns{} : Patterns{chain};
}

void PathRoom::SpecilBingoCountChange(const Card& panel, int) {
  for (const Cell& node : panel->bingoShape() | std::views::join) node->Child("ConectTip")->SetActive(true);
}

void SnowPrincessBingo::DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType) {
  panel->DoSelectRightNode(node);
  ShowNodeSelectEffict(panel, node);
  SoundManager::instance().PlayEffectSound(BingoContString::sf_spe_2_ice);
}

void SnowPrincessBingo::ShowNodeSelectEffict(const Card& panel, const Cell& node) {
  constexpr float kBreakTime = 0.8f;
  // The ice goes on a card out of view too, before the check that keeps the shared effect from it.
  node->Child("Ice")->SetActive(false);
  // The room has one effect, which a card out of view must not take away from one in view.
  if (!IsCurentPage(panel)) return;
  const Ref<Object> _iceBreakEffect = Child("Specil/IceBreak");
  _iceBreakEffect->SetActive(true);
  _iceBreakEffect->SetPosition(node->pos());
  AnimationExtent::OrderPlay(_iceBreakEffect->Get<Animation>());
  After(kBreakTime, [_iceBreakEffect] { _iceBreakEffect->SetActive(false); });
}

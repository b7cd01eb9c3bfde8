/*
 * Runs the bubble theme: the card keeps a life count for each cell, and the room turns daubs into
 * pops. A player's daub pops the cell's own bubble and takes a life from each neighbour that has
 * one left. A neighbour that loses its last life is daubed in turn through onSelectNumber with
 * SelectType::BubbleChain, which hurts nobody further. For a card with a target, the numbers are
 * dealt and tested in a dry run before play.
 */
#include "rooms/themed/bubble_theme.h"

#include "core/catalogues/constants.h"
#include "resources/sound_manager.h"
#include "ui/copies.h"

REGISTER_COMPONENT(FishGrilBingoPanelCtrl);
REGISTER_COMPONENT(FishGrilBingoGameUiCtrl);

namespace {
constexpr float kShakeDelay = 0.5f;
constexpr int kMostDeals = 100;
}  // namespace

void FishGrilBingoNode::SetPaoPaoByLife(int newLife) {
  life = newLife;
  ThemePieces::ShowBubble(node->object(), life);
}

GoalProgress FishGrilBingoPanelCtrl::Progress() const {
  return {static_cast<int>(std::ranges::count(fishGirdNodes, 0, &FishGrilBingoNode::life)),
          static_cast<int>(fishGirdNodes.size())};
}

void FishGrilBingoPanelCtrl::DoPaoPaoSelect(const Cell& node) { fishGirdNodes.at(node->index).SetPaoPaoByLife(0); }

void FishGrilBingoPanelCtrl::CreateUseNumbers() {
  // Filled in the order of cells(), because the other methods look a bubble up by its node->index.
  for (const Cell& node : cells()) fishGirdNodes.push_back({node});
  if (targetBingoCount == 0) return ThemedCard::CreateUseNumbers();

  // A keyed bubble that its neighbours pop before its own number is called hurts nobody, and so can spoil the plan.
  const int keyed = SetKeyNodes();
  // Deals again until the dry run succeeds both with and without a centre that hurts its
  // neighbours. After 100 deals the last one is used as it is.
  std::vector<int> numbers;
  for (int deal = 0; deal < kMostDeals; ++deal) {
    numbers = BingoPanelNumberCreater(this).CreateHaveBingoPanelNumbers(
        ReziBingoGameUICtrl::instance->systemCallNumber(), keyed);
    if (PopsAll(numbers, false) && PopsAll(numbers, true)) break;
  }
  AddNumbers(numbers);
}

int FishGrilBingoPanelCtrl::SetKeyNodes() {
  std::vector<int> lives(cells().size(), FishGrilBingoNode::paopaoStartLife);
  lives[Centre()->index] = 0;  // It pops for free, but on the page in view it hurts nobody.
  int keyed = 0;
  for (const Cell& node : cells()) {
    // A bubble that earlier keyed cells already pop needs no key: with two keyed neighbours its
    // lives go 2, 1, 0 and it is skipped. One with a single life left is still keyed.
    if (lives[node->index] <= 0) continue;
    node->keyNodeState = KeyState::Key;
    ++keyed;
    for (const Cell& neighbour : GetNeighborNode(node)) --lives[neighbour->index];
  }
  return keyed;
}

bool FishGrilBingoPanelCtrl::PopsAll(const std::vector<int>& numbers, bool centreHurts) const {
  std::vector<int> lives(cells().size(), FishGrilBingoNode::paopaoStartLife);
  const auto daub = [&](const Cell& node, bool hurts) {
    // A bubble that its neighbours have popped hurts nobody when its own number comes, so the
    // result depends on the calling order. Counts may fall below 0, hence the tests with <= 0.
    if (std::exchange(lives[node->index], 0) <= 0 || !hurts) return;
    for (const Cell& neighbour : GetNeighborNode(node)) --lives[neighbour->index];
  };
  daub(Centre(), centreHurts);
  for (const int call : ReziBingoGameUICtrl::instance->systemCallNumber()) {
    if (const auto found = std::ranges::find(numbers, call); found != numbers.end()) {
      // The position of a number in the deal is also the position of its cell in cells().
      daub(cells()[found - numbers.begin()], true);
    }
  }
  return std::ranges::max(lives) <= 0;
}

void FishGrilBingoPanelCtrl::ChangeNeiborPaoPao(const Cell& node) {
  SoundManager::instance().PlayEffectSound(BingoContString::sf_spe_5_papaw);
  for (const Cell& neighbour : GetNeighborNode(node)) {
    int& life = fishGirdNodes[neighbour->index].life;
    // The life is taken at once, while the picture follows after the shake. The animation gets the
    // count from before the loss, so a second hit during the shake works with the true remainder.
    if (life > 0) ShowPaopaoChangeLifeAni(neighbour, life--);
  }
}

void FishGrilBingoPanelCtrl::ShowPaopaoChangeLifeAni(const Cell& node, int lifeBefore) {
  After(kShakeDelay, [node, lifeBefore] { ThemePieces::ShakeBubble(node->object(), lifeBefore); });
  After(kShakeDelay + ThemePieces::kShakeTime, [this, node, lifeBefore] {
    ThemePieces::ShowBubble(node->object(), fishGirdNodes[node->index].life);
    // Only the hit that took the last life sends the chain's daub, so overlapping animations do
    // not daub the cell twice.
    if (lifeBefore == 1) onSelectNumber(this, node, SelectType::BubbleChain);
  });
}

void FishGrilBingoGameUiCtrl::DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) {
  const auto card = panel.As<FishGrilBingoPanelCtrl>();
  DaubWithoutMark(panel, node);
  // Popped before Progress() is read, so that this bubble counts towards the goal.
  card->DoPaoPaoSelect(node);
  // The chain's own daub hurts nobody. Any other hurts the neighbours, once for each cell, even when they have just
  // popped its bubble and the chain's daub is still to come.
  const bool hurts = selectType != SelectType::BubbleChain && card->TakeCell(node);
  if (const GoalProgress popped = card->Progress(); popped.have == popped.need) {
    card->ReachGoal();
    ShowPaoPaoBreakEffect(panel, node);
  } else if (hurts) {
    card->ChangeNeiborPaoPao(node);
    ShowPaoPaoBreakEffect(panel, node);
  }
}

void FishGrilBingoGameUiCtrl::OnFreeCentreLanded(const Card& panel, const Cell& node) {
  // Progress() counts every cell, the centre included, so its bubble has to be popped too.
  panel.As<FishGrilBingoPanelCtrl>()->DoPaoPaoSelect(node);
  node->seleced->SetActive(false);
}

void FishGrilBingoGameUiCtrl::ShowPaoPaoBreakEffect(const Card& panel, const Cell& node) {
  DestroyAfter(ShowCopy(Child("Specil/IceBreak"), panel->object(), node->pos()), 0.5f);
}

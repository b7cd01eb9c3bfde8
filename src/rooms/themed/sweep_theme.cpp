/*
 * Deals and plays cards on which special cells sweep a whole row or column, and every cell must be
 * done. Dealing places the specials first, since the numbers depend on which cells they will
 * sweep. A sweep marks its cells at once and reports them as daubs after their effect; those daubs
 * carry their own select type, so they start no further sweeps.
 */
#include "rooms/themed/sweep_theme.h"

#include "core/catalogues/constants.h"
#include "core/common_tools.h"
#include "resources/sound_manager.h"
#include "rooms/themed/theme_pieces.h"

REGISTER_COMPONENT(LiangZhuPanelCtrl);
REGISTER_COMPONENT(LiangZhuBingoGameUICtrl);

using CommonTools::Contains;

GoalProgress LiangZhuPanelCtrl::Progress() const {
  const int all = static_cast<int>(cells().size());
  return {all - static_cast<int>(GetNodesBySelectState(ItemState::UnSelected).size()), all};
}

void LiangZhuPanelCtrl::ChildInit() {
  // Entries are looked up by a cell's `index`, so `cells()` must list the cells in that order.
  for (const Cell& node : cells()) _liangzhuNodes.push_back({node});
}

void LiangZhuPanelCtrl::CreateUseNumbers() {
  const bool win = targetBingoCount > 0;
  const Cells specials = CreateSpecillNodes(win);
  win ? CreateHaveBingoNumber(specials) : CreateNoBingoNumber(specials);
}

Cells LiangZhuPanelCtrl::CreateSpecillNodes(bool win) {
  Cells specials;
  for (const int row : CommonTools::RandomCreateIndex(Random::Range(1, win ? 4 : 3), 0, vert())) {
    Cells places = gird()->GetVertNodes(row);
    std::erase(places, Centre());  // Its free daub would not sweep on the page in view.
    const Cell special = specials.emplace_back(RandomCell(places));
    const bool sweepsRow = Random::Range(0.0f, 1.0f) < 0.5f;
    _liangzhuNodes[special->index].effectType = sweepsRow ? LiangZhuGirdNodeType::Hori : LiangZhuGirdNodeType::Vert;
    special->Child(sweepsRow ? "Hori" : "Vert")->SetActive(true);
  }
  return specials;
}

Cells LiangZhuPanelCtrl::SweptBy(const Cell& node) const {
  switch (_liangzhuNodes.at(node->index).effectType) {
    // The grid names a line by the coordinate that its cells share: cells with the same `vert`
    // form a row.
    case LiangZhuGirdNodeType::Hori: return gird()->GetVertNodes(node->vert);
    case LiangZhuGirdNodeType::Vert: return gird()->GetHoriNodes(node->hori);
    default: return {};
  }
}

Cells LiangZhuPanelCtrl::GetSpecilEffectNodes(const Cells& specials) const {
  Cells swept;
  for (const Cell& special : specials) std::ranges::copy(SweptBy(special), std::back_inserter(swept));
  return swept;
}

void LiangZhuPanelCtrl::CreateHaveBingoNumber(const Cells& specials) {
  // A special that another one sweeps first never sweeps itself, so its line cannot be counted on.
  Cells reliable = specials;
  // Each special is in its own line once, so a second hit means that another one sweeps it. If A
  // sweeps row 1 from column 2 and B sweeps column 2 from row 3, A is hit twice and only B's
  // column is relied on.
  std::erase_if(reliable, [allSwept = GetSpecilEffectNodes(specials)](const Cell& special) {
    return std::ranges::count(allSwept, special) > 1;
  });
  const Cells swept = GetSpecilEffectNodes(reliable);
  const std::vector<int>& calls = ReziBingoGameUICtrl::instance->systemCallNumber();
  for (int column = 0; column < hori(); ++column) {
    ColumnStock stock(column, calls);
    for (const Cell& node : gird()->GetHoriNodes(column)) {
      // A reliably swept cell needs no call of its own and may take any number. Specials are
      // excepted even there, as they have to be daubed themselves to sweep.
      AddNumbers({Contains(swept, node) && !Contains(specials, node) ? stock.TakeAny() : stock.Take(true)});
    }
  }
}

void LiangZhuPanelCtrl::CreateNoBingoNumber(const Cells& specials) {
  Cells unswept = cells();
  CommonTools::ExceptList(unswept, GetSpecilEffectNodes(specials));
  // Key cells are taken from outside the sweeps, so that no special can fill them. Two sweeps
  // cover at most 10 of 25 cells, which leaves enough for the 9 that may be drawn.
  MarkKeyCells(CommonTools::RandomGet(unswept, Random::Range(5, 10)));
  DoCreateLosingNumbers();
}

void LiangZhuPanelCtrl::DoSelectSpecil(const Cell& node) {
  SoundManager::instance().PlayEffectSound(BingoContString::sf_spe_7_much);
  for (const Cell& swept : SweptBy(node)) {
    if (swept->IsSelected()) continue;
    // Marking the cell now, not after its effect, keeps a crossing sweep from taking it again and
    // lets the goal check count it immediately.
    swept->SetNodeSelectd(ItemState::Selected);
    swept->text->SetActive(false);
    ThemePieces::ShowNodesSelectEffect(swept, [this, swept] { onSelectNumber(this, swept, SelectType::LineSweep); });
  }
}

void LiangZhuBingoGameUICtrl::DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) {
  const auto card = panel.As<LiangZhuPanelCtrl>();
  card->DoSelectRightNode(node);
  // A swept special is daubed without sweeping in turn, which the dealing of winning cards relies
  // on.
  if (selectType != SelectType::LineSweep) card->DoSelectSpecil(node);
  if (card->CheckGetBingo()) card->ReachGoal();
}

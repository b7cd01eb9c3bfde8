/*
 * Lays out a card on which five letters, each split over two neighbouring cells, lie hidden, and
 * follows the daubs that uncover them. Card creation retries the whole placement until it fits,
 * then decides which pieces get called numbers. During play the room passes each first daub to the
 * card, which shows the piece and reports a letter once both its pieces are daubed. The room then
 * flies that letter to the progress row, and credits the bingo itself when no letter is left.
 */
#include "rooms/classic/variants/letter_room.h"

#include "core/catalogues/constants.h"
#include "engine/base/random.h"
#include "resources/sound_manager.h"

REGISTER_COMPONENT(ClassPlazzGameUICtrl);
REGISTER_COMPONENT(ClassPlazzPanleCtrl);

using namespace LetterPieces;

void ClassPlazzPanleCtrl::ChildAwake() {
  _progressList = Child("Progress/ProgressList");
  ShowAllProgress(false);
}

void ClassPlazzPanleCtrl::CreateUseNumbers() {
  // A winning card has all ten pieces called. A losing one has five to eight, so at least two stay
  // uncalled and the last letter can't be finished by the called numbers.
  const int calledPieces = targetBingoCount > 0 ? 2 * kLetterCount : Random::Range(5, 9);
  CretaeAlphabetShapes(calledPieces);
  DoCreateUseNumbers(calledPieces);
}

void ClassPlazzPanleCtrl::CretaeAlphabetShapes(int count) {
  // A failed try leaves marks behind, so they are reset before the next one. Rotations need no
  // reset, because the successful try writes all five again.
  while (!PlaceLetters()) {
    for (const Cell& node : cells()) node->specilType = 0;
  }
  for (const Cell& node : ShuffledOuterCells(*this)) {
    // The shuffled order decides which pieces are called: with a count of 6, the first six pieces
    // met become keys and the other four are uncalled.
    if (IsPiece(node->specilType)) node->keyNodeState = count-- > 0 ? KeyState::Key : KeyState::Uncalled;
  }
}

bool ClassPlazzPanleCtrl::PlaceLetters() {
  int placed = 0;
  for (const Cell& node : ShuffledOuterCells(*this)) {
    // The index moves on only after a letter is laid; when a cell has no room, the next cell tries
    // the same letter.
    if (!IsPiece(node->specilType) && SetNodeRotation(node, placed) && ++placed == kLetterCount) return true;
  }
  return false;
}

bool ClassPlazzPanleCtrl::SetNodeRotation(const Cell& node, int index) {
  constexpr int kTries = 5;
  // The order up, right, down, left makes the position found below the number of quarter turns: a
  // second piece to the right gives 1, which is drawn at 90 degrees.
  const std::array neighbours{gird()->GetNode(node->hori, node->vert + 1), gird()->GetNode(node->hori + 1, node->vert),
                              gird()->GetNode(node->hori, node->vert - 1), gird()->GetNode(node->hori - 1, node->vert)};
  for (int times = 0; times < kTries; ++times) {
    // The same neighbour can be drawn again, so five tries may fail even beside a free cell.
    const Cell other = RandomCell(GetNeighborNode(node));
    if (IsPiece(other->specilType) || other == Centre()) continue;
    node->specilType = MarkOf(index, 0);
    other->specilType = MarkOf(index, 1);
    allAlphbet.at(index).rotationIndex = static_cast<int>(std::ranges::find(neighbours, other) - neighbours.begin());
    return true;
  }
  return false;
}

int ClassPlazzPanleCtrl::UpdateFinishAlphabet(int specilType) {
  if (!IsPiece(specilType)) return -1;
  Alphabet& letter = allAlphbet.at(LetterOf(specilType));
  // The exchange returns the old flag, so a letter is reported by the daub that completes it and
  // not by a repeat.
  const bool wasDaubed = std::exchange(letter.state[PieceOf(specilType)], true);
  return !wasDaubed && letter.IsComplete() ? LetterOf(specilType) : -1;
}

bool ClassPlazzPanleCtrl::CheckAllAlphabetIsFinish() const {
  return std::ranges::all_of(allAlphbet, &Alphabet::IsComplete);
}

void ClassPlazzPanleCtrl::ShowNodeAlphabet(const Cell& node) const {
  constexpr int kQuarterTurn = 90;
  Show(node->nodeObj(), node->specilType, kQuarterTurn * allAlphbet.at(LetterOf(node->specilType)).rotationIndex);
}

void ClassPlazzPanleCtrl::FlyAlhabet(int index, const Ref<Object>& source, Action<> callback) {
  Fly(this, source, CellOfPiece(index, 0), CellOfPiece(index, 1), GetProgress(index), std::move(callback));
}

Ref<Object> ClassPlazzPanleCtrl::CellOfPiece(int letter, int piece) const {
  // Needs a finished placement: at(0) throws when no cell carries the mark.
  return CellsWhere([=](const BingoGirdNode& node) { return node.specilType == MarkOf(letter, piece); })
      .at(0)
      ->nodeObj();
}

void ClassPlazzGameUICtrl::OnStartOprationSelectIconArride(const Card& panel, const Cell& node) {
  ClassBingoGameMainUICtrl::OnStartOprationSelectIconArride(panel, node);
  node->Child("PaoPao")->SetActive(false);
}

void ClassPlazzGameUICtrl::DoClassSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) {
  const Ref<ClassPlazzPanleCtrl> card = panel.As<ClassPlazzPanleCtrl>();
  const bool isFirstDaub = card->TakeCell(node);
  ClassBingoGameMainUICtrl::DoClassSelectRightThing(panel, node, selectType);
  if (!isFirstDaub) return;  // Its letter may have flown off already.
  ShowNodeSelectAciton(card, node);
  const int letter = card->UpdateFinishAlphabet(node->specilType);
  if (letter < 0) return;
  // With no patterns to match, the bingo is added here. Only a newly completed letter gets this
  // far, so a card is credited once.
  if (card->CheckAllAlphabetIsFinish()) card->AddBingoCount(1, BingoPanelCtrl::BingoSource::Tool);
  SoundManager::instance().PlayEffectSound(BingoContString::sf_trip_5_puzzle);
  card->FlyAlhabet(letter, Child("Specil/alphabetFlyObj"));
}

void ClassPlazzGameUICtrl::ShowNodeSelectAciton(const Ref<ClassPlazzPanleCtrl>& panle, const Cell& node) {
  node->Child("PaoPao")->SetActive(false);
  if (!IsPiece(node->specilType)) return;
  panle->ShowNodeAlphabet(node);
  node->nodeNeedShowSelecd = false;
  node->seleced->SetActive(false);
}

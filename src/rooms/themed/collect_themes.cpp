/*
 * Runs the four themes in which daubs uncover hidden items. CollectCard hides the items, deals the
 * numbers and counts the finds, while its subclasses choose the items, decide which find completes
 * the goal and show it. CollectRoom daubs the cell first, with or without the mark, and then
 * passes it to Collect, which may end the game through ReachGoal.
 */
#include "rooms/themed/collect_themes.h"

#include <numeric>

#include "core/catalogues/constants.h"
#include "core/common_tools.h"
#include "resources/sound_manager.h"
#include "rooms/themed/theme_pieces.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/linear_tween.h"

REGISTER_COMPONENT(HueBingoPanelCtrl);
REGISTER_COMPONENT(HueBingoGameUICtrl);
REGISTER_COMPONENT(AiJiYanHouPanelCtrl);
REGISTER_COMPONENT(AijiYanhouBingoGameCtrl);
REGISTER_COMPONENT(JinGangBingoPanelCtrl);
REGISTER_COMPONENT(JinGangBInoGameUiCtrl);
REGISTER_COMPONENT(SleepGirlBingoPanleCtrl);
REGISTER_COMPONENT(SleepGirBingoGameUICtrl);

namespace {

using ThemePieces::kFlightTime;

/// What a character of the rescue theme says, and how it sounds.
struct Speech {
  const char* words;
  const char* sound;
};
constexpr std::array _messages{Speech{"Chopm! Chopm!", BingoContString::sf_spe_10_sparrow},
                               Speech{"Pow! Pow! Pow!", BingoContString::sf_spe_10croco},
                               Speech{"Bang! Bang! Bang!", BingoContString::sf_spe_10_gorilla},
                               Speech{"Thank you for saving me", nullptr}};

}  // namespace

void CollectCard::CreateUseNumbers() {
  // A card with a target hides all it needs. Otherwise the count is drawn from the card's own
  // range, which starts at 3 for the puzzle's six pieces.
  const int count = targetBingoCount > 0 ? m_Needed : Random::Range(m_Fewest, m_Needed);
  HideItems(HidingPlaces(), ChooseItems(count));
  DoCreateUseNumbers(count);
  // A random order of the slot indices from 0 to m_Needed - 1, one for each possible find.
  m_SlotOrder = CommonTools::RandomCreateIndex(m_Needed, 0, m_Needed);
}

void CollectCard::Collect(const Cell& node) {
  // An empty cell returns before TakeCell, and a cell already taken is not counted twice.
  if (node->specilType == 0 || !TakeCell(node)) return;
  // Must rise before the next two calls: CompletesGoal compares the new count, and the first find
  // reads entry 0 of m_SlotOrder, at m_Collected - 1.
  ++m_Collected;
  if (CompletesGoal(node)) ReachGoal();
  ShowFind(node);
}

void CollectRoom::DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType) {
  ShowsDaubMark(node) ? panel->DoSelectRightNode(node) : DaubWithoutMark(panel, node);
  panel.As<CollectCard>()->Collect(node);
}

void HueBingoPanelCtrl::ShowFind(const Cell& node) {
  // Both are looked up now and kept for the delayed steps. The piece soon stops being a child of
  // the cell, and a later find would change what SlotOfLatestFind answers.
  const Ref<Object> piece = node->Child("Plazz"), slot = SlotOfLatestFind(Child("Plazz/MapList"));
  ThemePieces::ShowPartOf(slot, node->Child("Map"));
  ThemePieces::ShowPartOf(slot, piece);
  node->Child("Map")->SetActive(true);
  piece->SetParent(object(), true);  // It flies over the other cells.
  piece->SetActive(true);
  AnimationExtent::OrderPlay(piece->Get<Animation>());
  After(1, [piece, slot] { LinerTween::LinerMoveTo(piece, slot->Position(), kFlightTime); });
  // One second of animation and then the flight have passed, so the slot lights up as the piece
  // lands and shrinks away.
  After(1 + kFlightTime, [piece, slot] {
    SoundManager::instance().PlayEffectSound(BingoContString::sf_spe_6_puzzle);
    LinerTween::LinerScaleTo(piece, Vec3{0}, 0.5f);
    slot->SetActive(true);
  });
}

void HueBingoPanelCtrl::ShowHeartAnimation() { AnimationExtent::OrderPlay(Get<Animation>("Plazz")); }

void HueBingoGameUICtrl::ShowSpecilBingoEffect(const Card& panel, Action<> callback) {
  panel.As<HueBingoPanelCtrl>()->ShowHeartAnimation();
  CollectRoom::ShowSpecilBingoEffect(panel, std::move(callback));
}

void AiJiYanHouPanelCtrl::ShowFind(const Cell& node) {
  SoundManager::instance().PlayEffectSound(BingoContString::sf_spe_3_games);
  node->Child("dia")->SetActive(true);
  ThemePieces::FlyIntoSlot(SlotOfLatestFind(Child("DiamonCollect/DamonList")), node->pos());
}

std::vector<int> JinGangBingoPanelCtrl::ChooseItems(int count) const {
  std::vector<int> characters(count);
  // Numbers the characters from 1, so a count of 3 gives 1, 2 and 3 and leaves out the fourth,
  // whose rescue is the goal.
  std::iota(characters.begin(), characters.end(), 1);
  return characters;
}

void JinGangBingoPanelCtrl::ShowFind(const Cell& node) {
  // Once set it stays set, whichever characters are found afterwards.
  m_IsRescued |= CompletesGoal(node);
  const Speech& speech = _messages.at(node->specilType - 1);
  // The fourth character has words but no sound.
  if (speech.sound) SoundManager::instance().PlayEffectSound(speech.sound);
  ThemePieces::ShowCharacter(BingoGameUiCtrl::instance->Child("Specil"), Child("TempObjParent"), node->specilType,
                             node->pos(), speech.words);
}

void JinGangBInoGameUiCtrl::OnStartOpration(const Card& panel, const Cell& node) {
  node->nodeNeedShowSelecd = false;
  CollectRoom::OnStartOpration(panel, node);
  node->seleced->SetActive(false);
}

std::vector<int> SleepGirlBingoPanleCtrl::ChooseItems(int count) const {
  // Draws from types 1 to 9, since 0 marks a cell that hides nothing.
  return CommonTools::RandomCreateIndex(count, 1, allSpecilTypeCount + 1);
}

void SleepGirlBingoPanleCtrl::ShowFind(const Cell& node) {
  // The item's picture goes on the daub mark itself, which is why this theme's room shows the mark
  // on item cells and not on empty ones.
  ThemePieces::SetNodeSelectIocnSprite(this, node->seleced, node->specilType);
}

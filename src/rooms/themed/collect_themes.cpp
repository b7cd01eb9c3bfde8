#include "rooms/themed/collect_themes.h"

#include <numeric>

#include "core/common_tools.h"
#include "core/constants.h"
#include "data/player_global_data.h"
#include "resources/resource_manager.h"
#include "resources/sound_manager.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/linear_tween.h"
#include "ui/copies.h"

REGISTER_COMPONENT(HueBingoPanelCtrl);
REGISTER_COMPONENT(HueBingoGameUICtrl);
REGISTER_COMPONENT(AiJiYanHouPanelCtrl);
REGISTER_COMPONENT(AijiYanhouBingoGameCtrl);
REGISTER_COMPONENT(JinGangBingoPanelCtrl);
REGISTER_COMPONENT(JinGangBInoGameUiCtrl);
REGISTER_COMPONENT(SleepGirlBingoPanleCtrl);
REGISTER_COMPONENT(SleepGirBingoGameUICtrl);

namespace {

constexpr float kFlightTime = 1;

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
  const int count = targetBingoCount > 0 ? m_Needed : Random::Range(m_Fewest, m_Needed);
  HideItems(HidingPlaces(), ChooseItems(count));
  DoCreateUseNumbers(count);
  m_SlotOrder = CommonTools::RandomCreateIndex(m_Needed, 0, m_Needed);
}

void CollectCard::Collect(const Cell& node) {
  if (node->specilType == 0 || !TakeCell(node)) return;
  ++m_Collected;
  if (CompletesGoal(node)) ReachGoal();
  ShowFind(node);
}

void CollectRoom::DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType) {
  ShowsDaubMark(node) ? panel->DoSelectRightNode(node) : DaubWithoutMark(panel, node);
  panel.As<CollectCard>()->Collect(node);
}

void HueBingoPanelCtrl::ShowFind(const Cell& node) {
  const Ref<Object> piece = node->Child("Plazz"), slot = SlotOfLatestFind(Child("Plazz/MapList"));
  node->Child("Map")->SetActive(true);
  piece->SetParent(object(), true);  // It flies over the other cells.
  piece->SetActive(true);
  AnimationExtent::OrderPlay(piece->Get<Animation>());
  After(1, [piece, slot] { LinerTween::LinerMoveTo(piece, slot->Position(), kFlightTime); });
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
  const Ref<Object> slot = SlotOfLatestFind(Child("DiamonCollect/DamonList"));
  const Ref<Object> diamond = ShowCopy(slot, slot->Parent(), node->pos());
  LinerTween::LinerMoveTo(diamond, slot->Position(), kFlightTime);
  DestroyAfter(diamond, kFlightTime, Bind([slot] { slot->SetActive(true); }));
}

std::vector<int> JinGangBingoPanelCtrl::ChooseItems(int count) const {
  std::vector<int> characters(count);
  std::iota(characters.begin(), characters.end(), 1);
  return characters;
}

void JinGangBingoPanelCtrl::ShowFind(const Cell& node) {
  m_IsRescued |= CompletesGoal(node);
  const Ref<Object> pieces = BingoGameUiCtrl::instance->Child("Specil"), tempObjParent = Child("TempObjParent");
  ShowCopy(pieces->Child("HeadPic")->ChildAt(node->specilType - 1), tempObjParent, node->pos())->SetSiblingIndex(0);
  ShowSpeech(pieces->Child("MessageBox"), node);
  DestroyAfter(ShowCopy(pieces->Child("HeadPicShowEffect"), tempObjParent, node->pos()), 2);
}

void JinGangBingoPanelCtrl::ShowSpeech(const Ref<Object>& source, const Cell& node) {
  const Speech& speech = _messages.at(node->specilType - 1);
  if (speech.sound) SoundManager::instance().PlayEffectSound(speech.sound);
  // Over the outer columns the box would stick out of the card.
  const Vec3 place = gird()->GetPos(std::clamp(node->hori, 1, 3), node->vert);
  const Ref<Object> box = ShowCopy(source, Child("TempObjParent"), place);
  const Ref<Animation> words = box->Get<Animation>("Message/Text");
  words->Get<Text>()->text = speech.words;
  AnimationExtent::OrderPlay(words, "SamllJump");
  After(2, [words] { AnimationExtent::ReserverPlay(words, "PopupOpen"); });
  DestroyAfter(box, 2.7f);
}

void JinGangBInoGameUiCtrl::OnStartOpration(const Card& panel, const Cell& node) {
  node->nodeNeedShowSelecd = false;
  CollectRoom::OnStartOpration(panel, node);
  node->seleced->SetActive(false);
}

std::vector<int> SleepGirlBingoPanleCtrl::ChooseItems(int count) const {
  return CommonTools::RandomCreateIndex(count, 1, allSpecilTypeCount + 1);
}

void SleepGirlBingoPanleCtrl::ShowFind(const Cell& node) {
  const SpriteRef sprite = ResourceManager::instance().LoadMulitSprite(PlayerGlobalData::levelBundleName(), "typeIcon",
                                                                       fmt::format("bg_{}", node->specilType), this);
  if (sprite) ShowAtNativeSize(node->seleced->Get<Image>(), sprite);
  Child("Basket/Found")->ChildAt(node->specilType - 1)->SetActive(true);
}

/*
 * Carries a bingo round from the room's fade-in to the opening of the results. Awake builds the
 * shared parts, Start creates the cards and sets the state to Init, and a chain of timers and
 * callbacks then daubs the centres, hands out free items and maps, and starts play. During play
 * the cards report back through their handlers, while power-ups and rockets are passed on to the
 * cards still playing. EndRound closes the round once, fixes the bingo totals and what is owed,
 * and leaves the tip and the change of screen to callbacks. The global game state and each card's
 * own state are kept apart, and both must be set for a round to run.
 */
#include "bingo/room/room.h"

#include <ranges>
#include "bingo/card/daub_effects.h"
#include "bingo/common_functions.h"
#include "bingo/data/round_data.h"
#include "bingo/navigation.h"
#include "bingo/results/round_winnings.h"
#include "bingo/room/power_meter.h"
#include "bingo/room/reading_overlay.h"
#include "bingo/room/tool_overlay.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/screen_keys.h"
#include "core/message_bus.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "engine/base/random.h"
#include "resources/resource_manager.h"
#include "resources/sound_manager.h"
#include "ui/animation/color_animation.h"
#include "ui/ui_manager.h"

namespace {
// A tenth of a second longer than the fade begun in Awake, so the centres are daubed only when the
// room is fully visible.
constexpr float kSetUpDelay = BingoDataMannager::openUIUseTime + 0.1f;
constexpr float kCentreFlightTime = 1;
constexpr float kFreeItemsTime = 1.5f;
constexpr float kSinglePageTopMargin = 51;
}  // namespace

void BingoGameUiCtrl::Awake() {
  instance = this;
  // Comes first because AddCard later hands oprationCtrl to every card.
  GameInit();
  InitGameUi();
  ChildAwake();
  // Entering the room is what counts as a game played, so leaving before the first ball still adds
  // one to all three counters.
  PlayerGlobalData::SetPlayerIntoCurrentLevelTimes(PlayerGlobalData::playerIntoCurrentLevelTimes() + 1);
  PlayerGlobalData::SetPlayerIntoLevelAllTimes(PlayerGlobalData::PlayerIntoLevelAllTimes() + 1);
  BingoDataMannager::SetPlayerLevelUpNeedPlayGameTimes(BingoDataMannager::playerLevelUpNeedPlayGameTimes() + 1);
  PlayerGlobalData::ResetOnGameStart();
}

// One component serves all the cards of the room. The overload with a count, called from Start,
// creates the cards.
void BingoGameUiCtrl::GameInit() { oprationCtrl = object()->Add<BingoGirdNodeOprationCtrl>(); }

void BingoGameUiCtrl::InitGameUi() {
  _panelContainer = Child("GameContent/CardView/CardCotant");
  _panelTemp = _panelContainer->Child("Panel");
  // The panel is only a template: it stays hidden, and AddCard activates the copies.
  _panelTemp->SetActive(false);
  Get<Image>("UnImprotant/Background")->overrideSprite =
      ResourceManager::instance().LoadAsset<Sprite>(PlayerGlobalData::levelBundleName(), "bg", this);
  // Made transparent before the fade to 1 starts, so the room does not flash up at full strength.
  Get<CanvasGroup>()->alpha = 0;
  ColorAnimation::OnlyCanvasGroup(object(), 1, BingoDataMannager::openUIUseTime);
}

void BingoGameUiCtrl::Start() {
  BingoCommonFunction::SendPlayerInGameSateChangeMessage(1);
  RigestMessageEvent();
  BingoDataMannager::ResetOnGameStart();
  // OnReadingFish starts the round only from Init, so this must be set before the timer below
  // begins the chain.
  BingoDataMannager::gameState = GameState::Init;
  GameInit(BingoDataMannager::CardCount);
  BingoPlayerPropManger::instance->onUseProp += Bind(&BingoGameUiCtrl::GameUseTool);
  ChildStart();
  After(kSetUpDelay, Bind(&BingoGameUiCtrl::DelayGameStart));
  BingoCommonFunction::SendPlayerDataUpdateIntMessage(BingoContString::S2C_Diamon,
                                                      PlayerGlobalData::PlayerDiamonCount());
}

void BingoGameUiCtrl::Update() {
  ChildUpdate();
  DoCheckChangePage();
}

void BingoGameUiCtrl::OnDestroy() {
  RemoveMessageEvent();
  BingoCommonFunction::SendPlayerInGameSateChangeMessage(0);
}

void BingoGameUiCtrl::RigestMessageEvent() {
  MessageManger::instance().AddEvent(ProjectMessage::PanelGameOver, Bind(&BingoGameUiCtrl::OnPanelGameover));
  MessageManger::instance().AddEvent(ProjectMessage::PlayeGetBingo, Bind(&BingoGameUiCtrl::OnPlayerGetBingo));
}

// Has to list the same pairs as RigestMessageEvent, or a destroyed room would stay bound to the
// messages.
void BingoGameUiCtrl::RemoveMessageEvent() {
  MessageManger::instance().RemoveEvent(ProjectMessage::PanelGameOver, Bind(&BingoGameUiCtrl::OnPanelGameover));
  MessageManger::instance().RemoveEvent(ProjectMessage::PlayeGetBingo, Bind(&BingoGameUiCtrl::OnPlayerGetBingo));
}

void BingoGameUiCtrl::GameInit(int panelCount) {
  CreatePanel(panelCount);
  // One or two cards leave a margin of 51 at the top. The content loses 51 in height and moves
  // down by 25.5, which, with the pivot in the middle, keeps its lower edge where it was.
  const float topMargin = m_Panels.size() <= 2 ? kSinglePageTopMargin : 0;
  const Ref<Object> content = Child("GameContent");
  content->sizeDelta.y = -topMargin;
  content->anchoredPosition.y = -topMargin / 2;
  // Two cards make a page, rounded up: 3 cards give (3 + 1) / 2 = 2 pages, and 4 also give 2.
  // Without cards there is still one page.
  m_PanelMaxPage = std::max((panelCount + 1) / 2, 1);
  // Sent last, so that listeners find the cards and the page count in place.
  MessageManger::SendMessage(ProjectMessage::BingoCardPageChange);
}

void BingoGameUiCtrl::CreatePanel(int panelCount) {
  for (int i = 0; i < panelCount; ++i) AddCard(_panelTemp, _panelContainer);
}

Card BingoGameUiCtrl::AddCard(const Ref<Object>& source, const Ref<Object>& parent) {
  const Ref<Object> copy = Instantiate(source, parent);
  copy->SetActive(true);
  const Card card = copy->GetOrAdd<BingoPanelCtrl>();
  RegistPanlEvent(card);
  card->nodeOprationCtrl = oprationCtrl;
  m_Panels.push_back(card);
  // Taken after the push, so ids start at 1 while positions in m_Panels start at 0. IsCurentPage
  // is given the id, SetPanelsState the position.
  card->PanalId = static_cast<int>(m_Panels.size());
  copy->name = "Card" + std::to_string(card->PanalId);
  return card;
}

void BingoGameUiCtrl::RegistPanlEvent(const Card& panelCtrl) {
  // The handlers are assigned, not added, so each card reports to this room alone.
  panelCtrl->onSelectNumber = Bind(&BingoGameUiCtrl::OnPanelSelectNumber);
  panelCtrl->getBingoShape = Bind(&BingoGameUiCtrl::GetBingoShape);
  panelCtrl->onBingoCountChange = Bind(&BingoGameUiCtrl::OnBingoCountChange);
  panelCtrl->onStartOpration = Bind(&BingoGameUiCtrl::OnStartOpration);
  panelCtrl->onShowMissNode = Bind(&BingoGameUiCtrl::OnShowMissNode);
}

void BingoGameUiCtrl::DelayGameStart() {
  _panelCantanerStartPos = _panelContainer->LocalPosition();
  GameStartBefroAutoOpration();
  // The reading steps are passed on as the callback, so play cannot begin before the free items
  // have had their time.
  GameStartCreateFreeTools(Bind(&BingoGameUiCtrl::ShowReading));
}

void BingoGameUiCtrl::GameStartBefroAutoOpration() {
  for (const Card& card : m_Panels) card->OprationCenter();
}

void BingoGameUiCtrl::OnStartOpration(const Card& panel, const Cell& node) {
  // A card out of view is daubed without the flight, which nobody would see.
  if (!IsCurentPage(panel->PanalId)) return panel->AutoSelectNode(node);
  // The daub, its reward and the removal of the number are settled here, before the icon flies.
  // The arrival a second later changes only the looks, so the round never waits for an animation.
  node->SetNodeSelectd(ItemState::Selected);
  oprationCtrl->DoNodeSelectReward(node);
  panel->RemoveDontUseNumber(node->number);
  node->ShowSelectMoveAnimation(BingoToolUiCtrl::instance->moveSelecdStartPos->Position(), kCentreFlightTime,
                                Bind([this, panel, node] { OnStartOprationSelectIconArride(panel, node); }));
}

void BingoGameUiCtrl::OnStartOprationSelectIconArride(const Card&, const Cell& node) {
  node->text->SetActive(false);
  oprationCtrl->ShowNodeSelectAnimation(node);
}

void BingoGameUiCtrl::GameStartCreateFreeTools(Action<> callback) {
  for (const Card& card : m_Panels) card->PanelCreateSmallTools();
  CreateMaps();
  // The wait is fixed at 1.5 s, whether or not a card received anything.
  After(kFreeItemsTime, std::move(callback));
}

void BingoGameUiCtrl::CreateMaps() {
  // The test for no cards also protects the modulo below from dividing by zero.
  if (m_Panels.empty() || BingoDataMannager::nowLevelPlayerIsGetMapReward()) return;
  const int first = Random::Range(0, static_cast<int>(m_Panels.size()));
  for (int i = 0; i < BingoDataMannager::perCardBetTime; ++i) {
    // The maps go round the cards from a random first one. With 4 cards, first = 3 and two maps,
    // positions 3 and 0 get one each; with more maps than cards, some cards get another.
    const Card& card = m_Panels[(first + i) % m_Panels.size()];
    card->RealCreateSmallTools(ItemType::Map, IsCurentPage(card->PanalId));
  }
}

void BingoGameUiCtrl::ShowReading() {
  BingoTimeReadingUICtrl::instance->ShowReading123(Bind(&BingoGameUiCtrl::OnReadingFish));
}

void BingoGameUiCtrl::OnReadingFish() {
  // Anything that has moved the state on since Start stops the round from being started here, and
  // so would a second call back.
  if (BingoDataMannager::gameState == GameState::Init) GameStart();
}

void BingoGameUiCtrl::GameStart() {
  // The room and its cards are Playing before the message goes out, so listeners already see a
  // running round.
  BingoDataMannager::gameState = GameState::Playing;
  SetPanelsState(BingoPanelState::Playing);
  ReBuildPanelGirdPos(0.1f);
  MessageManger::SendMessage(ProjectMessage::GameStart, 1);
}

std::vector<Card> BingoGameUiCtrl::GetBingoPanelCtrlsByState(BingoPanelState panelState) const {
  std::vector<Card> found;
  for (const Card& card : m_Panels) {
    // None stands for every card here. The result is a separate list, so callers can go through it
    // while cards change their state.
    if (panelState == BingoPanelState::None || card->panelState == panelState) found.push_back(card);
  }
  return found;
}

bool BingoGameUiCtrl::CheckAllPanelIsGameOver(BingoPanelState panelState) const {
  // Asks that no card be in the given state, which is also true without any cards. None is no
  // wildcard here, unlike in GetBingoPanelCtrlsByState.
  return std::ranges::none_of(m_Panels, [=](const Card& card) { return card->panelState == panelState; });
}

void BingoGameUiCtrl::SetPanelsState(BingoPanelState panelState, int index) {
  for (int i = 0; i < std::ssize(m_Panels); ++i) {
    // A negative index sets every card. Otherwise it is a position from 0, not a PanalId, and one
    // past the end changes nothing.
    if (index < 0 || i == index) m_Panels[i]->panelState = panelState;
  }
}

void BingoGameUiCtrl::AutoSelectNumber(int number, BingoPanelState state) {
  for (const Card& card : GetBingoPanelCtrlsByState(state)) card->AutoSelectBallByNumber(number);
}

Cells BingoGameUiCtrl::GetNodesByType(ItemType type, BingoPanelState state) const {
  Cells found;
  for (const Card& card : GetBingoPanelCtrlsByState(state)) {
    std::ranges::copy(card->GetNodesByType(type), std::back_inserter(found));
  }
  return found;
}

Cells BingoGameUiCtrl::GetNodesByNumber(int number) const {
  Cells found;
  for (const Card& card : m_Panels) {
    // Each card gives at most one cell, and one without the number adds nothing. The cards' states
    // do not matter, so finished cards are searched too.
    if (const Cell node = card->GetNodeByNumber(number)) found.push_back(node);
  }
  return found;
}

bool BingoGameUiCtrl::AllPanelHaveBingo() {
  return std::ranges::all_of(m_Panels, [](const Card& card) {
    // Recounted first, so the answer does not rest on an old count. The search stops at the first
    // card without a bingo and leaves the later ones uncounted. With no cards the answer is true.
    card->UpdateBingoAllCount();
    return card->bingoCount() > 0;
  });
}

void BingoGameUiCtrl::GameUseTool(ItemType usePropype) {
  SoundManager::instance().PlayEffectSound(BingoContString::sf_powerup_use);
  const int daubs = BingoDataMannager::GetAutoSelelctCount(usePropype);
  for (const Card& card : GetBingoPanelCtrlsByState(BingoPanelState::Playing)) {
    const bool inView = IsCurentPage(card->PanalId);
    // Zero daubs means a power-up that acts through UseTools. Any other takes only the loop below:
    // a count of 2 daubs twice on each playing card, in view or not.
    if (daubs == 0) card->UseTools(usePropype, nullptr, inView);
    for (int i = 0; i < daubs; ++i) card->UseAutoSelectTools(usePropype, nullptr, inView);
  }
}

void BingoGameUiCtrl::UseHuoJian(int) {
  // The player paid for a bingo on each card in view. One that has won on its own while the payment went through still
  // gets its bingo, so that the round never takes the money and leaves the rocket with nothing to hit.
  if (m_RocketAim.empty()) AimRocket();
  // Emptying the stored aim while taking it makes the next rocket aim afresh instead of hitting
  // these cards again.
  const std::vector<Card> aim = std::exchange(m_RocketAim, {});
  // The player may have turned the page since aiming. The targets share one page, so turning to
  // the first one's page comes before each is asked whether it is in view.
  if (!aim.empty()) ShowPageOf(aim.front());
  for (const Card& card : aim) card->UseRocket(IsCurentPage(card));
}

// Replaces any earlier aim. The page in view has first claim; if nothing plays there, the page of
// the first playing card is taken. With cards 1 and 2 finished and 3 and 4 playing, a player
// looking at the first page aims at 3 and 4. False means that no card is playing.
bool BingoGameUiCtrl::AimRocket() {
  m_RocketAim = RocketTargets(panelCurrntPage());
  const std::vector<Card> playing = GetBingoPanelCtrlsByState(BingoPanelState::Playing);
  if (m_RocketAim.empty() && !playing.empty()) m_RocketAim = RocketTargets(PageOf(playing.front()));
  return !m_RocketAim.empty();
}

std::vector<Card> BingoGameUiCtrl::RocketTargets(int page) const {
  std::vector<Card> targets;
  const std::vector<Card> playing = GetBingoPanelCtrlsByState(BingoPanelState::Playing);
  // The later card of a page comes first in the list.
  for (const Card& card : playing | std::views::reverse) {
    if (PageOf(card) == page) targets.push_back(card);
  }
  return targets;
}

void BingoGameUiCtrl::OnPlayerGetBingo() {
  // Every bingo is counted, but only the one that brings the count to 1 is announced.
  if (++BingoDataMannager::getBingoTimesForNowBureau == 1) BingoCommonFunction::SendPlayerGetBingo();
}

void BingoGameUiCtrl::OnPanelGameover(const Ref<Component>&) {
  // This only marks the round as over once the last card is done. The totals and the results
  // belong to EndRound.
  if (CheckAllPanelIsGameOver()) BingoDataMannager::gameState = GameState::GameOver;
}

void BingoGameUiCtrl::EndRound(bool showMissed) {
  // The flag is set in the same step as it is read, so a second call cannot count or owe the
  // winnings twice.
  if (std::exchange(m_RoundEnded, true)) return;
  // The game-over tip and the fade lie between here and the results: what the round has won is owed now, after the
  // room's own end has added to it, and in the same write as whatever that end took from the store.
  AccountDataManager::SaveTogether([this, showMissed] {
    BingoDataMannager::gameState = GameState::GameOver;
    DoGameOver(showMissed);
    RoundWinnings::Owe();
  });
}

void BingoGameUiCtrl::DoGameOver(bool showOtherThing) {
  UpDateAllBingoCount();
  RecoderBingoDeatil();
  // The counts above are in place before this hook runs. The tip and the results hang on its
  // callback, so an override has to call it for the room to close.
  BeforeGameOverTip(showOtherThing, Bind(&BingoGameUiCtrl::ShowTipAndSummary));
}

int BingoGameUiCtrl::PaidBingos(int total, int fromBingoItems) {
  constexpr int kMostPaid = 4, kFullCard = 13;
  // Up to 4 bingos are paid as they are. Beyond that, those from bingo items are taken off first:
  // 7 with 1 from an item leave 6 and pay 4, 14 with 1 leave 13 and pay 13, and 14 with none pay
  // 0.
  if (total <= kMostPaid) return total;
  const int earned = total - fromBingoItems;
  if (earned < kFullCard) return kMostPaid;
  return earned == kFullCard ? kFullCard : 0;
}

void BingoGameUiCtrl::UpDateAllBingoCount() {
  int total = 0;
  for (const Card& card : m_Panels) total += PaidBingos(card->bingoCount(), card->useBingoToolsCount());
  BingoDataMannager::getBingoForNowBureau = total;
}

void BingoGameUiCtrl::RecoderBingoDeatil() {
  BingoDataMannager::bingoGetDeatail.clear();
  // Keeps the raw count of each card in card order: a card with 7 bingos, none from items, is
  // listed as 7 but adds only 4 to the total.
  for (const Card& card : m_Panels) BingoDataMannager::bingoGetDeatail.push_back(card->bingoCount());
}

void BingoGameUiCtrl::ShowTipAndSummary() {
  BingoTimeReadingUICtrl::instance->ShowGameOverTip(Bind([this] {
    // Without a results screen for this game type nothing opens, and the room stays where it is
    // after the tip.
    if (const auto summary = GameTypeMannager::instance().GetSummrayUIAsset()) CloseGameMainUI(*summary);
  }));
}

void BingoGameUiCtrl::CloseGameMainUI(const GameAsset& openUIType) {
  const auto fadeOut = [this](const Ref<Object>&) {
    ColorAnimation::OnlyCanvasGroup(object(), BingoDataMannager::UICloseAlpha, BingoDataMannager::colseUIUseTime);
    // The results open first and the room fades from their callback. The timer matches the fade,
    // so the room closes only when that is finished.
    After(BingoDataMannager::colseUIUseTime, [] { UIManager::instance().Close(UITypeDefine::GameMain); });
  };
  UIManager::instance().OpenUI(openUIType, Bind(fadeOut));
}

/*
 * Adds a jackpot strip to a thirteen-way room and keeps its growing amount between rounds. The
 * strip reads the stored amount on waking, raises it on a timer from the start of the game, and
 * offers its whole row as a pattern once it is full. The base room makes only the ordinary cards,
 * so this room connects the strip's events and passes it page changes and called numbers itself.
 * When the base has ended the round, the room checks whether the jackpot is won; if not, the
 * stored amount stays for the next round.
 */
#include "rooms/classic/variants/plane_room.h"

#include "bingo/card/number_lists.h"
#include "bingo/data/round_data.h"
#include "core/catalogues/data_keys.h"
#include "core/common_tools.h"
#include "core/counts.h"
#include "core/message_bus.h"
#include "core/scheduler.h"
#include "core/util.h"
#include "data/account_data.h"
#include "data/player_global_data.h"

REGISTER_COMPONENT(ClassBingoFeiJiGameUICtrl);
REGISTER_COMPONENT(ClassBingoFeijiBingoPanelCtrl);
REGISTER_COMPONENT(ClassBingoFeijiSpecilPanelCtrl);

using SampleDataKey::classBingo8JackpotCount;

void ClassBingoFeijiSpecilPanelCtrl::ChildAwake() {
  panelState = BingoPanelState::Init;
  // A stored text that doesn't parse as a number, such as one not yet written, gives the starting
  // amount.
  jackpotNowCount =
      Util::TryParseLong(AccountDataManager::GetString(classBingo8JackpotCount)).value_or(jackpotStartCount);
  ShowJackpot();
  MessageManger::instance().AddEvent(ProjectMessage::GameStart, Bind(&ClassBingoFeijiSpecilPanelCtrl::OnGameStart));
}

void ClassBingoFeijiSpecilPanelCtrl::CreateUseNumbers() {
  // The total is six to nine shares for five columns, so at least one column keeps a share of 1
  // and looks for an uncalled number. Shares of 1, 2, 1, 3, 1 make the second and fourth columns
  // look for called ones.
  const std::vector<int>& calls = ReziBingoGameUICtrl::instance->systemCallNumber();
  // Every column has a share of 1, and one to four more are spread over them: those that get any hold a called number.
  const std::vector<int> shares = CommonTools::RandomAlloc(hori() + Random::Range(1, hori()), hori(), -1, 1);
  for (int column = 0; column < hori(); ++column) {
    const std::vector<int> numbers = DrawColumnNumbers(column);
    const bool called = shares.at(column) > 1;
    // Takes the first drawn number that is called, or uncalled, as the column wants. If the draw
    // holds none of that kind, the first number serves.
    const auto found =
        std::ranges::find_if(numbers, [&](int number) { return CommonTools::Contains(calls, number) == called; });
    AddNumbers({found == numbers.end() ? numbers.front() : *found});
  }
}

void ClassBingoFeijiSpecilPanelCtrl::OnGameStart() {
  constexpr float kLayoutDelay = 0.1f, kTickTime = 0.2f;
  After(kLayoutDelay, Bind(&BingoPanelCtrl::ReBuildGrid));
  panelState = BingoPanelState::Playing;
  // A tick of 0.2 seconds adds 1, so a minute of play raises the jackpot by 300.
  SchudleManger::instance().LoopSchudle(Bind(&ClassBingoFeijiSpecilPanelCtrl::DoUpdateJackPot), kTickTime);
}

bool ClassBingoFeijiSpecilPanelCtrl::DoUpdateJackPot() {
  ++jackpotNowCount;
  ShowJackpot();
  // Only shown until it is paid, and the payment is saved as any grant is: five writes a second need not wait for the
  // disk.
  AccountDataManager::SetShownString(classBingo8JackpotCount, std::to_string(jackpotNowCount));
  // The state is tested after the increase, so the tick that finds the game over still counts and
  // is stored.
  return BingoDataMannager::gameState != GameState::GameOver;
}

void ClassBingoFeijiSpecilPanelCtrl::ShowJackpot() const {
  Get<Text>("Specil/Count")->text = PlayerGlobalData::GetMonoyString(jackpotNowCount);
}

void ClassBingoFeijiSpecilPanelCtrl::DoGetJackPot() {
  constexpr int64_t kMostPaid = 214748364;
  // Only the payment is capped; the shown amount may be higher. A jackpot of 300000000 pays
  // 214748364.
  Counts::Add(PlayerGlobalData::getCoinForNowBureau, std::min(jackpotNowCount, kMostPaid));
  // The loop must end along with the stored key, since another tick would write the old amount
  // back.
  SchudleManger::instance().RemoveLoopSchudle(Bind(&ClassBingoFeijiSpecilPanelCtrl::DoUpdateJackPot));
  AccountDataManager::DeleteKey(classBingo8JackpotCount);
}

Cells ClassBingoFeijiSpecilPanelCtrl::GetBingoShape() const {
  return GetNodesBySelectState(ItemState::UnSelected).empty() ? cells() : Cells();
}

void ClassBingoFeijiSpecilPanelCtrl::ShowBingoEffect() const {
  Child("BingoEffect/NoBingo")->SetActive(false);
  Child("BingoEffect/Bingo")->SetActive(true);
  MessageManger::SendMessage(ProjectMessage::CardShowsBingo);
}

void ClassBingoFeiJiGameUICtrl::ChildAwake() {
  ClassBingo13WayBingGameUICtrl::ChildAwake();
  specilPanel = _panelContainer->Get<ClassBingoFeijiSpecilPanelCtrl>("SpecilPanel");
}

void ClassBingoFeiJiGameUICtrl::CreatePanel(int panelCount) {
  // The strip is one of the cards bought: a choice of 4 makes three ordinary cards.
  ClassBingo13WayBingGameUICtrl::CreatePanel(panelCount - 1);
  specilPanel->object()->SetAsLastSibling();  // The cards keep the pages that their numbers give them.
  RegistSpecilPanelEvent();
}

void ClassBingoFeiJiGameUICtrl::RegistSpecilPanelEvent() {
  RegistPanlEvent(specilPanel);
  // Cleared after the registration, so that no handler set there remains.
  specilPanel->onStartOpration = nullptr;
  specilPanel->nodeOprationCtrl = oprationCtrl;
}

void ClassBingoFeiJiGameUICtrl::OnPageChange(int step) {
  constexpr float kTurnTime = 0.3f;
  ClassBingo13WayBingGameUICtrl::OnPageChange(step);
  // The strip's grid is rebuilt once the page has had its 0.3 seconds to turn.
  After(kTurnTime, [this] { specilPanel->ReBuildGrid(); });
}

Patterns ClassBingoFeiJiGameUICtrl::GetBingoShape(const Card& panel) {
  if (!IsStrip(panel)) return ClassBingo13WayBingGameUICtrl::GetBingoShape(panel);
  const Cells strip = specilPanel->GetBingoShape();
  // An unfilled strip must give an empty list, not a list holding one empty pattern, which would
  // count as an entry.
  return strip.empty() ? Patterns() : Patterns{strip};
}

void ClassBingoFeiJiGameUICtrl::OnChangeNumber(int number) {
  constexpr float kAutoDaubDelay = 0.5f;
  ClassBingo13WayBingGameUICtrl::OnChangeNumber(number);
  // Without automatic daubing the strip gets its hint at once; with it, the number is daubed half
  // a second later.
  if (!BingoDataMannager::reziBingoIsAutoSelectNumber()) return specilPanel->ShowNumberHitTip(number);
  After(kAutoDaubDelay, [this, number] { specilPanel->AutoSelectBallByNumber(number); });
}

void ClassBingoFeiJiGameUICtrl::ShowClassBingoEffect(const Card& panel, Action<> callback) {
  constexpr float kStripEffectTime = 0.5f;
  if (!IsStrip(panel)) return ClassBingo13WayBingGameUICtrl::ShowClassBingoEffect(panel, callback);
  specilPanel->ShowBingoEffect();
  After(kStripEffectTime, callback);
}

void ClassBingoFeiJiGameUICtrl::DoGameOver(bool showMissed) {
  // The base ends the round first, so the check below reads the bingo counts that this leaves.
  ClassBingo13WayBingGameUICtrl::DoGameOver(showMissed);
  CheckGetJackpot();
}

void ClassBingoFeiJiGameUICtrl::CheckGetJackpot() {
  if (BingoDataMannager::getBingoForNowBureau != 0 && specilPanel->bingoCount() != 0) specilPanel->DoGetJackPot();
}

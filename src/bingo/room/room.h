#pragma once

#include "bingo/card/card.h"
#include "bingo/card/patterns.h"
#include "core/catalogues/game_asset.h"

/// Base of every room's controller. It makes the cards, two to a page, starts the round in a fixed series of timed
/// steps, passes power-ups on to the cards, and hands over to the results. The rooms change it through its hooks.
class BingoGameUiCtrl : public Component {
 public:
  static inline Ref<BingoGameUiCtrl> instance;

  /// What one card adds to the round's paid total: four at most, but thirteen for a full card.
  static int PaidBingos(int total, int fromBingoItems);

  // Cards.

  const std::vector<Card>& cards() const { return m_Panels; }
  /// `None` gives them all.
  std::vector<Card> GetBingoPanelCtrlsByState(BingoPanelState panelState) const;
  /// True when no card is in that state.
  bool CheckAllPanelIsGameOver(BingoPanelState panelState = BingoPanelState::Playing) const;
  /// A negative index means every card.
  void SetPanelsState(BingoPanelState panelState, int index = -1);
  void AutoSelectNumber(int number, BingoPanelState state);
  Cells GetNodesByType(ItemType type, BingoPanelState state) const;
  Cells GetNodesByNumber(int number) const;
  virtual bool AllPanelHaveBingo();
  virtual void GameUseTool(ItemType usePropype);
  /// The rocket: one bingo for each card that it was aimed at (`AimRocket`), even one that has ended since. Unaimed,
  /// it aims first.
  virtual void UseHuoJian(int count);
  /// The playing cards of a page, the second first.
  std::vector<Card> RocketTargets(int page) const;
  /// Keeps the cards that a rocket bought now would serve as the ones it is paid for: the playing cards of the page
  /// shown, or else of the first page that has any. The page turns to them only when the rocket lands. False when no
  /// card is playing.
  bool AimRocket();

  // Pages (room_pages.cpp). They count from 1.

  int panelCurrntPage() const { return m_PanelCurrentPage; }
  int panelMaxPage() const { return m_PanelMaxPage; }
  /// The `PanalId` of the last card on the page shown.
  int GetPanelMax() const;
  bool IsCurentPage(int pageIndex) const;
  bool IsCurentPage(const Card& panle) const { return PageOf(panle) == m_PanelCurrentPage; }
  int PageOf(const Card& card) const;
  void OnClickChangeCardBtn();
  /// Turns to the page that holds the card, unless it is shown.
  void ShowPageOf(const Card& card);

  /// Runs `DoGameOver`, once however many causes for the end come together, and owes what the round has won.
  void EndRound(bool showMissed);

 protected:
  // Creation, first frame and every frame.
  virtual void GameInit();
  virtual void InitGameUi();
  virtual void ChildAwake() {}
  virtual void RigestMessageEvent();
  virtual void RemoveMessageEvent();
  virtual void CreatePanel(int panelCount);
  virtual void RegistPanlEvent(const Card& panelCtrl);
  virtual void ChildStart() {}
  virtual void ChildUpdate() {}
  /// For an override of `CreatePanel`: a copy of a card template, wired to the room and appended to the cards.
  Card AddCard(const Ref<Object>& source, const Ref<Object>& parent);

  // The start of the round: free centres, free items, the ready step, the first ball.
  virtual void DelayGameStart();
  virtual void GameStartBefroAutoOpration();
  virtual void OnStartOpration(const Card& panel, const Cell& node);
  virtual void OnStartOprationSelectIconArride(const Card& panel, const Cell& node);
  virtual void GameStartCreateFreeTools(Action<> callback);
  virtual void CreateMaps();
  virtual void ShowReading();
  virtual void OnReadingFish();
  virtual void GameStart();

  // What the cards report.
  virtual void OnPanelSelectNumber(const Card& /*panel*/, const Cell& /*node*/, SelectType) {}
  virtual Patterns GetBingoShape(const Card& panel) { return bingoChecker.GetBingoShape(panel); }
  virtual void OnBingoCountChange(const Card& /*panel*/, int /*cout*/) {}
  virtual void OnShowMissNode(const Card& /*panel*/, const Cell& /*node*/) {}
  virtual void OnPlayerGetBingo();
  virtual void OnPanelGameover(const Ref<Component>& panle);

  // Pages.
  virtual void DoCheckChangePage();
  virtual void OnPageChange(int step);
  virtual void DoPageChange(int nowPage);
  /// Forbids page turning for a time.
  void ReBuildPanelGirdPos(float time);

  // The end of the round: the totals and the record of each card, then `BeforeGameOverTip`, the game-over tip and the
  // results.
  virtual void DoGameOver(bool showOtherThing);
  /// What a room shows after the record and before the tip; by default nothing.
  virtual void BeforeGameOverTip(bool /*showOtherThing*/, Action<> then) { then(); }
  void UpDateAllBingoCount();
  virtual void RecoderBingoDeatil();
  virtual void CloseGameMainUI(const GameAsset& openUIType);

  std::vector<Card> m_Panels;
  Ref<Object> _panelContainer;
  Ref<Object> _panelTemp;
  Ref<BingoGirdNodeOprationCtrl> oprationCtrl;
  BingoChecker bingoChecker{5, 5};

 private:
  void Awake() final;
  void Start() final;
  void Update() final;
  void OnDestroy() final;
  void GameInit(int panelCount);
  /// The game-over tip, and then the results.
  void ShowTipAndSummary();

  int m_PanelCurrentPage = 1;
  int m_PanelMaxPage = 1;
  bool m_IsAllowChangePage = false;
  bool m_RoundEnded = false;
  /// The cards of the page shown when a rocket was being paid for, until it lands.
  std::vector<Card> m_RocketAim;
  Vec3 _panelCantanerStartPos{0};
  /// The height at which a press that may become a swipe began, in pixels.
  std::optional<float> _preeDowPos;
};

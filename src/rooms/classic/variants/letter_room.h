#pragma once

#include "rooms/classic/classic_room.h"
#include "rooms/classic/pieces/letter_pieces.h"

/// The card of the letter puzzle ("Plazz"): five letters, each hidden under two neighbouring cells. On a card that is
/// built to lose, some pieces lie under numbers that are never called.
class ClassPlazzPanleCtrl : public BingoPanelCtrl, public WordRow {
 public:
  /// Places the letters, and keys `count` of their pieces to get called numbers.
  void CretaeAlphabetShapes(int count);
  /// Notes that a piece was daubed. Returns the letter that this completes, or else -1.
  int UpdateFinishAlphabet(int specilType);
  bool CheckAllAlphabetIsFinish() const;
  void ShowNodeAlphabet(const Cell& node) const;
  void FlyAlhabet(int index, const Ref<Object>& source, Action<> callback = nullptr);

 private:
  struct Alphabet {
    bool IsComplete() const { return state[0] && state[1]; }

    /// Whether each piece is daubed.
    std::array<bool, 2> state{};
    /// The way from the first piece to the second, in clockwise quarter turns from up.
    int rotationIndex = 0;
  };

  void ChildAwake() override;
  void CreateUseNumbers() override;

  /// One try at placing all the letters; returns whether they found room.
  bool PlaceLetters();
  /// Tries to lay a letter from this cell in a random direction.
  bool SetNodeRotation(const Cell& node, int index);
  Ref<Object> CellOfPiece(int letter, int piece) const;

  std::array<Alphabet, LetterPieces::kLetterCount> allAlphbet;
};

/// The room of those cards. It has no patterns: a card wins when all five letters are complete.
class ClassPlazzGameUICtrl : public ClassBingoGameMainUICtrl {
  void OnStartOprationSelectIconArride(const Card& panel, const Cell& node) override;
  Patterns GetBingoShape(const Card&) override { return {}; }
  void DoClassSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) override;

  static void ShowNodeSelectAciton(const Ref<ClassPlazzPanleCtrl>& panle, const Cell& node);
};

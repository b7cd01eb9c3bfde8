#pragma once

#include "engine/scene/component.h"

/// The letter room and its demonstration cut each letter into two pieces on neighbouring cells. A cell's special
/// type, its mark, says which piece it holds.
namespace LetterPieces {

inline constexpr int kLetterCount = 5;
inline constexpr int kFirstMark = 2;

inline bool IsPiece(int mark) { return mark >= kFirstMark; }
inline int MarkOf(int letter, int piece) { return kFirstMark + 2 * letter + piece; }
inline int LetterOf(int mark) { return (mark - kFirstMark) / 2; }
inline int PieceOf(int mark) { return (mark - kFirstMark) % 2; }

/// Shows the piece on the cell's image "Alphabet". The angle is clockwise; at 0, piece 1 lies above piece 0.
void Show(const Ref<Object>& cell, int mark, int angle);
/// Lifts the pieces off their cells, joined in a copy of `source` under the card, and flies that to `entry`, which it
/// then shows. Without an entry the copy stays where it is. The cells show their "Done" look from then on.
void Fly(const Ref<Component>& card, const Ref<Object>& source, const Ref<Object>& firstCell,
         const Ref<Object>& secondCell, const Ref<Object>& entry, Action<> callback);

}  // namespace LetterPieces

/// The row in which the completed letters light up.
class WordRow {
 public:
  void ShowAllProgress(bool isShow) const;
  void ShowProgress(bool isShow, int index) const;
  /// Empty when the row has no such entry.
  Ref<Object> GetProgress(int index) const;

 protected:
  Ref<Object> _progressList;
};

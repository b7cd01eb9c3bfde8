#pragma once

#include "engine/scene/object.h"

/// The two bars on which a man and a woman walk toward a heart, in the couple room and in its demonstration.
class CoupleBars {
 public:
  /// The sides, and the special types of the cells that move them.
  static constexpr int kMan = 1, kWoman = 2;
  static constexpr int maxCount = 5;

  /// Shows the cell's child "Man" or "Woman", or for any other type neither.
  static void ShowFigure(const Ref<Object>& cell, int type);

  /// Returns whether a bar moved: a full one does not, nor does a type that is no side.
  bool AddProgress(int type, int value);
  /// Whether both bars are full.
  bool CheckIsGetBingo() const { return nowManCount >= maxCount && nowWomanCount >= maxCount; }
  void ShowHeart() const;

  int nowManCount = 0;
  int nowWomanCount = 0;

 protected:
  /// Finds the children "Man", "WoMan" and "Heart", and shows the bars empty.
  void InitBars(const Ref<Object>& holder);
  void ResetBars();
  Ref<Object> Bar(int type) const { return type == kMan ? _manProgress : _woManProgress; }

 private:
  static void UpdateProGress(const Ref<Object>& obj, int value);
  static void ShowPointProgress(const Ref<Object>& obj, int value);

  Ref<Object> _manProgress;
  Ref<Object> _woManProgress;
  Ref<Object> _heart;
};

#pragma once

#include <string>
#include <vector>

#include "data/item_type.h"
#include "data/tables/table_rows.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

/// So many of an item, on their way to the player.
struct Reward {
  /// A type that names no item becomes `None`, which has no icon and grants nothing.
  static Reward Of(const RewardItem& row);
  static std::vector<Reward> AllOf(const std::vector<RewardItem>& rows);

  bool operator==(const Reward&) const = default;

  /// Through `BingoDataMannager::ChangeCountByType`; experience is added to the player's.
  void Grant() const;
  /// Its icon, at native size, and its count after `prefix`; for a power-up, also the icon's sibling "PowerUp", if any.
  void ShowOn(const Ref<Image>& icon, const Ref<Text>& amount, const std::string& prefix = "") const;
  /// Flies up to five copies of `icon` to a counter of the top bar. `onLanded` keeps its time even if `parent` goes
  /// meanwhile. Returns false, and never calls back, when there is no counter or nothing to fly.
  bool Fly(const Ref<Object>& icon, const Ref<Object>& counter, const Ref<Object>& parent, Action<> onLanded) const;

  ItemType type = ItemType::None;
  int count = 0;
};

/// Shows reward i on child i of `list`, whose children 0 and 1 are an icon and a text, and hides the spare children.
void ShowRewards(const Ref<Object>& list, const std::vector<Reward>& rewards, const std::string& prefix = "");
/// Where the top bar counts a type; none without a top bar or such a counter.
Ref<Object> CounterOf(ItemType type);

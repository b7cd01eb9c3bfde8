/*
 * Drives a recycling list with real drags and checks which entries its few rows show. The
 * component that owns the numbers is also the list's data controller, so the list calls back into
 * it to name each row. Tests change the numbers first, tell the list, let the motion settle and
 * then read the row names in view.
 */
#include <numeric>

#include "support/engine_test.h"
#include "ui/list/recycling_scroll.h"

using testing::ElementsAre;

namespace {

/// A list of numbers in a view five rows high. Each row is named after the entry it shows.
struct NumberList : Component, IFixCountScrollDataCtrl {
  static Ref<NumberList> Of(int count) {
    const Ref<NumberList> owner = BuildFromXml(R"(
      <Object name="List" size="300 500"><RectMask/><FixCountScrollRect childPrefab="Row"/>
        <Object name="Row" size="300 100" active="false"/>
      </Object>)")
                                      ->Add<NumberList>();
    // The entries are filled before the controller is registered, because its callbacks read them.
    owner->entries.resize(count);
    std::iota(owner->entries.begin(), owner->entries.end(), 0);
    owner->list = owner->Get<FixCountScrollRect>();
    owner->list->RegistDataCtrl(owner.Get());
    owner->list->InitFixCountScorll();
    StepFrames();
    return owner;
  }

  bool CanCreateChild(int index) override { return CanUpdateChildItemDataIndex(index); }
  void CreateChildItem(int index, const Ref<Object>& row) override { UpdateChildItemDataIndex(index, row); }
  bool CanUpdateChildItemDataIndex(int index) override { return index >= 0 && index < std::ssize(entries); }
  void UpdateChildItemDataIndex(int index, const Ref<Object>& row) override {
    // A row bound to an index outside the entries becomes "none", which would show up in the names
    // a test compares.
    row->name = CanUpdateChildItemDataIndex(index) ? std::to_string(entries[index]) : "none";
  }

  void Remove(int index) {
    entries.erase(entries.begin() + index);
    // The entry is already erased here, so the callback judges by the new count: with 7 of 8
    // entries left, index 7 has no data.
    list->RemoveByIndex(index, [this](int last, const Ref<Object>&) { return !CanUpdateChildItemDataIndex(last); });
  }

  std::vector<std::string> RowsInView() const {
    std::vector<std::string> names;
    for (const FixedCountChildItem& row : list->childItems()) {
      // A row 100 high is just outside the 500 high view when its centre is 300 from the middle
      // (250 + 50).
      if (std::abs(row.position().y) < 299) names.push_back(row.item->name);
    }
    return names;
  }

  std::vector<int> entries;
  Ref<FixCountScrollRect> list;
};

void Fling(float distance) {
  DragAcross({0, 0}, {0, distance});
  StepSeconds(4);
}

TEST(RecyclingList, TenThousandEntriesScrollToTheirEndWithSixRows) {
  const Ref<NumberList> owner = NumberList::Of(10'000);
  // Twenty drags of 50,000 units make 1,000,000, the height of 10,000 rows of 100.
  for (int i = 0; i < 20; ++i) Fling(50'000);
  EXPECT_THAT(owner->RowsInView(), ElementsAre("9995", "9996", "9997", "9998", "9999"));
  EXPECT_EQ(owner->object()->ChildCount(), 7);  // With the hidden template row.
}

TEST(RecyclingList, AShortListSpringsBackFromBothSides) {
  const Ref<NumberList> owner = NumberList::Of(3);
  for (const float distance : {200.0f, -200.0f}) {
    Fling(distance);
    // The first row rests with its centre at 250 - 50 = 200, whichever way the list was pulled.
    EXPECT_NEAR(owner->list->firstItem().position().y, 200, 0.3);
  }
}

TEST(RecyclingList, RemovingAnEntryAtTheEndStillLetsItScrollBack) {
  const Ref<NumberList> owner = NumberList::Of(8);
  Fling(900);
  // The view showed 3 to 7. With one entry fewer it must move up by a row to stay filled, so "2"
  // comes in.
  owner->Remove(6);
  StepSeconds(2);
  EXPECT_THAT(owner->RowsInView(), ElementsAre("2", "3", "4", "5", "7"));
  Fling(-900);
  // Index 1 is removed three times, which takes out entries 1, 2 and 3 as the rest move up.
  for (int i = 0; i < 3; ++i) owner->Remove(1);
  EXPECT_THAT(owner->RowsInView(), ElementsAre("0", "4", "5", "7"));
}

}  // namespace

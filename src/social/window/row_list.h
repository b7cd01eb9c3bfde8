#pragma once

#include "ui/list/recycling_scroll.h"

/// Base of the friends window's tabs: a recycling list "List" whose spare rows show as empty slots, and a note "Empty"
/// for when all of them do.
class RowListTab : public Component, public IFixCountScrollDataCtrl {
 public:
  /// The tab has just been shown.
  virtual void Init() {}

  bool CanCreateChild(int) override { return true; }
  void CreateChildItem(int index, const Ref<Object>& row) override { UpdateChildItemDataIndex(index, row); }
  bool CanUpdateChildItemDataIndex(int index) override { return index >= 0 && index < EntryCount(); }
  void UpdateChildItemDataIndex(int index, const Ref<Object>& row) override;

 protected:
  virtual void ChildAwake() {}
  virtual int EntryCount() const = 0;
  /// Fills a row's "Content".
  virtual void FillRow(int index, const Ref<Object>& content) = 0;

  void Rebuild();
  /// For an entry that has just left the data.
  void RemoveRow(int index);
  /// Gives a button of a reused row its only listener.
  static void SetListener(const Ref<Object>& content, std::string_view button, Action<> action);

 private:
  void Awake() final;
  void ShowEmptyNote() const { Child("Empty")->SetActive(EntryCount() == 0); }

  Ref<FixCountScrollRect> m_List;
};

#pragma once

#include "core/catalogues/screen_keys.h"
#include "data/item_type.h"
#include "data/tables/table_rows.h"
#include "ui/dialog.h"

/// Asks what to give to a friend, or to ask of one, and how many.
class SelectGiftUICtrl : public Dialog {
 public:
  enum class Mode { Send = 1, Request = 2 };

  /// The callback runs once the screen has gone, and not at all when it was closed without a choice.
  static void Show(Mode mode, Action<const RewardItem&> callback);

  SelectGiftUICtrl() : Dialog(UITypeDefine::SelectGiftUI) {}

 private:
  void Start() override;
  void AddRow(ItemType type, const Ref<Object>& look);
  void OnSelect(ItemType type, const std::string& countText);

  Mode nowShowType = Mode::Send;
  Action<const RewardItem&> callback;
};

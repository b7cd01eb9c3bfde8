#include "social/window/row_list.h"

#include "engine/widgets/button.h"
#include "engine/widgets/graphic.h"
#include "ui/ui_sound.h"

namespace {
constexpr float kDoubleTapTime = 0.4f;
}

void RowListTab::Awake() {
  m_List = Get<FixCountScrollRect>("List");
  m_List->RegistDataCtrl(this);
  m_List->InitFixCountScorll();
  ChildAwake();
}

void RowListTab::UpdateChildItemDataIndex(int index, const Ref<Object>& row) {
  const bool exists = CanUpdateChildItemDataIndex(index);
  row->Child("None")->SetActive(!exists);
  row->Child("Content")->SetActive(exists);
  if (!exists) return;
  FillRow(index, row->Child("Content"));
  row->GetInParent<UISoundCtrl>()->Init();  // The clicks went with the old listeners.
}

void RowListTab::Rebuild() {
  m_List->ReInit();
  ShowEmptyNote();
}

void RowListTab::RemoveRow(int index) {
  m_List->RemoveByIndex(index, [](int, Ref<Object>) { return false; });
  ShowEmptyNote();
  // The next entry has moved under the finger, and a double tap must not answer or delete that one too.
  const Ref<CanvasGroup> rows = m_List->Get<CanvasGroup>();
  rows->blocksRaycasts = false;
  After(kDoubleTapTime, [rows] { rows->blocksRaycasts = true; });
}

void RowListTab::SetListener(const Ref<Object>& content, std::string_view button, Action<> action) {
  Event<>& onClick = content->Get<Button>(button)->onClick;
  onClick.Clear();
  onClick += std::move(action);
}

#pragma once

#include <string>

#include "core/catalogues/game_asset.h"
#include "engine/scene/component.h"

/// The templates of the message box.
namespace MessageBoxType {
inline const GameAsset SlotQuit{"messageBox", "Prefabs/Common/MessageBox/MessageBoxSlotQuit"};
inline const GameAsset BingoTip{"messageBox", "Prefabs/Common/MessageBox/MessageBoxBingoTip"};
}  // namespace MessageBoxType

/// A box with a title, a text, and either "Ok" or "Yes" and "No". It answers once.
class MessageBoxCtrl : public Component {
 public:
  /// Without `reSetContent` the box keeps its template's texts. The callback gets false for "No".
  static void OpenMessageBox(const GameAsset& boxType, const std::string& title, const std::string& content,
                             Action<bool> callback = {}, bool reSetContent = true);
  static void OpenQueryBox(const GameAsset& boxType, const std::string& title, const std::string& content,
                           Action<bool> callback = {}, bool reSetContent = true);

  void SetContent(const std::string& title, const std::string& content);
  void ShowUIByType();
  void OnClickYes() { Answer(true); }
  void OnClickNo() { Answer(false); }
  void OnClickOk() { Answer(true); }
  void CloseUI();

 private:
  enum class Type { Question = 1, Message = 2 };

  static void Open(Type type, const GameAsset& boxType, const std::string& title, const std::string& content,
                   Action<bool> callback, bool reSetContent);
  void Awake() override;
  void Answer(bool yes);

  Type _type = Type::Question;
  Action<bool> _callback;
  GameAsset _boxType;
  Ref<Object> _objContent;
  /// From an answer until the box is asked to show something else.
  bool m_Closing = false;
  int m_Showing = 0;
};

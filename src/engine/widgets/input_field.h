#pragma once

#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"

/// A text that the player types. A press gives it the keyboard; typing adds to and deletes from its end.
class InputField : public Selectable, public KeyHandler {
 public:
  InputField() { pressedScale = 1; }
  void Describe(Schema& schema) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnText(const std::string& utf8) override;
  void OnKey(Key key) override;

  const std::string& Value() const { return m_Value; }
  /// Drops the characters that the field does not take, and those beyond its limit.
  void SetValue(std::string_view value);
  bool HasKeyboard() const { return Input::KeyboardFocus() == this; }

  Event<const std::string&> onValueChanged;
  /// The player pressed Enter.
  Event<> onSubmit;

  Ref<Text> textComponent;
  /// Shown while the field is empty and does not have the keyboard.
  Ref<Object> placeholder;
  /// Blinks after the last character.
  Ref<Object> caret;
  int characterLimit = 200;
  bool digitsOnly = false;

 private:
  void OnEnable() override { Show(); }
  void OnDisable() override;
  void LateUpdate() override { Show(); }
  void Show() const;

  std::string m_Value;
  double m_LastEditTime = 0;
};

/*
 * Keeps a text that is edited only at its end, and shows it with a blinking caret. Typing, pasting
 * and Backspace all go through SetValue, which filters and shortens the text, and tells listeners
 * only when the result differs. Show carries the value and the keyboard focus over to the
 * placeholder, the label and the caret.
 */
#include "engine/widgets/input_field.h"

#include <cmath>

#include "engine/base/application.h"
#include "engine/base/clock.h"
#include "engine/text/utf8.h"

REGISTER_COMPONENT(InputField);

namespace {

/// The middle of the place for the next character, in the text's own space.
Vec2 EndOfText(const Text& label) {
  const TextLayout& layout = label.ShownLayout();
  const float lineHeight = layout.lineHeight * layout.fontSize;
  // The last line's width by the whole text's height. An empty text counts as one line high, so
  // the caret stands where its first character would.
  const Vec2 last{layout.lines.empty() ? 0 : layout.lines.back().width * layout.fontSize,
                  std::max(layout.Size().y, lineHeight)};
  const int place = static_cast<int>(label.align);
  // Needs the alignments numbered row by row from the top left: 5 is column 2 of row 1, so right
  // and middle.
  const int column = place % 3, row = place / 3;
  const Vec2 alignment{column / 2.0f, 1 - row / 2.0f};
  const Rect rect = label.object()->LocalRect();
  return rect.min + (rect.Size() - last) * alignment + Vec2{last.x + 2, lineHeight / 2};
}

}  // namespace

void InputField::Describe(Schema& schema) {
  Selectable::Describe(schema);
  schema.Field("textComponent", textComponent).Field("placeholder", placeholder).Field("caret", caret);
  schema.Field("value", m_Value).Field("characterLimit", characterLimit).Field("digitsOnly", digitsOnly);
}

void InputField::OnPointerDown(const PointerEvent&) {
  m_LastEditTime = Clock::RealTime();
  if (IsInteractable()) Input::SetKeyboardFocus(this);
}

void InputField::OnText(const std::string& utf8) { SetValue(m_Value + utf8); }

void InputField::OnKey(Key key) {
  switch (key) {
    case Key::Backspace: {
      const std::u32string characters = DecodeUtf8(m_Value);
      // On an empty value the count wraps round to the largest one, and substr then gives the
      // empty text again.
      return SetValue(EncodeUtf8(characters.substr(0, characters.size() - 1)));
    }
    case Key::Paste: return OnText(Application::Get().getClipboard());
    case Key::Back: return Input::SetKeyboardFocus(nullptr);
    // The focus goes first, so a listener that gives the field the keyboard again is not undone.
    case Key::Enter: Input::SetKeyboardFocus(nullptr); return onSubmit();
  }
}

void InputField::SetValue(std::string_view value) {
  std::u32string characters = DecodeUtf8(value);
  // Filtering comes before the limit, so dropped characters do not use it up: with digits only and
  // a limit of 4, "12-34" becomes "1234".
  std::erase_if(characters, [this](char32_t c) { return digitsOnly ? c < '0' || c > '9' : c < ' ' || c == '\x7f'; });
  std::string accepted = EncodeUtf8(characters.substr(0, characterLimit));
  if (accepted == m_Value) return;
  m_Value = std::move(accepted);
  m_LastEditTime = Clock::RealTime();
  Show();
  onValueChanged(m_Value);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // An inactive field does not count as having the keyboard, and must not get it back when it is shown again.
  if (!Input::KeyboardFocus()) Input::SetKeyboardFocus(nullptr);
}

void InputField::Show() const {
  if (placeholder) placeholder->SetActive(m_Value.empty() && !HasKeyboard());
  if (!textComponent) return;
  textComponent->text = m_Value;
  if (!caret) return;
  // Lit for the first 0.6 of each second since the last edit, so it stays on during steady typing.
  // It blinks only if Show is called again and again.
  caret->SetActive(HasKeyboard() && std::fmod(Clock::RealTime() - m_LastEditTime, 1.0) < 0.6);
  if (caret->ActiveSelf()) caret->SetPosition({textComponent->object()->LocalToWorld() * EndOfText(*textComponent), 0});
}

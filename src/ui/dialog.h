#pragma once

#include "core/catalogues/game_asset.h"
#include "engine/scene/component.h"

/// Base of the screens whose child "Content" pops in by its clip, and leaves by playing that clip backward.
///
///     class HintCtrl : public Dialog {
///      public:
///       HintCtrl() : Dialog(UITypeDefine::GapHintUI) {}
///
///      private:
///       void Start() override {
///         PopIn();
///         DismissOn("Content/Close");
///       }
///     };
class Dialog : public Component {
 public:
  static constexpr float kCloseTime = 0.5f;

  /// Starts closing; from then on the screen's controls take no tap, and further calls do nothing. `then` runs once
  /// the screen has gone, even if something else destroyed it first, so it must not capture the dialog.
  void Dismiss(Action<> then = nullptr);
  bool IsClosing() const { return m_Closing; }

 protected:
  /// Without a key the dialog is not one that the screen manager keeps, and closes by destroying its own object.
  explicit Dialog(GameAsset key = {}, float closeTime = kCloseTime) : m_Key(std::move(key)), m_CloseTime(closeTime) {}

  Ref<Object> Content() const { return Child("Content"); }
  void PopIn() const;
  /// The same, with the content of a scroll view kept hidden until the dialog has settled, and then shown from its top.
  void PopInBefore(const Ref<Object>& list);
  /// Wires the button at a path.
  void OnClick(std::string_view path, Action<> action) const;
  void DismissOn(std::string_view path);

  /// Runs once, as the closing starts.
  virtual void OnClosing() {}
  /// The way out, which has `seconds` to play.
  virtual void PopOut(float seconds) const;

 private:
  void Remove();

  GameAsset m_Key;
  float m_CloseTime;
  bool m_Closing = false;
};

#pragma once

#include "engine/widgets/input_field.h"
#include "ui/dialog.h"

/// Asks for a new name.
class PlayerInputNameUICtrl : public Dialog {
 public:
  /// The callback stores the name; what it stored is then reported to the server.
  static void InputName(Action<const std::string&> callback);

  PlayerInputNameUICtrl();
  void Describe(Schema& schema) override { schema.Field("nameMaxLenth", nameMaxLenth); }

 private:
  void Start() override;
  void PopOut(float seconds) const override;
  void OnEndEdit(const std::string& name);
  void OnClickSure();
  static void SendChangeName();

  int nameMaxLenth = 10;
  Ref<InputField> _inputContent;
  Action<const std::string&> _onChangeName;
};

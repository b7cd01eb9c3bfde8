#pragma once

#include "engine/widgets/input_field.h"
#include "ui/zooming_prompt.h"

/// Asks for a new name.
class PlayerInputNameUICtrl : public ZoomingPrompt {
 public:
  /// The callback stores the name; what it stored is then reported to the server.
  static void InputName(Action<const std::string&> callback);

  PlayerInputNameUICtrl();
  void Describe(Schema& schema) override { schema.Field("nameMaxLenth", nameMaxLenth); }

 private:
  void Start() override;
  void OnEndEdit(const std::string& name);
  void OnClickSure();
  static void SendChangeName();

  int nameMaxLenth = 10;
  Ref<InputField> _inputContent;
  Action<const std::string&> _onChangeName;
};

#include "engine/widgets/image.h"

/// For a room backdrop that keeps the picture of its own template. Its effects need no sorting: like everything else,
/// they are drawn in the order of the tree.
class GameMainBackgroundUICtrl : public Component {
  void Start() override { InitUI(); }
  void InitUI() { Get<Image>("BackGround")->overrideSprite = nullptr; }
};

REGISTER_COMPONENT(GameMainBackgroundUICtrl);

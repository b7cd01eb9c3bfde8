#pragma once

#include "core/date_time.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

/// The lobby's chest that fills with diamonds every two hours: a countdown, and then a button.
class SpecailBouns : public Component {
 public:
  static constexpr char PlayerLastGetSpecitBounsTimeKey[] = "PlayerLastGetSpecitBounsTime";
  static constexpr TimeSpan TotalCanGetSpecilBounsTime = std::chrono::hours(2);

  /// When it was last collected. A player's first wait starts with the first call.
  static DateTime PlayerLastGetSpecitBounsTime();
  static void SetPlayerLastGetSpecitBounsTime(DateTime time);

  static int64_t DiamondsAt(int playerLevel);

  void Describe(Schema& schema) override;
  /// Shows the time left or the button.
  void InitSpecilBounds();
  void SetNotifiCation();
  void OnClickCollectSpecilBoundsButtonCollectCoin();
  /// Goes back to the countdown.
  void CollectedRest();
  void OpenAndCloseBox(bool isOpen);

 private:
  void Awake() override;
  void Update() override;
  void FlyDiamonds(Action<> onLanded);

  Ref<Button> m_SpecilBoundCollectButton;
  Ref<Text> m_SpicilBounsTime;
  Ref<Object> _penBox;
  Ref<Object> _closeBox;
  /// Seconds since the last refresh.
  float m_IntervarUpdate = 0;
  bool m_IsUpdateTime = true;
};

#pragma once

#include <vector>

#include "data/item_type.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

enum class TopBarType { Dating, Bingo };

/// The bar with the player's picture, level and belongings. Each screen that shows one carries its own, made from
/// "Prefabs/Common/TopBar"; the one created last is the current one.
class TopBarCtrl : public Component {
 public:
  /// Empty while no screen has a bar.
  static Ref<TopBarCtrl> instance();
  /// Refreshes the current bar, if there is one.
  static void RefreshCurrent();
  /// Refreshes all bars.
  static void InitData();

  void Describe(Schema& schema) override;

  TopBarType topBarType() const { return m_TopBartype; }
  /// The lobby's bar has the settings button, the others the home button.
  void SetTopBarType(TopBarType type);
  /// Sets whether those two buttons react.
  void DisableButtons(bool interactable);

  // Where rewards fly to.
  Ref<Object> coinIcon() const { return Child("Coin/Icon"); }
  Ref<Object> diamonIcon() const { return Child("Diamond/Icon"); }
  /// Empty for what the bar does not count.
  Ref<Object> GetIconByType(ItemType type) const;

  /// Shows every value as it is now.
  void InitTopBarData();
  /// These two grant the experience.
  void LerpAddXp(int addNumber, float time, Action<> callback = nullptr);
  void AddXp(int addNumber);

  /// Counts a text from one amount to another, and then shows the change on `addText`, if given. Amounts from
  /// `startUseUnite` on are abbreviated.
  void LerpAddText(const Ref<Text>& target, int64_t start, int64_t end, int startUseUnite,
                   const Ref<Object>& addText = nullptr, int changeCount = 0);
  void ShowFlayAddText(const Ref<Object>& addText, const std::string& tip);

  Event<> onClickBackHome;

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnCoinChange(int change);
  void OnDiamonChange(int change);
  void OnKeyChange(int change);
  void ShowPowerCount();
  void ShowName();
  void ShowHeadPic();

  static inline std::vector<Ref<TopBarCtrl>> _sTopbarInstances;

  TopBarType m_TopBartype = TopBarType::Dating;
  Ref<Text> _coinText;
  Ref<Text> _diamonText;
  Ref<Text> _keyText;
  Ref<Text> _playerLeveText;
  Ref<Slider> _levelSlider;
};

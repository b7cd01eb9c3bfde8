#pragma once

#include <span>

#include "data/item_type.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"

/// The states of the power-up meter. `PowerUp` is "full, ready to fire".
enum class PowerType { NoPower, Charging, PowerUp, WaitInit, Cooling, None };

/// The room's power-up meter. It offers one of the player's power-ups, charges with every ball, fires on a tap (or
/// by itself with auto-daub on), and cools down before it offers the next.
class BingoPlayerPropManger : public Component {
 public:
  static inline Ref<BingoPlayerPropManger> instance;
  static constexpr int propPowerUpCount = 4;

  void Describe(Schema& schema) override;

  /// Takes the kinds that the room allows and makes the first offer.
  void Init(std::span<const ItemType> canUseType);
  void RegistCanUseType(std::span<const ItemType> types);
  void RemoveCanUseType(std::span<const ItemType> types);
  /// Offers the next power-up.
  void InitCanuseTools();
  void UpDateToolsCharge();
  /// Flies a power-up's icon from the meter to a point of the world.
  void ShowUseToolAnimation(Vec3 position, ItemType type, Action<> callback);
  Ref<Object> powerIcon() const { return m_PowerIcon->object(); }

  Event<ItemType> onUseProp;
  ItemType nowUseType = ItemType::None;
  int nowPropPower = 0;
  PowerType powerType = PowerType::None;

 private:
  void Awake() override;
  void Start() override;

  static int GetAddPowerStep();
  /// A kind that the player owns, if possible one not yet offered in this room.
  ItemType GetRandCanUseType() const;
  void OnChangeNumber(int) { UpDateToolsCharge(); }
  void OnAutoSelectSateChange(bool on);
  void OnClickPropIcon();
  void OnClickAddButton();
  static void OnUseProp(ItemType type);

  void ShowPowerTip(PowerType type) const;
  void ShowPower(int count) const;
  void ChangePowersIcon(ItemType type) const;
  void ShowNoPower() const;
  void ShowPowerUp() const;
  void ShowPowerWaitInit() const;
  void ShowCooling(Action<> callback);
  void ShowTipHand(bool isShow) const;

  std::vector<ItemType> _canUseType;
  std::vector<ItemType> _nowBreauUseTools;
  Ref<Image> m_PowerIcon;
  Ref<Button> m_UserPowerButton;
  /// The charge bar, and its sprites while charging and when full.
  Ref<Image> Sli_progress;
  std::vector<SpriteRef> Spr_sliders;
};

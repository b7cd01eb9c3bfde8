/*
 * Gives a daubed cell its sound, its reward and its animation, which BingoGirdNode::DoNodeSelect
 * asks for separately. The reward goes into the round's tallies, and the animation only shows it.
 * Both take an item's amount from AmountOf, so the figure on screen matches the one that is added.
 * In the animation the item's own effect comes first and the daub's XP text follows through a
 * callback.
 */
#include "bingo/card/daub_effects.h"

#include <fmt/core.h>
#include "bingo/card/card.h"
#include "bingo/common_functions.h"
#include "bingo/data/round_data.h"
#include "bingo/room/reading_overlay.h"
#include "bingo/room/round_engine.h"
#include "bingo/room/tool_overlay.h"
#include "core/catalogues/constants.h"
#include "core/common_tools.h"
#include "core/counts.h"
#include "core/message_bus.h"
#include "data/player_global_data.h"
#include "resources/resource_manager.h"
#include "resources/sound_manager.h"
#include "ui/copies.h"

namespace {

constexpr std::array needShowUseTipTypes{ItemType::AddNumber2, ItemType::BackBet,    ItemType::DoubleAllWin,
                                         ItemType::DoubleXp,   ItemType::DoubleCoin, ItemType::RapidyPower};
// These show an effect of their own in place of the flying icon and amount. The amount is tested
// first, so a type whose amount is 0 does not get that far.
constexpr std::array haveEffectTypes{ItemType::CoinTool, ItemType::DiamondTool, ItemType::XpTool, ItemType::Box};

// Null means that the daub is silent, which the caller has to test. A cell without an item has the
// plain daub sound.
const char* SoundOf(ItemType type) {
  switch (type) {
    case ItemType::None: return BingoContString::sf_daub;
    case ItemType::CoinTool: return BingoContString::sf_daub_coin;
    case ItemType::XpTool: return BingoContString::sf_daub_xp;
    case ItemType::Box: return BingoContString::sf_daub_chest;
    case ItemType::AddNumber2: return BingoContString::sf_add_balls;
    default: return nullptr;
  }
}

/// How much an item gives; 0 for the power-ups that give no amount.
int AmountOf(ItemType type) {
  const BingoYazhuData& rules = BingoDataMannager::LevelRules();
  switch (type) {
    case ItemType::XpTool: return rules.toolXp;
    case ItemType::DiamondTool: return rules.toolDiamon;
    case ItemType::CoinTool: return rules.toolCoin;
    case ItemType::Map:
    case ItemType::Box: return 1;
    // The reward switch has no case for BackBet, so this amount serves the animation; the reward
    // step itself just records the type in the round's list.
    case ItemType::BackBet: return BingoDataMannager::perCardBet();
    default: return 0;
  }
}

}  // namespace

void BingoGirdNodeOprationCtrl::PlayNodeSelelctSound(const Cell& node) {
  if (const char* sound = SoundOf(node->itemType)) SoundManager::instance().PlayEffectSound(sound);
}

void BingoGirdNodeOprationCtrl::DoNodeSelectReward(const Cell& node) {
  // Marks the cell as paid and reads the old mark in one step, so a second daub adds no XP, item
  // or list entry.
  if (std::exchange(node->isRewarded, true)) return;
  // Every paid daub earns this on top of its item: with clickNumberForXp at 2 and toolXp at 10, an
  // XP item brings 12.
  Counts::Add(PlayerGlobalData::getXpForNowBureau, BingoDataMannager::LevelRules().clickNumberForXp);
  const int amount = AmountOf(node->itemType);
  switch (node->itemType) {
    case ItemType::CoinTool: Counts::Add(PlayerGlobalData::getCoinForNowBureau, amount); break;
    case ItemType::XpTool: Counts::Add(PlayerGlobalData::getXpForNowBureau, amount); break;
    case ItemType::DiamondTool: Counts::Add(PlayerGlobalData::getDiamonForNowBureau, amount); break;
    case ItemType::Box: Counts::Add(BingoDataMannager::getBoxForNowBureau, amount); break;
    case ItemType::Map: Counts::Add(BingoDataMannager::getMapForNowBureau, amount); break;
    // This raises the card's tally alone. The room learns of the bingo when the card counts again.
    case ItemType::Bingo: node->panle->AddBingoCount(1, BingoPanelCtrl::BingoSource::Tool); break;
    case ItemType::AddNumber2: ReziBingoGameUICtrl::instance->AddNumberBall(2); break;
    default: break;
  }
  // Plain cells are recorded too, as ItemType::None, so code that reads the list must allow for
  // that.
  BingoDataMannager::nowBureauUseToolsList.push_back(node->itemType);
}

void BingoGirdNodeOprationCtrl::ShowNodeSelectAnimation(const Cell& node) {
  const Ref<BingoToolUiCtrl> overlay = BingoToolUiCtrl::instance;
  // Handed on as the callback of whichever item effect is chosen below, and run directly for a
  // cell without an item.
  const Action<> flyXp = BindTo(node, [overlay, node] {
    overlay->ShowAddTextFly(node->pos(), fmt::format("+{}XP", BingoDataMannager::LevelRules().clickNumberForXp));
  });
  const ItemType type = node->itemType;
  if (type == ItemType::None) return flyXp();

  node->HideTypeIcon();
  // The card's bingo comes from this cell, which shows it as a winning line's cells do.
  if (type == ItemType::Bingo) {
    BingoCommonFunction::ShowBingoIcon(node);
    MessageManger::SendMessage(ProjectMessage::CardShowsBingo);
    // No callback here: a Bingo item has amount 0, so the icon flight below already carries flyXp,
    // and the XP text would otherwise show twice.
    ShowEffect(node, nullptr);
  }
  ShowUseTip(type);
  // A returned bet is shown as diamonds, the currency it was paid in.
  const SpriteRef icon = BingoGirdNode::LoadSpriteByType(type == ItemType::BackBet ? ItemType::DiamondTool : type);
  // AddNumber2 has amount 0 and flies its icon alone. A box has amount 1 and an effect of its own,
  // while a map piece, also 1, flies its icon with "+1".
  if (const int amount = AmountOf(type); amount == 0) {
    overlay->ShowAddIconFly(node->pos(), icon, flyXp);
  } else if (CheckHaveEffect(node)) {
    ShowEffect(node, flyXp);
  } else {
    overlay->ShowAddIconAndTextFly(node->pos(), icon, fmt::format("+{}", amount), flyXp);
  }
}

void BingoGirdNodeOprationCtrl::ShowUseTip(ItemType type) {
  if (!CommonTools::Contains(needShowUseTipTypes, type)) return;
  After(1, [type] {
    // The overlay is looked up after the delay, since it may be gone by then.
    if (ReziBingoReadingUICtrl::instance) ReziBingoReadingUICtrl::instance->ShowUseToolsTip(type);
  });
}

bool BingoGirdNodeOprationCtrl::CheckHaveEffect(const Cell& node) {
  return CommonTools::Contains(haveEffectTypes, node->itemType);
}

void BingoGirdNodeOprationCtrl::ShowEffect(const Cell& node, Action<> callback) {
  constexpr float kEffectTime = 2.5f;
  const Ref<Object> effect = ResourceManager::instance().LoadAsset<Object>(BingoContString::iconSelectEffect,
                                                                           ItemAssetName(node->itemType), this);
  // Without an effect to show, the callback runs at once, so the XP text that hangs on it is not
  // lost.
  if (!effect) return callback();
  // Under the card rather than the cell, so that it is drawn over the neighbouring cells.
  effect->SetParent(node->panle->object());
  effect->SetPosition(node->pos());
  DestroyAfter(effect, kEffectTime, Bind(std::move(callback)));
}

/*
 * Builds a scrolling list of icons from the table of links. The list's first child serves as the
 * template: each entry copies it, gives the copy its sprite and ties a tap to the link at the same
 * index.
 */
#include "core/app_const.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/screen_keys.h"
#include "engine/widgets/button.h"
#include "lobby/prompts/store_page.h"
#include "resources/resource_manager.h"
#include "ui/copies.h"
#include "ui/dialog.h"

namespace {

/// The store links of the promoted games, in the order of their icons.
const Setting _iconMarketPaths[] = {
    {"promotedGame1", "https://www.example.com/games/1"}, {"promotedGame2", "https://www.example.com/games/2"},
    {"promotedGame3", "https://www.example.com/games/3"}, {"promotedGame4", "https://www.example.com/games/4"},
    {"promotedGame5", "https://www.example.com/games/5"}, {"promotedGame6", "https://www.example.com/games/6"},
    {"promotedGame7", "https://www.example.com/games/7"}, {"promotedGame8", "https://www.example.com/games/8"},
};

/// Lists the maker's other games; a tap on one opens its store page.
class MoreGameUICtrl : public Dialog {
 public:
  MoreGameUICtrl() : Dialog(UITypeDefine::MoreGamesRecommen) {}

 private:
  void Start() override {
    _iconList = Child("Content/IconList/Viewport/Content");
    for (int i = 0; i < std::ssize(_iconMarketPaths); ++i) AddIcon(i);
    // Only the copies are to be seen, so the template is hidden once the loop has finished copying
    // it.
    _iconList->ChildAt(0)->SetActive(false);
    DismissOn("Content/Close");
    PopInBefore(_iconList);
  }

  void AddIcon(int index) {
    const Ref<Object> icon = ShowCopy(_iconList->ChildAt(0));
    // Sprites are numbered from 1 and the table from 0: index 0 takes sprite "1" and the first
    // link. A new entry therefore needs a sprite with the next number.
    icon->Get<Image>()->overrideSprite = ResourceManager::instance().LoadMulitSprite(
        ProjectContString::moreGameIconBundleName, "targetAtlas", std::to_string(index + 1), this);
    icon->Get<Button>()->onClick += [index] { OpenStorePage(_iconMarketPaths[index].Value()); };
  }

  Ref<Object> _iconList;
};

REGISTER_COMPONENT(MoreGameUICtrl);

}  // namespace

#pragma once

#include "core/catalogues/screen_keys.h"
#include "core/json.h"
#include "ui/dialog.h"

/// The reduced profile of another player: name, picture and level, and the buttons to like, befriend or remove them.
class OtherPlayerNoPublicInfoUICtrl : public Dialog {
 public:
  static void ShowUI(const Json& userData, const Json& userDetail, Action<Ref<Object>> openCallBack = nullptr);

  explicit OtherPlayerNoPublicInfoUICtrl(const GameAsset& key = UITypeDefine::OtherDetailInfoNoPublicUI)
      : Dialog(key) {}

 protected:
  static void Open(const GameAsset& key, const Json& user, const Json& detail, Action<Ref<Object>> openCallBack);

  virtual void InitUI();
  /// Returns whether the like was given.
  virtual bool OnClickLike();
  /// A number of the detail table; -1 when it is missing.
  int DetailNumber(std::string_view key) const;

  Json userData;
  int level = 1;

 private:
  void Awake() override;
  void ShowLevel();
  void SetHeadPic();
  void ShowButtons();
  bool CanShowAddFriendsButton() const;
  bool CanShowLikeButton() const;
  void OnClickAddFirend();
  void OnClickCopyFbAcount();
  void OnClickRemoveFriend();

  Json detailData;
  std::string gameId;
  Ref<Object> _baseInfo;
};

/// The full profile, which adds the statistics.
class OtherPlayerDetailInfoUICtrl : public OtherPlayerNoPublicInfoUICtrl {
 public:
  static void ShowUI(const Json& userData, const Json& userDetail, Action<Ref<Object>> openCallBack = nullptr);

  OtherPlayerDetailInfoUICtrl() : OtherPlayerNoPublicInfoUICtrl(UITypeDefine::OtherDetailInfoUI) {}

 private:
  void InitUI() override;
  bool OnClickLike() override;
  void ShowStatistics();
};

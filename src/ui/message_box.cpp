/*
 * Opens a message or question box through the UI manager and passes the player's answer to a
 * callback. Open stores the request in the box, picks its buttons and scales it in; a click goes
 * through Answer, which starts closing before it calls back. Because the same box can be opened
 * again while it shrinks, m_Showing numbers each request and the delayed close acts only for the
 * request it was started for.
 */
#include "ui/message_box.h"

#include "core/scheduler.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "ui/animation/gradual_change.h"
#include "ui/animation/linear_tween.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(MessageBoxCtrl);

namespace {
constexpr float kScaleTime = 0.3f;
}

void MessageBoxCtrl::OpenMessageBox(const GameAsset& boxType, const std::string& title, const std::string& content,
                                    Action<bool> callback, bool reSetContent) {
  Open(Type::Message, boxType, title, content, std::move(callback), reSetContent);
}

void MessageBoxCtrl::OpenQueryBox(const GameAsset& boxType, const std::string& title, const std::string& content,
                                  Action<bool> callback, bool reSetContent) {
  Open(Type::Question, boxType, title, content, std::move(callback), reSetContent);
}

void MessageBoxCtrl::Open(Type type, const GameAsset& boxType, const std::string& title, const std::string& content,
                          Action<bool> callback, bool reSetContent) {
  // Captures by value, so the lambda does not depend on how long the caller's strings and asset
  // live.
  UIManager::instance().OpenUI<MessageBoxCtrl>(boxType, [=](Ref<MessageBoxCtrl> box) {
    box->_type = type;
    box->_boxType = boxType;
    box->_callback = callback;
    // Makes a box that was still shrinking answerable again; the new number below cancels its
    // pending close.
    box->m_Closing = false;
    ++box->m_Showing;
    if (reSetContent) box->SetContent(title, content);
    box->ShowUIByType();
    JianBianInterCtrl::JianBianByScale(box->_objContent, Vec3{0}, Vec3{1}, kScaleTime);
  });
}

// The handlers are attached here and not in Open, which can run repeatedly for one box and would
// add them each time.
void MessageBoxCtrl::Awake() {
  _objContent = Child("Content");
  _objContent->Get<Button>("Yes")->onClick += Bind(&MessageBoxCtrl::OnClickYes);
  _objContent->Get<Button>("No")->onClick += Bind(&MessageBoxCtrl::OnClickNo);
  _objContent->Get<Button>("Ok")->onClick += Bind(&MessageBoxCtrl::OnClickOk);
}

void MessageBoxCtrl::SetContent(const std::string& title, const std::string& content) {
  _objContent->Get<Text>("Tile")->text = title;
  _objContent->Get<Text>("Content")->text = content;
}

void MessageBoxCtrl::ShowUIByType() {
  _objContent->Child("Yes")->SetActive(_type == Type::Question);
  _objContent->Child("No")->SetActive(_type == Type::Question);
  _objContent->Child("Ok")->SetActive(_type == Type::Message);
}

void MessageBoxCtrl::Answer(bool yes) {
  // Ignores further clicks while the box shrinks, so one request gets one answer.
  if (m_Closing) return;
  // Must come before the callback: if that opens a new question in this box, a later CloseUI would
  // mark the new question as closing and shut it.
  CloseUI();
  _callback(yes);
}

void MessageBoxCtrl::CloseUI() {
  m_Closing = true;
  LinerTween::LinerScaleTo(_objContent, Vec3{0}, kScaleTime);
  // If showing is 4 and the callback opens another question, m_Showing becomes 5 and this close
  // does nothing.
  const auto close = [this, showing = m_Showing] {
    // The answer may have led straight to another question in the same box.
    if (showing == m_Showing) UIManager::instance().Close(_boxType, true, true);
  };
  // The wait equals the shrink time, so the box is not closed before it has finished shrinking.
  SchudleManger::instance().MustExecuteSchudle(Bind(close), kScaleTime);
}

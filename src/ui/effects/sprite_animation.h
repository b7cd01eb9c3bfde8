#pragma once

#include <map>

#include "engine/widgets/image.h"

/// Shows a series of sprites on its object's image.
class SpriteAnimaiton : public Component {
 public:
  enum class PlayType { Onece, Loop, LoopPingPong };

  void Describe(Schema& schema) override;

  /// From the current frame, after the delay if there is one.
  void Play();
  /// Once from the first frame to the last, and once from the last to the first.
  void OlderPlay(Action<> callback = nullptr) { PlayOnce(0, 1, std::move(callback)); }
  void ReversePlay(Action<> callback) { PlayOnce(LastIndex(), -1, std::move(callback)); }
  /// Stops; with `isRest` it shows the frame `resetIndex`.
  void Sotp(bool isRest = true, int resetIndex = 0);

  std::vector<SpriteRef> sprites;
  /// Seconds per frame.
  float speech = 0.1f;
  PlayType playType = PlayType::Onece;
  bool isNeedSetNativeSize = false;
  bool isAtuoPlay = false;
  /// Seconds before each run; none unless positive.
  float autoPalyDealy = -1;
  bool noPlayIsHidden = true;
  /// By frame number, counting from 1.
  std::map<int, Action<>> frameEvents;

 private:
  enum class State { Idle, Waiting, Running };

  void Start() override;
  void Update() override;
  int LastIndex() const { return static_cast<int>(sprites.size()) - 1; }
  bool IsFrame(int index) const { return index >= 0 && index <= LastIndex(); }
  void PlayOnce(int firstIndex, int direction, Action<> callback);
  void SetShown(bool shown) const;
  void StartFrames();
  void ShowCurrentFrame();
  void Advance();

  State m_State = State::Idle;
  int nowIndex = 0;
  int step = 1;
  float nowTimes = 0;
  Action<> finishCallback;
};

/// Gives the `SpriteAnimaiton` of its object the frame events of a template, each written "frame: operation".
class SpriteAnimtionEvents : public Component {
 public:
  struct FrameEvent {
    int frame;
    Action<> frameEvent;
  };

  void Describe(Schema& schema) override { schema.Field("frameEvents", m_Entries); }
  void CheckFields() const override { ReadEvents(); }

 private:
  void Start() override;
  std::vector<FrameEvent> ReadEvents() const;

  std::vector<std::string> m_Entries;
};

/// Plays its object's sprite as a sheet of frames, row by row from the top left, `speed` times a second.
class SpriteAnimatonCtrl : public Component {
 public:
  void Describe(Schema& schema) override;

  int widthCount = 1;
  int heightCount = 1;
  int allCount = 1;
  float speed = 1;

 private:
  void Update() override;

  std::vector<SpriteRef> m_Frames;
};

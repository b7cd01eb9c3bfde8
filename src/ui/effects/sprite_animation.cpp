/*
 * Plays sprites on an image, either from a list or cut from one sheet. A list run goes from Play,
 * through an optional wait, to StartFrames; Update then calls Advance whenever a frame's time is
 * up, and Advance either shows the next frame, starts another run or finishes. Frame events read
 * from template text are handed to the list player at Start and fire as their frame is shown. The
 * sheet player keeps no run state and picks its frame from the clock.
 */
#include "ui/effects/sprite_animation.h"

#include "engine/base/clock.h"

REGISTER_COMPONENT(SpriteAnimaiton);
REGISTER_COMPONENT(SpriteAnimtionEvents);
REGISTER_COMPONENT(SpriteAnimatonCtrl);

void SpriteAnimaiton::Describe(Schema& schema) {
  schema.Field("sprites", sprites).Field("speech", speech).Field("isNeedSetNativeSize", isNeedSetNativeSize);
  schema.Field("isAtuoPlay", isAtuoPlay).Field("autoPalyDealy", autoPalyDealy).Field("noPlayIsHidden", noPlayIsHidden);
  schema.Choice("playType", playType, {"Onece", "Loop", "LoopPingPong"});
}

void SpriteAnimaiton::Start() {
  // A run begun by a call to Play before Start is left alone; otherwise it would be hidden or
  // begun again.
  if (m_State != State::Idle) return;
  isAtuoPlay ? Play() : SetShown(false);
}

void SpriteAnimaiton::SetShown(bool shown) const {
  if (noPlayIsHidden) Get<Image>()->SetEnabled(shown);
}

void SpriteAnimaiton::Play() {
  if (autoPalyDealy <= 0) return StartFrames();
  SetShown(false);
  nowTimes = 0;
  m_State = State::Waiting;
}

void SpriteAnimaiton::PlayOnce(int firstIndex, int direction, Action<> callback) {
  finishCallback = std::move(callback);
  playType = PlayType::Onece;
  nowIndex = firstIndex;
  step = direction;
  Play();
}

void SpriteAnimaiton::Sotp(bool isRest, int resetIndex) {
  m_State = State::Idle;
  // The bounds check also covers an empty list. nowIndex stays as it was, so a later Play goes on
  // from where the run stopped, not from resetIndex.
  if (isRest && IsFrame(resetIndex)) Get<Image>()->sprite = sprites[resetIndex];
}

void SpriteAnimaiton::StartFrames() {
  // Set before ShowCurrentFrame, whose frame event may call Sotp; set afterwards, it would undo
  // that stop.
  m_State = sprites.empty() ? State::Idle : State::Running;
  if (sprites.empty()) return;
  if (!IsFrame(nowIndex)) nowIndex = step > 0 ? 0 : LastIndex();  // The last run went past an end.
  nowTimes = 0;
  SetShown(true);
  ShowCurrentFrame();
}

void SpriteAnimaiton::ShowCurrentFrame() {
  const Ref<Image> image = Get<Image>();
  image->sprite = sprites[nowIndex];
  if (isNeedSetNativeSize) image->SetNativeSize();
  if (const auto event = frameEvents.find(nowIndex + 1); event != frameEvents.end()) event->second();
}

void SpriteAnimaiton::Update() {
  if (m_State == State::Idle) return;
  nowTimes += Clock::DeltaTime();
  if (m_State == State::Waiting && nowTimes >= autoPalyDealy) return StartFrames();
  if (m_State == State::Running && nowTimes >= speech) Advance();
}

void SpriteAnimaiton::Advance() {
  nowTimes = 0;
  nowIndex += step;
  if (IsFrame(nowIndex)) return ShowCurrentFrame();
  // The index is already past the end here, so StartFrames begins at the end that the new
  // direction starts from. Three sprites show as 0, 1, 2, 2, 1, 0, 0, with the delay, if any,
  // before each run.
  if (playType == PlayType::LoopPingPong) step = -step;
  if (playType != PlayType::Onece) return Play();
  m_State = State::Idle;
  SetShown(false);
  // Called last, once the state is Idle and the image hidden, so a callback that starts a new run
  // is not undone.
  finishCallback();
}

std::vector<SpriteAnimtionEvents::FrameEvent> SpriteAnimtionEvents::ReadEvents() const {
  std::vector<FrameEvent> events;
  for (const std::string& entry : m_Entries) {
    const auto pieces = SplitList(entry, ':');
    const Action<> operation = pieces.size() == 2 ? FindOperation(*object(), pieces[1]) : nullptr;
    if (!operation) throw std::invalid_argument("\"" + entry + "\" does not name a frame and an operation");
    events.push_back({static_cast<int>(ParseInteger(pieces[0])), operation});
  }
  return events;
}

void SpriteAnimtionEvents::Start() {
  const Ref<SpriteAnimaiton> animation = TryGet<SpriteAnimaiton>();
  if (!animation || m_Entries.empty()) return;
  animation->frameEvents.clear();
  // When two entries name the same frame, emplace keeps the first.
  for (const FrameEvent& event : ReadEvents()) animation->frameEvents.emplace(event.frame, event.frameEvent);
}

void SpriteAnimatonCtrl::Describe(Schema& schema) {
  schema.Field("widthCount", widthCount).Field("heightCount", heightCount).Field("allCount", allCount);
  schema.Field("speed", speed);
}

void SpriteAnimatonCtrl::Update() {
  const Ref<Image> image = Get<Image>();
  if (!image->sprite || std::min({widthCount, heightCount, allCount}) < 1) return;
  const Vec2 grid{widthCount, heightCount};
  // Frames are cut once and kept, so a sprite assigned later does not replace those already made.
  for (int i = static_cast<int>(m_Frames.size()); i < allCount; ++i) {
    Sprite frame = *image->sprite;
    const Vec2 cell = frame.region.Size() / grid;
    // In a sheet 4 wide and 2 high, frame 5 is column 1, row 1; frame 9 wraps round to column 1,
    // row 0.
    const Vec2 corner = frame.region.min + cell * Vec2{i % widthCount, i / widthCount % heightCount};
    frame.region = {corner, corner + cell};
    frame.size /= grid;
    m_Frames.push_back(std::make_shared<Sprite>(frame));
  }
  image->overrideSprite = m_Frames[static_cast<size_t>(Clock::Time() * std::abs(speed) * allCount) % allCount];
}

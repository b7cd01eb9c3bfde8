/*
 * Asks for a picture by file drop, saves a square JPEG thumbnail of it, and answers over the
 * bridge. A file that cannot be decoded changes the hint and leaves the prompt open.
 */
#include "platform/photo_prompt.h"

#include "engine/assets/built_in.h"
#include "engine/base/application.h"
#include "engine/base/files.h"
#include "engine/draw/texture.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "platform/bridge.h"

REGISTER_COMPONENT(PhotoPrompt);

namespace {
constexpr int kPhotoSide = 256;
}

void PhotoPrompt::Show(const std::filesystem::path& destination) {
  // A prompt that is already up is reused and only its destination changes, so two requests in a
  // row get one answer.
  Ref<PhotoPrompt> prompt = Scene::Get().FindComponent<PhotoPrompt>();
  if (!prompt) prompt = BuiltIn::Load<Object>("Platform/PhotoPrompt")->Get<PhotoPrompt>();
  prompt->m_Destination = destination;
}

void PhotoPrompt::Awake() {
  Get<Button>("Content/Cancel")->onClick += Bind([this] { Finish(false); });
  Application::Get().onFileDropped += Bind(&PhotoPrompt::OnFileDropped);
}

void PhotoPrompt::OnFileDropped(const std::filesystem::path& file) {
  const TextureRef photo = Texture::TryDecodeFile(file);
  if (!photo) {
    Get<Text>("Content/Hint")->text = "That is not a PNG or JPEG picture. Try another.";
    return;
  }
  // Saved before Finish, so that the game finds the photo in place when it gets the answer 1.
  Files::Replace(m_Destination, photo->SquareThumbnail(kPhotoSide)->EncodeJpeg());
  Finish(true);
}

void PhotoPrompt::Finish(bool taken) {
  object()->Destroy();
  Bridge::Answer("takephoto", taken ? 1 : 0);
}

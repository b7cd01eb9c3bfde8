/*
 * Composes a template from a test's XML together with every XML file under content/, then
 * instantiates the flat result.
 */
#include "support/content.h"

#include "engine/assets/built_in.h"
#include "engine/base/files.h"
#include "engine/scene/template.h"
#include "templates/composer.h"
#include "templates/flat_edits.h"

Ref<Object> BuildTemplate(std::string_view xml) {
  namespace fs = std::filesystem;
  const fs::path content = fs::path(PROJECT_FOLDER) / "content";
  const auto parse = [](const fs::path& file) { return Element::Parse(Files::Read(file), file); };

  Composer composer;
  composer.SetStyles(parse(content / "styles.xml"));
  for (const fs::path& file : fs::recursive_directory_iterator(content)) {
    if (file.extension() == ".xml")
      composer.AddSource(file.lexically_relative(content).replace_extension(), parse(file));
  }
  composer.AddSource("Test", Element::Parse(xml, "Test.xml"));

  Element flat = composer.Compose("Test");
  // This changes `flat` in place, so it has to come before the instantiation.
  GiveNativeSizes(flat, BuiltIn::Load<Sprite>);
  return InstantiateTemplate(flat, BuiltIn::Load<Sprite>);
}

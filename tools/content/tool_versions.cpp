/*
 * Each constant takes its text from a macro fixed at compile time.
 */
#include "tool_versions.h"

const char* const ToolVersion::kArt = ART_VERSION;
const char* const ToolVersion::kSound = SOUND_VERSION;
const char* const ToolVersion::kPacks = PACKS_VERSION;

/*
 * Registers the fading and clipping components, but not Graphic, which is abstract.
 */
#include "engine/widgets/graphic.h"

REGISTER_COMPONENT(CanvasGroup);
REGISTER_COMPONENT(RectMask);

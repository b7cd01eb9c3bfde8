/*
 * Registers the clickable control, whose behaviour sits in its header.
 */
#include "engine/widgets/button.h"

REGISTER_COMPONENT(Button);

/*
 * Defines the one AreaState shared by the area entry and exit code.
 */
#include "play/area_state.h"

AreaState Area;

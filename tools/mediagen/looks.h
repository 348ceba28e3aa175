// The cast: one look per character, shared by the sprites and the story
// portraits so a character keeps its colours everywhere.
#pragma once

#include "tools/mediagen/figure.h"

Look HeroineLook();
Look PartnerLook(int partner);        // 0 spear, 1 dash, 2 barrage
Look BossLook(int boss);              // 0-5, the bosses of stages 1-6

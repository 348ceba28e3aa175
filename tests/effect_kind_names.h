// Effect kinds by name, so a test row about one kind says which it is.
#pragma once

#include "play/effects.h"

inline constexpr const char* EFFECT_KIND_NAMES[EFFECT_KIND_COUNT] = {
    "Flash",         "Slash",      "Reserved2",   "JumpDust",   "JumpPuff",  "EnemyBurst",
    "EnemySmoke",    "SpearTrail", "Ring",        "Rain",       "BossFlash", "BossSpark",
    "BossExplosion", "PlayerHurt", "PartnerDash", "GuardSpark", "Charge",    "Reserved17",
    "ShotFlash",     "BeamFlash",  "DeathLight",
};

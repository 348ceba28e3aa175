// The partners' attacks, launched by the charge: Dorvana's spear, Zinnet's
// dash and Tamrell's barrage, with the shots they leave flying.
#pragma once

#include "play/partner.h"

using PartnerAttackFunction = void (*)();
// Indexed by PartnerId; each does nothing unless the attack runs.
extern const PartnerAttackFunction PartnerAttacks[PARTNER_COUNT];

void PartnerThrowSpear();
void PartnerDashStrike();
void PartnerFireBarrage();
// Moves the shots, takes out those far off screen, and ends an attack whose
// shots are all gone.
void UpdatePartnerShots();
void DrawPartnerShots();

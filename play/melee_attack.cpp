/*
 * Holds the dash-slash and partner-dash records and clears both to zero.
 */
#include "play/melee_attack.h"

MeleeAttack DashSlash;
MeleeAttack PartnerDash;

void ResetMeleeAttacks() {
    DashSlash = MeleeAttack{};
    PartnerDash = MeleeAttack{};
}

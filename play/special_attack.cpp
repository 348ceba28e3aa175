/*
 * Holds the bomb and partner attack records; FindFreeShot scans shots by index for the first
 * inactive one.
 */
#include "play/special_attack.h"

SpecialAttack Bomb;
SpecialAttack PartnerAttack;

void ResetSpecialAttacks() {
    Bomb = SpecialAttack{};
    PartnerAttack = SpecialAttack{};
}

int FindFreeShot(const SpecialAttack& attack) {
    for (int i = 0; i < SPECIAL_SHOT_COUNT; ++i) {
        if (attack.shots[i].active == 0) return i;
    }
    return -1;
}

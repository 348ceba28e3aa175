#include "play/special_attack.h"

SpecialAttack Bomb;
SpecialAttack PartnerAttack;

void ResetSpecialAttacks() {
    Bomb = SpecialAttack{};
    PartnerAttack = SpecialAttack{};
}

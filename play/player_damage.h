// What harms the heroine and what she collects, once an update, and the
// death sequence that ends in a retry or the game-over picture.
#pragma once

// Contacts, pick-ups and the fall out of the stage while she is normal and
// not dash-slashing; the end of her recovery.
void CheckPlayerCollisions();
// One hit: the hurt state, the loss of hit points and power, flash and sound.
void HurtPlayer(int damage, int kind);
// Acts only while she is dying.
void RunPlayerDeath();

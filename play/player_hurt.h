// What the heroine does while she is hurt, chosen by the kind of the hit.
#pragma once

using PlayerHurtReaction = void (*)();

// By HurtKind. Entry HURT_NONE does nothing: a hurt state with no hit behind
// it must not fling her about.
extern const PlayerHurtReaction PlayerHurtReactions[];

// Thrown back from a contact or a bullet, then a spell of recovery.
void KnockPlayerBack();
// Thrown back from a beam: shorter, and no recovery.
void KnockPlayerBackFromBeam();
// The reaction of Player.hurtKind; a kind outside the table does nothing.
void RunPlayerHurtReaction();

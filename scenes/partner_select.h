// The partner select after the first stage: three names and a cursor on a
// black screen; the confirm makes the choice and leads into the prologue.
#pragma once

// The highlighted partner. Never reset by a new game: a later game's select
// opens on the partner chosen last.
extern int PartnerCursor;

// One frame of the menu: draws, moves the cursor, then the confirm.
void RunPartnerSelect();
void ConfirmPartnerSelect();
// Makes the partner the chosen one, who takes part in play from now on. An
// id outside the three keeps the partner there was.
void ChoosePartner(int id);
// The cursor back to the first row, as at program start.
void ResetPartnerSelect();

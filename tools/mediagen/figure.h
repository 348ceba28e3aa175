// Jointed figures: a look (proportions, palette, clothing) and a pose (joint
// angles) make one sprite frame. Every humanoid of the game is drawn this
// way, facing right; enemies and bosses are mirrored afterwards.
#pragma once

#include "tools/mediagen/canvas.h"

enum HairStyle { HAIR_PONYTAIL, HAIR_SHORT, HAIR_LONG, HAIR_NONE, HAIR_SPIKY };
enum Outfit { OUTFIT_COAT, OUTFIT_DRESS, OUTFIT_ROBE, OUTFIT_ARMOR, OUTFIT_BONES };
enum Headgear { HEAD_NONE, HEAD_HORNS, HEAD_HELM, HEAD_HAT, HEAD_TURBAN, HEAD_HALO, HEAD_SKULL };
enum Weapon {
    WEAPON_NONE, WEAPON_KNIFE, WEAPON_SPEAR, WEAPON_STAFF, WEAPON_SWORD, WEAPON_SHIELD,
    WEAPON_CLAWS, WEAPON_BONE, WEAPON_RING_BLADE, WEAPON_CRYSTAL,
};

struct Look {
    float scale = 1.0f;        // 1 = the heroine's size (about 84 px tall)
    float bulk = 1.0f;         // limb and torso thickness
    Color skin, hair, top, bottom, boots, accent, eye;
    HairStyle hair_ = HAIR_SHORT;
    Outfit outfit = OUTFIT_COAT;
    Headgear head = HEAD_NONE;
    Weapon weapon = WEAPON_NONE;
    bool cape = false;
    bool scarf = false;
    bool wings = false;
    Color wing;                // the feathers, wherever the figure is seen
};

// Angles in radians, measured from straight down; positive swings forward
// (toward +x). Knees bend the shin backward by their amount, elbows bend
// the forearm forward.
struct Pose {
    float x = 48, y = 56;      // hip
    float lean = 0;            // torso tilt, positive forward
    float head = 0;            // head tilt
    float nearArm = 0.2f, nearElbow = 0.3f, farArm = -0.2f, farElbow = 0.3f;
    float nearLeg = 0.1f, nearKnee = 0.1f, farLeg = -0.1f, farKnee = 0.1f;
    float flow = 0.2f;         // how far hair, scarf and cape stream back, 0..1
    float weaponTurn = 0;      // the held weapon's angle off the forearm
    bool weaponShown = true;
    float wingBeat = 0;        // wings: 0 up .. 1 down
    float glow = 0;            // an aura of the accent colour, 0..1
};

// Draws the figure into cv (no outline); FinishSprite adds outline and light.
void DrawFigure(Canvas& cv, const Look& look, const Pose& pose);
void FinishSprite(Canvas& cv, Color outline);

// Where the near hand ends up, for effects drawn at it.
Pt NearHand(const Look& look, const Pose& pose);

// Beams: long rotated rectangles of light from an origin. One shared pool
// serves the stage bosses and the last battle. A beam may swing with an
// eased turn, its origin circling a centre as it does; only a shrunken
// middle part of it hurts. The attack that fires a beam runs its life
// (widening, flicker, end) over the pool by the beam's age.
#pragma once

#include "play/geometry.h"

struct Beam {
    int active;             // 1 in use, 0 free
    int age;                // updates since the spawn
    int variant;            // which of the two pictures draws it
    int alpha;              // additive strength; the kit clamps it
    double angle;           // from the origin along the beam
    double halfWidth;
    double length;
    double hitFactor;       // the harmful middle fraction; 0 harmless
    double x, y;            // the origin, world px
    Point drawQuad[4];
    Point hitQuad[4];
    int mode;               // 1 = the origin turns about the centre with the turn
    double turnFrames;      // the eased turn's length; 0 = none
    double baseAngle;
    double angleStep;       // the whole turn
    double turnFromX, turnFromY;
    double turnCentreX, turnCentreY;
};

constexpr int BEAM_COUNT = 128;

extern Beam Beams[BEAM_COUNT];

// The lowest free beam, or -1 when all are in use.
int FindFreeBeam();
// The quads, the eased turn and the age of every live beam.
void UpdateBeams();
void DrawBeams();
// 1 when the circle of 40 px around the heroine touches a live beam's
// harmful part.
int CheckPlayerBeamHit();
// Every set-up starts with an empty pool.
void ClearBeams();
// Beams in use, for the trace.
int CountLiveBeams();

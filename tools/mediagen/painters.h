// The painters and synthesisers behind the manifest's painter ids.
#pragma once

#include <string>

#include "tools/mediagen/canvas.h"
#include "tools/mediagen/figure.h"
#include "tools/mediagen/manifest.h"

// Paints one frame of an entry (frame 0 of a single picture) at the
// entry's width and height.
using FramePainter = Canvas (*)(const MediaEntry& e, int frame);

Canvas PaintHeroine(const MediaEntry& e, int frame);
Canvas PaintPartner(const MediaEntry& e, int frame);
Canvas PaintEnemy(const MediaEntry& e, int frame);
Canvas PaintBoss(const MediaEntry& e, int frame);
Canvas PaintLastBoss(const MediaEntry& e, int frame);
Canvas PaintPartnerShot(const MediaEntry& e, int frame);
Canvas PaintBullet(const MediaEntry& e, int frame);
Canvas PaintBeamOrigin(const MediaEntry& e, int frame);
Canvas PaintBeamBody(const MediaEntry& e, int frame);
Canvas PaintEffect(const MediaEntry& e, int frame);
Canvas PaintKnife(const MediaEntry& e, int frame);
Canvas PaintHud(const MediaEntry& e, int frame);
Canvas PaintBackground(const MediaEntry& e, int frame);
Canvas PaintTile(const MediaEntry& e, int frame);
Canvas PaintBackdrop(const MediaEntry& e, int frame);
// One of the six stages' landscapes (1-6), the arena variant of stages 4
// and 5 when asked; the story pictures are painted over them.
void PaintLandscape(Canvas& cv, int stage, bool arena, uint32_t seed);
// The second stage's marsh in its rain, with the rain held still in the air
// by its witch, or with the clouds parting once she is beaten. Its landscape
// is the marsh in rain.
enum MarshWeather { MARSH_RAIN, MARSH_RAIN_HELD, MARSH_RAIN_OVER };
void PaintMarsh(Canvas& cv, MarshWeather weather, uint32_t seed);
// The sixth stage's tower top under its moon, or with the stolen lights
// swirling in its sky. Its landscape is the one under the moon.
enum TowerTopSky { TOWER_TOP_MOON, TOWER_TOP_STOLEN_LIGHTS };
void PaintTowerTop(Canvas& cv, TowerTopSky sky, uint32_t seed);
Canvas PaintTextScene(const MediaEntry& e, int frame);
Canvas PaintIllustration(const MediaEntry& e, int frame);
Canvas PaintPortrait(const MediaEntry& e, int frame);
// A story character's bust as its portraits paint it, in one expression,
// before it is lowered and shaded for the screen: BUST_W × BUST_H, the face
// centred at (126, 148). A picture that spreads the wings itself leaves the
// bust's own out.
constexpr int BUST_W = 256, BUST_H = 384;
Canvas PaintBust(int character, int expression, bool wings);
// The look of a story character (0-8): its arena sprite's.
Look CastLook(int character);
Canvas PaintScreen(const MediaEntry& e, int frame);
Canvas PaintMenuItem(const MediaEntry& e, int frame);

bool WriteSoundEffect(const MediaEntry& e, const std::string& path);
bool WriteMusic(const MediaEntry& e, const std::string& path);

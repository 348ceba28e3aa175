// The beam pool: the geometry of every live beam, its eased turn, its
// drawing and the test against the heroine.
#include "boss/beams.h"

#include <cmath>

#include "platform/kit.h"
#include "play/camera.h"
#include "play/geometry.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "play/stage_images.h"

Beam Beams[BEAM_COUNT];

namespace {

// The heroine is a circle this wide to the beams.
constexpr double PLAYER_BEAM_RADIUS = 40;
constexpr int BEAM_VARIANTS = 2;

// The drawn quad spans the whole beam; the harmful one is its middle
// fraction k, k times as wide. Both come from the angle and origin the
// previous update left, so they lag the turn by one update.
void BuildQuads(Beam& b) {
    const Point o = {b.x, b.y};
    const double a = b.angle;
    const double w = b.halfWidth;
    const double l = b.length;
    const double k = b.hitFactor;
    b.drawQuad[0] = PointAlong(o, w, a + PI / 2);
    b.drawQuad[1] = PointAlong(o, w, a - PI / 2);
    b.drawQuad[2] = PointAlong(b.drawQuad[1], l, a);
    b.drawQuad[3] = PointAlong(b.drawQuad[0], l, a);
    const double m = (1 - k) / 2;
    b.hitQuad[0] = PointAlong(PointAlong(o, k * w, a + PI / 2), m * l, a);
    b.hitQuad[1] = PointAlong(PointAlong(o, k * w, a - PI / 2), m * l, a);
    b.hitQuad[2] = PointAlong(b.hitQuad[1], k * l, a);
    b.hitQuad[3] = PointAlong(b.hitQuad[0], k * l, a);
}

// A quadratic ease-out. The update after the turn's last frame still
// applies it, so the beam comes to rest a little short of the full step.
void Turn(Beam& b) {
    const double t = b.age;
    const double T = b.turnFrames;
    if (T != 0) {
        const double d = b.angleStep * (2 * t / T - t * t / (T * T));
        b.angle = b.baseAngle + d;
        if (b.mode == 1) {
            const double dx = b.turnFromX - b.turnCentreX;
            const double dy = b.turnFromY - b.turnCentreY;
            b.x = b.turnCentreX + dx * std::cos(d) - dy * std::sin(d);
            b.y = b.turnCentreY + dx * std::sin(d) + dy * std::cos(d);
        }
    }
    if (t > T) {
        b.mode = 0;
        b.turnFrames = 0;
    }
}

}  // namespace

int FindFreeBeam() {
    for (int i = 0; i < BEAM_COUNT; ++i) {
        if (Beams[i].active == 0) return i;
    }
    return -1;
}

void UpdateBeams() {
    for (Beam& b : Beams) {
        if (b.active <= 0) continue;
        BuildQuads(b);
        Turn(b);
        b.age += 1;
    }
}

// The picture's width spans the beam's width and its height the length,
// starting at the origin; the origin's picture stays upright.
void DrawBeams() {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    const double dx = -CameraX + ScreenShake.offsetX;
    const double dy = -CameraY + ScreenShake.offsetY;
    for (const Beam& b : Beams) {
        if (b.active <= 0 || b.variant < 0 || b.variant >= BEAM_VARIANTS) continue;
        SetDrawBlendMode(DX_BLENDMODE_ADD, b.alpha);
        DrawRotaGraphF(static_cast<float>(b.x + dx), static_cast<float>(b.y + dy), 1.0, 0,
                       BeamOriginImages[b.variant], 1, 0);
        const Point* q = b.drawQuad;
        DrawModiGraphF(static_cast<float>(q[0].x + dx), static_cast<float>(q[0].y + dy),
                       static_cast<float>(q[1].x + dx), static_cast<float>(q[1].y + dy),
                       static_cast<float>(q[2].x + dx), static_cast<float>(q[2].y + dy),
                       static_cast<float>(q[3].x + dx), static_cast<float>(q[3].y + dy),
                       BeamBodyImages[b.variant], 1);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    SetDrawMode(DX_DRAWMODE_NEAREST);
}

int CheckPlayerBeamHit() {
    const Sensor circle = {Player.x, Player.y, PLAYER_BEAM_RADIUS};
    for (const Beam& b : Beams) {
        if (b.active <= 0 || b.hitFactor == 0) continue;
        if (CircleTouchesQuad(b.hitQuad, circle)) return 1;
    }
    return 0;
}

void ClearBeams() {
    for (Beam& b : Beams) b = Beam{};
}

int CountLiveBeams() {
    int count = 0;
    for (const Beam& b : Beams) count += b.active == 1 ? 1 : 0;
    return count;
}

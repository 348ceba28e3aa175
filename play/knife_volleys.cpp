#include "play/knife_volleys.h"

#include <cmath>

#include "platform/kit.h"
#include "play/camera.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "shell/sound_effects.h"

KnifeVolley KnifeVolleys[KNIFE_VOLLEY_COUNT];

namespace {

constexpr int KNIFE_INTERVAL = 5;          // frames between two knives of a volley
constexpr int MAX_KNIVES_THROWN = 3;
constexpr int POWER_PER_KNIFE = 20;
constexpr int FULL_POWER = 40;
constexpr double KNIFE_TOP_SPEED = 16;
// A knife is taken out this far outside the screen.
constexpr ScreenReach KNIFE_REACH = {-300, -100, 940, 580};

// Where knife i of a volley starts beside the heroine's centre, and where
// it flies when she faces right (mirrored when she faces left).
struct VolleyPattern {
    double startDx[MAX_KNIVES_THROWN];
    double direction[MAX_KNIVES_THROWN];
    bool byPower;       // the count follows the power; else always three
};

const VolleyPattern VOLLEY_PATTERNS[VOLLEY_THROWN_COUNT] = {
    {{0, 0, 0}, {0, -PI / 24, -PI / 12}, true},     // fanning upward
    {{-10, 0, 10}, {0, 0, 0}, true},
    {{-10, 0, 10}, {0, PI / 12, PI / 6}, false},     // fanning downward
};

int KnifeCount(const VolleyPattern& pattern) {
    if (!pattern.byPower || Player.power >= FULL_POWER) return MAX_KNIVES_THROWN;
    return Player.power / POWER_PER_KNIFE + 1;
}

// The box is taken from the heroine's centre and always lies to her right,
// whichever way the knife flies; it moves with the knife from there.
void PlaceKnife(int volley, int i) {
    const int slot = FindFreeKnife(volley);
    if (slot < 0) return;
    const VolleyPattern& pattern = VOLLEY_PATTERNS[volley];
    const double x = Player.x;
    const double y = Player.y;
    Projectile& k = KnifeVolleys[volley].knives[slot];
    k.active = 1;
    k.tag = 12;
    k.age = 0;
    k.spare = 0;
    k.image = KnifeAltImage;
    k.damage = 5;
    k.blendOn = 1;
    k.kind = 4;
    k.blendParam = 230;
    k.facing = Player.facingLeft;
    k.direction = Player.facingLeft == 1 ? PI - pattern.direction[i] : pattern.direction[i];
    k.scale = 1.0;
    k.speed = 0.1;
    k.accel = 0.5;
    k.x = x + pattern.startDx[i];
    k.y = y;
    k.box = {x + 10, y - 10, x + 42, y + 22, 64, 64};
    SoundRequests[SE_KNIFE] = 1;
}

void ThrowKnives(int volley) {
    const int frame = KnifeVolleys[volley].frame;
    if (frame < 0 || frame % KNIFE_INTERVAL != 0) return;
    const int i = frame / KNIFE_INTERVAL;
    if (i < KnifeCount(VOLLEY_PATTERNS[volley])) PlaceKnife(volley, i);
}

using VolleySpawner = void (*)();

constexpr VolleySpawner VOLLEY_SPAWNERS[VOLLEY_THROWN_COUNT] = {
    SpawnGroundKnives, SpawnComboKnives, SpawnAirKnives,
};

// The knife moves by the speed it had before this frame's increase. Leaving
// the screen area also puts the heroine back to standing.
void MoveKnife(Projectile& k) {
    k.age += 1;
    const double dx = k.vx + std::cos(k.direction) * k.speed;
    const double dy = k.vy + std::sin(k.direction) * k.speed;
    k.x += dx;
    k.y += dy;
    ShiftBox(k.box, dx, dy);
    if (k.speed < KNIFE_TOP_SPEED) k.speed += k.accel;
    if (BeyondScreen(k.x, k.y, KNIFE_REACH)) {
        k.active = 0;
        Player.pose = POSE_STAND;
    }
}

bool HasLiveKnife(const KnifeVolley& v) {
    for (const Projectile& k : v.knives) {
        if (k.active > 0) return true;
    }
    return false;
}

// The pass stops at the first finished volley that still has a knife in
// flight: the volleys after it wait for it.
void EndFinishedVolleys() {
    for (KnifeVolley& v : KnifeVolleys) {
        if (v.active <= 0 || v.frame <= v.duration) continue;
        if (HasLiveKnife(v)) return;
        v.active = 0;
    }
}

}  // namespace

int FindFreeKnife(int volley) {
    if (volley < 0 || volley >= KNIFE_VOLLEY_COUNT) return -1;
    for (int i = 0; i < KNIVES_PER_VOLLEY; ++i) {
        if (KnifeVolleys[volley].knives[i].active == 0) return i;
    }
    return -1;
}

void StartKnifeVolley(int volley, int duration) {
    if (volley < 0 || volley >= KNIFE_VOLLEY_COUNT) return;
    KnifeVolley& v = KnifeVolleys[volley];
    if (v.active != 0) return;
    v.active = 1;
    v.volleyId = volley;
    v.id = volley;
    v.frame = 0;
    v.capacity = KNIVES_PER_VOLLEY;
    v.duration = duration;
    v.facing = Player.facingLeft;
}

void SpawnGroundKnives() { ThrowKnives(VOLLEY_GROUND); }
void SpawnComboKnives() { ThrowKnives(VOLLEY_COMBO); }
void SpawnAirKnives() { ThrowKnives(VOLLEY_AIR); }

void UpdateKnifeVolleys() {
    for (int volley = 0; volley < KNIFE_VOLLEY_COUNT; ++volley) {
        KnifeVolley& v = KnifeVolleys[volley];
        if (v.active <= 0) continue;
        if (volley < VOLLEY_THROWN_COUNT) VOLLEY_SPAWNERS[volley]();
        for (Projectile& k : v.knives) {
            if (k.active == 1) MoveKnife(k);
        }
        v.frame += 1;
    }
    EndFinishedVolleys();
}

// Every knife is the same picture turned by its direction: its own image,
// scale, blend and facing play no part.
void DrawKnives() {
    for (const KnifeVolley& v : KnifeVolleys) {
        if (v.active <= 0) continue;
        for (const Projectile& k : v.knives) {
            if (k.active != 1) continue;
            DrawRotaGraphF(static_cast<float>(k.x - CameraX + ScreenShake.offsetX),
                           static_cast<float>(k.y - CameraY + ScreenShake.offsetY), 1.0,
                           k.direction, KnifeImage, 1, 0);
        }
    }
}

int AnyKnifeInFlight() {
    for (const KnifeVolley& v : KnifeVolleys) {
        if (HasLiveKnife(v)) return 1;
    }
    return 0;
}

int CountLiveKnives() {
    int live = 0;
    for (const KnifeVolley& v : KnifeVolleys) {
        for (const Projectile& k : v.knives) live += k.active == 1 ? 1 : 0;
    }
    return live;
}

void ResetKnifeVolleys() {
    for (KnifeVolley& v : KnifeVolleys) v = KnifeVolley{};
}

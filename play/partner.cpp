/*
 * Holds the partner's record and picture handles, loads her sheets, places her for a new game and
 * draws her. PoseImage picks the body or attack sheet and a frame from the pose. Her own clock
 * times idle, walk and run, while the attack's and dash's clocks time the attack and dash poses. A
 * pose or frame with no picture draws nothing.
 */
#include "play/partner.h"

#include "platform/kit.h"
#include "play/camera.h"
#include "play/melee_attack.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "play/special_attack.h"

PartnerBody Partner;
int PartnerImages[PARTNER_COUNT][PARTNER_SHEET_FRAMES];
int PartnerAttackImages[PARTNER_COUNT][PARTNER_SHEET_FRAMES];
int PartnerShotImages[PARTNER_COUNT];

namespace {

constexpr double BODY_WIDTH = 50;
constexpr double BODY_HEIGHT = 96;
constexpr double SENSOR_RADIUS = 30;
constexpr int SPRITE_SIZE = 96;

struct PartnerPictures {
    const char* body;
    const char* attack;
    const char* shot;       // nullptr: nothing to throw
};

constexpr PartnerPictures PARTNER_PICTURES[PARTNER_COUNT] = {
    {"dat/img/char_sub/dorvana/r1.png", "dat/img/char_sub/dorvana/r2.png",
     "dat/img/char_sub/dorvana/rb0.png"},
    {"dat/img/char_sub/zinnet/f0.png", "dat/img/char_sub/zinnet/f1.png", nullptr},
    {"dat/img/char_sub/tamrell/p0.png", "dat/img/char_sub/tamrell/p1.png",
     "dat/img/char_sub/tamrell/pb0.png"},
};

// The step within a repeating period: Cycle(37, 40, 10) is 3, so the idle picture changes every 10
// frames over four pictures.
int Cycle(int clock, int period, int step) { return (clock % period) / step; }

// The attack pictures step through once, then hold the last.
int AttackFrame() { return PartnerAttack.frame < 20 ? PartnerAttack.frame / 5 : 3; }
// Below 20 on the attack's clock the dash pictures cycle by the dash's own clock; from 20 on the
// last picture holds.
int DashFrame() { return PartnerAttack.frame < 20 ? Cycle(PartnerDash.frame, 20, 5) : 3; }

// The sheet picture for the pose, or 0 for a pose that draws nothing. The
// walk runs the idle frames backwards.
int PoseImage() {
    const int* sheet = PartnerImages[Partner.partnerId];
    int k = 0;
    switch (Partner.pose) {
    case PARTNER_IDLE: k = Cycle(Partner.frame, 40, 10); break;
    // Frame 9 gives 3 - 1 = 2, and frame 31 gives 0.
    case PARTNER_WALK: k = 3 - Cycle(Partner.frame, 32, 8); break;
    case PARTNER_RUN: k = Cycle(Partner.frame, 20, 5); break;
    case PARTNER_ATTACK:
        sheet = PartnerAttackImages[Partner.partnerId];
        k = AttackFrame();
        break;
    case PARTNER_DASH:
        sheet = PartnerAttackImages[Partner.partnerId];
        k = DashFrame();
        break;
    default: return 0;
    }
    // An index outside the sheet, or a handle never loaded, gives 0, which DrawPartner takes as
    // nothing to draw.
    return k >= 0 && k < PARTNER_SHEET_FRAMES ? sheet[k] : 0;
}

}  // namespace

void SetPartnerBox() {
    // Width and height stay and the edges follow the centre: centre (200, 100) with 50 by 96 gives
    // left 175, top 52, right 225, bottom 148.
    Partner.box = CentredBox(Partner.x, Partner.y, Partner.box.width, Partner.box.height);
}

// The rest of the record (facing, clock, velocity) carries over from the
// last game.
void InitPartner() {
    Partner.x = Player.x - PARTNER_BEHIND;
    Partner.y = Player.y - PARTNER_ABOVE;
    // The size is set before SetPartnerBox, which reads it to place the edges.
    Partner.box.width = BODY_WIDTH;
    Partner.box.height = BODY_HEIGHT;
    SetPartnerBox();
    Partner.sensor = {Partner.x, Partner.y, SENSOR_RADIUS};
    // Out of play, so the update and draw skip her until something sets her present.
    Partner.present = 0;
    Partner.pose = PARTNER_IDLE;
    Partner.partnerId = PARTNER_DORVANA;
    PartnerDash = MeleeAttack{};
    PartnerAttack = SpecialAttack{};
}

void LoadPartnerImages() {
    for (int id = 0; id < PARTNER_COUNT; ++id) {
        const PartnerPictures& p = PARTNER_PICTURES[id];
        // Each strip is cut into four 96 px pictures side by side.
        LoadDivGraph(p.body, PARTNER_SHEET_FRAMES, PARTNER_SHEET_FRAMES, 1, SPRITE_SIZE,
                     SPRITE_SIZE, PartnerImages[id]);
        LoadDivGraph(p.attack, PARTNER_SHEET_FRAMES, PARTNER_SHEET_FRAMES, 1, SPRITE_SIZE,
                     SPRITE_SIZE, PartnerAttackImages[id]);
        if (p.shot) PartnerShotImages[id] = LoadGraph(p.shot, 0);
    }
}

void DrawPartner() {
    if (Partner.present <= 0) return;
    if (Partner.partnerId < 0 || Partner.partnerId >= PARTNER_COUNT) return;
    const int image = PoseImage();
    if (image == 0) return;
    DrawRotaGraphF(static_cast<float>(Partner.x - CameraX + ScreenShake.offsetX),
                   static_cast<float>(Partner.y - CameraY + ScreenShake.offsetY), 1.0,
                   Partner.drawAngle, image, 1, Partner.facing);
}

void ResetPartnerTables() {
    Partner = PartnerBody{};
    PartnerDash = MeleeAttack{};
    PartnerAttack = SpecialAttack{};
    for (int id = 0; id < PARTNER_COUNT; ++id) {
        for (int& image : PartnerImages[id]) image = 0;
        for (int& image : PartnerAttackImages[id]) image = 0;
        PartnerShotImages[id] = 0;
    }
}

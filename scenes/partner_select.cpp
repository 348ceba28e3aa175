#include "scenes/partner_select.h"

#include "platform/kit.h"
#include "play/partner.h"
#include "scenes/menu_cursor.h"
#include "scenes/story_font.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"

int PartnerCursor;

namespace {

struct PartnerRow {
    const char* name;
    int y;
};

constexpr PartnerRow PARTNER_ROWS[PARTNER_COUNT] = {
    {"ドルヴァナ", 220},     // PARTNER_DORVANA
    {"ジネット", 250},       // PARTNER_ZINNET
    {"タムレル", 280},       // PARTNER_TAMRELL
};
constexpr int NAME_X = 256;
// The cursor sits left of the name and a little above its row.
constexpr int CURSOR_X = NAME_X - 60;
constexpr int CURSOR_RISE = 18;
constexpr int CURSOR_GLOW = 150;
// The partner takes part in play from the confirm on.
constexpr int PRESENT_CHOSEN = 2;

bool IsPartner(int id) { return id >= 0 && id < PARTNER_COUNT; }

void DrawPartnerMenu() {
    if (IsPartner(PartnerCursor)) {
        SetDrawBlendMode(DX_BLENDMODE_ADD, CURSOR_GLOW);
        DrawGraph(CURSOR_X, PARTNER_ROWS[PartnerCursor].y - CURSOR_RISE, CursorImage, 1);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    for (const PartnerRow& row : PARTNER_ROWS) {
        DrawFormatStringToHandle(NAME_X, row.y, ColorWhite, StoryFont, "%s", row.name);
    }
}

}  // namespace

// Draws before it reads the input, so a move shows on the next frame.
void RunPartnerSelect() {
    DrawPartnerMenu();
    PartnerCursor = MoveMenuCursor(PartnerCursor, PARTNER_COUNT);
    ConfirmPartnerSelect();
}

void ConfirmPartnerSelect() {
    if (!RolePressed(ROLE_SHOT)) return;
    SoundRequests[SE_MENU_CONFIRM] = 1;
    if (!IsPartner(PartnerCursor)) printfDx("不明なメニューが選択されました\n");
    ChoosePartner(PartnerCursor);
    SceneState = SCENE_PROLOGUE_LOAD;
}

void ChoosePartner(int id) {
    if (IsPartner(id)) Partner.partnerId = id;
    Partner.present = PRESENT_CHOSEN;
}

void ResetPartnerSelect() {
    PartnerCursor = 0;
}

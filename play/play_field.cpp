#include "play/play_field.h"

#include <algorithm>
#include <cmath>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/last_battle.h"
#include "boss/spinning_projectile.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/block_map.h"
#include "play/bomb.h"
#include "play/camera.h"
#include "play/effects.h"
#include "play/enemies.h"
#include "play/knife_volleys.h"
#include "play/partner.h"
#include "play/partner_attacks.h"
#include "play/pick_ups.h"
#include "play/player_draw.h"
#include "play/screen_shake.h"
#include "play/stage_images.h"
#include "play/stage_loaders.h"

namespace {

// The background slides at a fraction of the camera's speed: 1/11 across
// and 1/7 down for the game's 20480 × 1440 stages.
constexpr int BACKGROUND_SPAN_X = -1790;
constexpr int BACKGROUND_SPAN_Y = -200;
// Walk-through areas 0 to 4 share the first picture, the arena the second.
constexpr int AREAS_PER_BACKGROUND = 5;

void DrawBackground() {
    const int picture = Area.areaIndex / AREAS_PER_BACKGROUND;
    if (picture < 0 || picture > 1) return;
    const double x = std::trunc(CameraX / (StageWidth / BACKGROUND_SPAN_X));
    const double y = std::trunc(CameraY / (StageHeight / BACKGROUND_SPAN_Y));
    DrawGraph(static_cast<int>(x), static_cast<int>(y), StageBackImages[picture], 0);
}

// Every cell is drawn whether on screen or not; the kit drops what falls
// outside the screen. A cell that holds no tile draws nothing. A column's
// screen x is the same on every row, so it is worked out once.
void DrawTiles() {
    const int rows = std::min(StageHeight / BLOCK_SIZE, BLOCK_ROWS);
    const int columns = std::min(StageWidth / BLOCK_SIZE, BLOCK_COLUMNS);
    int columnX[BLOCK_COLUMNS];
    for (int j = 0; j < columns; ++j) {
        columnX[j] = static_cast<int>(BLOCK_SIZE * j - CameraX + ScreenShake.offsetX);
    }
    for (int i = 0; i < rows; ++i) {
        const int y = static_cast<int>(BLOCK_SIZE * i - CameraY + ScreenShake.offsetY);
        for (int j = 0; j < columns; ++j) {
            const int tile = BlockMap[i][j];
            if (tile < 0 || tile >= TILE_IMAGE_COUNT) continue;
            DrawGraph(columnX[j], y, TileImages[tile], 1);
        }
    }
}

}  // namespace

void DrawBackgroundAndBlocks() {
    DrawBackground();
    DrawTiles();
}

// Later layers cover earlier ones: the heroine's status display lies under
// every body and effect drawn after her.
void DrawPlayField() {
    SetDrawBright(255, 255, 255);
    DrawBackgroundAndBlocks();
    DrawPartner();
    DrawPartnerShots();
    DrawPlayer();
    DrawKnives();
    DrawEnemies();
    DrawBoss();
    DrawPickUps();
    DrawSpinningProjectile();
    DrawBossBullets();
    DrawLastBosses();
    DrawLastBossBullets();
    DrawBeams();
    DrawBomb();
    const uint32_t kinds = LiveEffectKinds();
    for (int kind = 0; kind < EFFECT_KIND_COUNT; ++kind) {
        if (kinds >> kind & 1) DrawEffectsOfKind(kind);
    }
}

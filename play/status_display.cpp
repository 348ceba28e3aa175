#include <algorithm>

#include "platform/kit.h"
#include "play/player.h"
#include "play/player_draw.h"

namespace {

constexpr int SCORE_DIGITS = 8;
constexpr int SCORE_SHOWN_MAX = 99999999;
constexpr int COMBO_SHOWN_MAX = 999;

// A full bar is 181 px, one stretched strip per hit point.
constexpr double HP_BAR_LENGTH = 181;
constexpr float HP_BAR_X = 123;
constexpr float HP_BAR_TOP = 42;
constexpr float HP_BAR_BOTTOM = 65;

constexpr int POWER_LEVEL_2 = 20;
constexpr int POWER_LEVEL_3 = 40;

void DrawHpBar() {
    const double u = HP_BAR_LENGTH / Player.maxHp;
    for (int i = 0; i < Player.hp; ++i) {
        const float left = static_cast<float>(HP_BAR_X + i * u);
        const float right = static_cast<float>(HP_BAR_X + (i + 1) * u);
        DrawModiGraphF(left, HP_BAR_TOP, right, HP_BAR_TOP, right, HP_BAR_BOTTOM, left,
                       HP_BAR_BOTTOM, PlayerHpBarImage, 1);
    }
}

// Eight digits, leading zeros drawn. A score past eight places shows as
// 99999999, so no digit falls outside the ten digit pictures.
void DrawScore() {
    const int score = std::clamp(Player.score, 0, SCORE_SHOWN_MAX);
    int place = 10000000;
    for (int k = 0; k < SCORE_DIGITS; ++k) {
        DrawGraph(70 + 18 * k, 85, ScoreDigitImages[score / place % 10], 1);
        place /= 10;
    }
}

void DrawPowerLevel() {
    const int level = Player.power < POWER_LEVEL_2 ? 0 : Player.power < POWER_LEVEL_3 ? 1 : 2;
    DrawGraph(0, 120, PowerLevelImages[level], 1);
}

void DrawBombs() {
    for (int i = 0; i < Player.bombs; ++i) {
        DrawRotaGraphF(static_cast<float>(150 + 40 * i), 20.0f, 1.0, 0.0, BombIconImage, 1, 0);
    }
}

}  // namespace

void DrawStatusDisplay() {
    DrawGraph(0, 0, StatusPortraitImage, 1);
    DrawGraph(120, 40, PlayerHpBarBackImage, 1);
    DrawHpBar();
    DrawGraph(120, 40, PlayerHpBarFrameImage, 1);
    DrawGraph(0, 85, ScoreBackImage, 1);
    DrawScore();
    DrawPowerLevel();
    DrawBombs();
}

// Shown while she throws or dash-slashes. A combo past three places shows
// as 999.
void DrawComboCounter() {
    if (Player.shotPresses <= 0 && Player.specialFlag <= 0) return;
    DrawGraph(60, 180, ComboBackImage, 1);
    const int combo = std::clamp(Player.combo, 0, COMBO_SHOWN_MAX);
    DrawGraph(0, 180, ComboDigitImages[combo / 100], 1);
    DrawGraph(39, 180, ComboDigitImages[combo % 100 / 10], 1);
    DrawGraph(78, 180, ComboDigitImages[combo % 10], 1);
}

// The shipped stages' tiles against their terrain: every surface she can
// stand on, every ceiling she bumps and every wall that stops her is drawn
// where it is, and no drawn top is a floor she would fall through.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "play/area_rows.h"
#include "play/block_map.h"
#include "play/map_segments.h"
#include "play/stage_loaders.h"
#include "play/terrain.h"
#include "shell/scene.h"
#include "tests/game_kit_fixture.h"

namespace {

constexpr int AREA_COUNT = 6;         // five walk-through areas and the arena
constexpr double SAMPLE_STEP = 8;
constexpr double SLOPE_REACH = BLOCK_SIZE;   // slopes are drawn as whole steps

bool Drawn(double x, double y) {
    const int column = static_cast<int>(std::floor(x / BLOCK_SIZE));
    const int row = static_cast<int>(std::floor(y / BLOCK_SIZE));
    if (column < 0 || column >= BLOCK_COLUMNS || row < 0 || row >= BLOCK_ROWS) return false;
    return BlockMap[row][column] != 0;   // tile 0 is open air in every stage
}

// Only what the camera can show counts: inside one of the stage's areas.
bool InSomeArea(double x, double y) {
    for (int i = 0; i < AREA_COUNT; i++) {
        const AreaRow& a = AreaRows[i];
        if (x >= a.left && x < a.left + a.width && y > a.top && y < a.top + a.height) return true;
    }
    return false;
}

enum SegmentKind { FLOOR, CEILING, WALL };

// As the terrain query sorts them.
SegmentKind KindOf(const MapSegment& s) {
    if (IsWallSegment(s)) return WALL;
    return IsFloorSegment(s) ? FLOOR : CEILING;
}

double HeightAt(const MapSegment& s, double x) {
    return s.y1 + (s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1);
}

// A floor stands on a drawn top, a ceiling under a drawn bottom: a tile edge
// with drawn tiles on the solid side and air on the free side.
bool DrawnEdgeNear(double x, double y, double reach, bool floor) {
    const double first = std::ceil((y - reach) / BLOCK_SIZE) * BLOCK_SIZE;
    for (double edge = first; edge <= y + reach; edge += BLOCK_SIZE) {
        const bool below = Drawn(x, edge + 1), above = Drawn(x, edge - 1);
        if (floor ? below && !above : above && !below) return true;
    }
    return false;
}

bool IsAreaEdge(double x) {
    for (int i = 0; i < AREA_COUNT; i++) {
        if (x == AreaRows[i].left || x == AreaRows[i].left + AreaRows[i].width) return true;
    }
    return false;
}

class TileCheck {
public:
    std::vector<std::string> problems;

    void Note(const char* what, double x, double y) {
        char text[96];
        std::snprintf(text, sizeof text, "%s at (%.0f, %.0f)", what, x, y);
        problems.push_back(text);
    }

    // A floor and a ceiling at one height are the closed underside of a mass
    // that sits on the ground: nobody can stand there.
    static bool Closed(const MapSegment& s, double x, double y) {
        for (int i = 0; i < MapSegmentCount; i++) {
            const MapSegment& o = MapSegments[i];
            if (KindOf(o) == WALL || KindOf(o) == KindOf(s)) continue;
            if (x > std::fmin(o.x1, o.x2) && x < std::fmax(o.x1, o.x2) &&
                std::fabs(HeightAt(o, x) - y) < 0.5) {
                return true;
            }
        }
        return false;
    }

    // A slope may lie anywhere within the step it is drawn as; a level
    // floor or ceiling lies on its tiles' edge.
    void CheckFlat(const MapSegment& s) {
        const bool floor = KindOf(s) == FLOOR;
        const double reach = s.y1 == s.y2 ? 0 : SLOPE_REACH;
        const double x1 = std::fmin(s.x1, s.x2), x2 = std::fmax(s.x1, s.x2);
        for (double x = x1 + 1; x < x2; x += SAMPLE_STEP) {
            const double y = HeightAt(s, x);
            if (!InSomeArea(x, y) || Closed(s, x, y)) continue;
            if (!DrawnEdgeNear(x, y, reach, floor)) Note(floor ? "floor not drawn" : "ceiling not drawn", x, y);
        }
    }

    // A wall lies on a tile edge with drawn tiles on at least one side (a
    // platform's tile may stand on the other). The walls at the areas'
    // edges close the area and need no tile.
    void CheckWall(const MapSegment& s) {
        if (IsAreaEdge(s.x1)) return;
        const double y1 = std::fmin(s.y1, s.y2), y2 = std::fmax(s.y1, s.y2);
        for (double y = y1 + 1; y < y2; y += SAMPLE_STEP) {
            if (!InSomeArea(s.x1, y)) continue;
            if (std::fmod(s.x1, BLOCK_SIZE) != 0) {
                Note("wall off the tile edges", s.x1, y);
            } else if (!Drawn(s.x1 - 1, y) && !Drawn(s.x1 + 1, y)) {
                Note("wall not drawn", s.x1, y);
            }
        }
    }

    bool FloorAlong(double x, double y) const {
        for (int i = 0; i < MapSegmentCount; i++) {
            const MapSegment& s = MapSegments[i];
            if (KindOf(s) != FLOOR || x <= s.x1 || x >= s.x2) continue;
            const double reach = s.y1 == s.y2 ? 0.5 : SLOPE_REACH;
            if (std::fabs(HeightAt(s, x) - y) <= reach) return true;
        }
        return false;
    }

    // A drawn tile with open air over it shows a top she can stand on.
    void CheckOpenTops() {
        for (int row = 0; row < BLOCK_ROWS; row++) {
            for (int column = 0; column < BLOCK_FILE_COLUMNS; column++) {
                const double top = row * BLOCK_SIZE, left = column * BLOCK_SIZE;
                if (!Drawn(left, top) || Drawn(left, top - 1)) continue;
                for (double x = left + 4; x < left + BLOCK_SIZE; x += SAMPLE_STEP) {
                    if (InSomeArea(x, top) && !FloorAlong(x, top)) Note("drawn top with no floor", x, top);
                }
            }
        }
    }

    void CheckStage() {
        for (int i = 0; i < MapSegmentCount; i++) {
            const MapSegment& s = MapSegments[i];
            if (KindOf(s) == WALL) {
                CheckWall(s);
            } else {
                CheckFlat(s);
            }
        }
        CheckOpenTops();
    }
};

class StageTilesTest : public GameKitTest, public testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        GameKitTest::TearDown();
        StageIndex = 0;
    }
};

TEST_P(StageTilesTest, DrawnTilesMatchTheTerrain) {
    StageIndex = GetParam() - 1;
    StageLoaders[StageIndex]();
    ASSERT_GT(MapSegmentCount, 0);
    TileCheck check;
    check.CheckStage();
    std::string listed;
    for (std::size_t i = 0; i < check.problems.size() && i < 12; i++) listed += check.problems[i] + "\n";
    EXPECT_TRUE(check.problems.empty()) << check.problems.size() << " disagreements:\n" << listed;
}

INSTANTIATE_TEST_SUITE_P(Stages, StageTilesTest, testing::Range(1, 7),
                         [](const testing::TestParamInfo<int>& row) {
                             return "Stage" + std::to_string(row.param);
                         });

}  // namespace

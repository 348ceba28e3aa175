#!/usr/bin/env python3
"""The level designs of the six stages, and the writer of their data files.

Run from anywhere: it rewrites assets/dat/mapdat/stage%dmap.txt (terrain
segments), assets/dat/blockmat/stage%d.txt (tiles) and
assets/dat/csv/field%d.csv (area table). Edit the designs here, run it, and
look at the result with the stagemap tool.

Every area is described left to right as a ground profile of pieces, with
platforms, blocks and overhanging ceilings on top. Heights are world y
(down is positive) on the 80 px tile grid, so the tiles match the terrain.
The heroine's one jump rises about 105 px and two about 200 px; steps and
platforms stay within that.
"""
import math
import os

TILE = 80
ROWS, FILE_COLUMNS = 18, 128
STAGE_HEIGHT = 1440
FALL_BOTTOM = STAGE_HEIGHT + 200     # bottomless pits reach past the fall limit
ARENA = (9600, 0, 640, 480)          # left, top, width, height
ARENA_FLOOR = 400
LEFTS = (0, 1840, 3760, 5680, 7600)  # area 4 ends at 9520, clear of the arena wall
WIDTHS = (1840, 1920, 1920, 1920, 1920)


def F(length): return ('F', length)            # flat ground
def S(length, dh): return ('S', length, dh)    # slope, dh < 0 climbs
def U(s): return ('U', s)                      # step up by s
def D(s): return ('D', s)                      # step down by s
def G(length, depth=None): return ('G', length, depth)   # pit; None: bottomless
def P(x, y, length): return ('P', x, y, length)           # one-way platform
def B(x, y, w, h): return ('B', x, y, w, h)               # solid block
def C(x, length, y): return ('C', x, length, y)           # ceiling mass above y


class Stage:
    def __init__(self, number, look):
        self.number = number
        self.look = look
        self.segments = []
        self.areas = []
        self.ground = []      # (x1, x2, y1, y2); y None for a bottomless pit
        self.solids = []      # rectangles of solid mass
        self.platforms = []   # (x, y, length)
        self.slopes = []      # (x, h, length, dh)
        self.problems = []

    def floor(self, x1, y1, x2, y2):
        self.segments.append((x1, y1, x2, y2))

    def wall(self, x, top, bottom):   # walls run downward, as the area walls do
        self.segments.append((x, top, x, bottom))

    def ceiling(self, x1, x2, y):     # x1 < x2; ceilings run right to left
        self.segments.append((x2, y, x1, y))

    def ground_at(self, x):
        for x1, x2, y1, y2 in self.ground:
            if x1 <= x < x2:
                return None if y1 is None else y1 + (y2 - y1) * (x - x1) / (x2 - x1)
        return None

    def area(self, index, top, height, h0, pieces, extras=()):
        left, width = (LEFTS[index], WIDTHS[index]) if index < 5 else (ARENA[0], ARENA[2])
        x, h = left, h0
        for p in pieces:
            kind = p[0]
            if kind == 'F':
                self.floor(x, h, x + p[1], h)
                self.ground.append((x, x + p[1], h, h))
                x += p[1]
            elif kind == 'S':
                length, dh = p[1], p[2]
                assert abs(dh) < length, 'a floor steeper than 45 degrees is no floor'
                self.floor(x, h, x + length, h + dh)
                self.ground.append((x, x + length, h, h + dh))
                self.slopes.append((x, h, length, dh))
                x += length
                h += dh
            elif kind == 'U':
                assert p[1] <= 160, 'higher than two jumps'
                self.wall(x, h - p[1], h)
                h -= p[1]
            elif kind == 'D':
                self.wall(x, h, h + p[1])
                h += p[1]
            elif kind == 'G':
                length, depth = p[1], p[2]
                if depth is None:
                    self.wall(x, h, FALL_BOTTOM)
                    self.wall(x + length, h, FALL_BOTTOM)
                    self.ground.append((x, x + length, None, None))
                else:
                    assert depth <= 100, 'a pit one jump cannot leave'
                    self.wall(x, h, h + depth)
                    self.floor(x, h + depth, x + length, h + depth)
                    self.wall(x + length, h, h + depth)
                    self.ground.append((x, x + length, h + depth, h + depth))
                x += length
        # The last stretch of flat ground runs to the area's right edge.
        rest = left + width - x
        assert rest >= 0, f'stage {self.number} area {index}: pieces end at {x}, past {left + width}'
        if rest > 0 and pieces[-1][0] == 'F':
            x1, y1, _, y2 = self.segments[-1]
            self.segments[-1] = (x1, y1, x + rest, y2)
            self.ground[-1] = (x1, x + rest, h, h)
        elif rest > 0:
            self.floor(x, h, x + rest, h)
            self.ground.append((x, x + rest, h, h))
        for e in extras:
            kind = e[0]
            if kind == 'P':
                _, ex, y, length = e
                self.floor(left + ex, y, left + ex + length, y)
                self.platforms.append((left + ex, y, length))
            elif kind == 'B':
                _, ex, y, w, bh = e
                bx = left + ex
                self.floor(bx, y, bx + w, y)
                self.wall(bx + w, y, y + bh)
                self.ceiling(bx, bx + w, y + bh)
                self.wall(bx, y, y + bh)
                self.solids.append((bx, y, bx + w, y + bh))
            elif kind == 'C':
                _, ex, length, y = e
                cx = left + ex
                self.wall(cx, top - 400, y)
                self.ceiling(cx, cx + length, y)
                self.wall(cx + length, top - 400, y)
                self.solids.append((cx, top, cx + length, y))   # drawn from the area's top
        for e in extras:
            self.check_reach(index, left, e)
        # Tiles are drawn on the 80 px grid: terrain off it would be drawn
        # 40 px away from where she stands and bumps.
        for p in list(pieces) + list(extras):
            assert all(v is None or v % TILE == 0 for v in p[1:]), \
                f'stage {self.number} area {index} {p}: off the tile grid'
        start_ground = self.ground_at(left + 100)
        assert start_ground is not None and top + 160 <= start_ground <= top + 440, \
            f'stage {self.number} area {index}: the entry must stand in view'
        self.areas.append((left, top, width, height, int(start_ground - 100)))

    def clearances(self, x1, x2, y):
        """Heights of y above the ground under x1..x2 (pits without a bottom skipped)."""
        heights = []
        for x in range(x1 + 1, x2, 20):
            g = self.ground_at(x)
            if g is not None:
                heights.append(g - y)
        return heights

    def expect(self, ok, problem):
        if not ok:
            self.problems.append(problem)

    def check_reach(self, index, left, e):
        # The heroine must fit under what she can walk beneath (96 px and a
        # margin) and reach the top of what she can climb (two jumps).
        where = f'stage {self.number} area {index} {e}'
        kind = e[0]
        if kind == 'P':
            h = self.clearances(left + e[1], left + e[1] + e[3], e[2])
            self.expect(h and 112 <= min(h) <= 200, f'{where}: clearance {h and min(h)}')
        elif kind == 'B':
            x1, x2, top, bottom = left + e[1], left + e[1] + e[3], e[2], e[2] + e[4]
            under = self.clearances(x1, x2, bottom)
            self.expect(all(u == 0 for u in under) or min(under) >= 112, f'{where}: under {under}')
            sides = [g - top for g in (self.ground_at(x1 - 1), self.ground_at(x2)) if g is not None]
            self.expect(sides and min(sides) <= 160, f'{where}: top {sides}')
        elif kind == 'C':
            h = self.clearances(left + e[1], left + e[1] + e[2], e[3])
            self.expect(h and min(h) >= 112, f'{where}: clearance {h and min(h)}')

    def arena(self):
        left, top, width, height = ARENA
        self.floor(left, ARENA_FLOOR, left + width, ARENA_FLOOR)
        self.wall(left, top - 400, ARENA_FLOOR)
        self.wall(left + width, top - 400, ARENA_FLOOR)
        self.ground.append((left, left + width, ARENA_FLOOR, ARENA_FLOOR))
        self.areas.append((left, top, width, height, ARENA_FLOOR - 100))

    # ---- tiles -----------------------------------------------------------
    def solid(self, x, y):
        g = self.ground_at(x)
        if g is not None and y > g:
            return True
        return any(x1 <= x < x2 and y1 <= y < y2 for x1, y1, x2, y2 in self.solids)

    def tiles(self):
        look = self.look
        grid = [[look['air']] * FILE_COLUMNS for _ in range(ROWS)]
        solid = [[self.solid(c * TILE + 40, r * TILE + 40) for c in range(FILE_COLUMNS)]
                 for r in range(ROWS)]
        for r in range(ROWS):
            for c in range(FILE_COLUMNS):
                if solid[r][c]:
                    open_above = r > 0 and not solid[r - 1][c]
                    grid[r][c] = look['surface'] if open_above else look['fill']
        for x, y, length in self.platforms:
            for c in range(x // TILE, (x + length) // TILE):
                grid[y // TILE][c] = look['platform']
        if 'stairs' in look:
            for x, h, length, dh in self.slopes:
                steps = look['stairs'][(length // TILE, dh > 0)]
                row = min(h, h + dh) // TILE
                for k, letter in enumerate(steps):
                    c = x // TILE + k
                    grid[row][c] = letter
                    for r in range(row + 1, ROWS):
                        grid[r][c] = look['under'] if r == row + 1 else look['fill']
        return [''.join(row) for row in grid]

    # ---- files -----------------------------------------------------------
    def write(self, root):
        assert not self.problems, '\n'.join(self.problems)
        assert len(self.segments) <= 254, f'stage {self.number}: {len(self.segments)} segments'
        for x1, y1, x2, y2 in self.segments:
            a = abs(math.atan2(y2 - y1, x2 - x1))
            if x1 == x2:
                assert y1 < y2, 'walls run downward'
            else:
                assert a < math.pi / 4 or math.pi - a < math.pi / 9, 'floors and ceilings only'
        with open(f'{root}/mapdat/stage{self.number}map.txt', 'w', newline='') as f:
            for s in self.segments:
                f.write('%d, %d, %d, %d\r\n' % s)
        with open(f'{root}/blockmat/stage{self.number}.txt', 'w', newline='') as f:
            for row in self.tiles():
                f.write(row + '\n')
        with open(f'{root}/csv/field{self.number - 1}.csv', 'w', newline='') as f:
            f.write('stage %d areas: rows 0-4 walk-through, row 5 boss arena\r\n' % self.number)
            f.write('left,top,width,height,startY\r\n')
            for a in self.areas:
                f.write('%d,%d,%d,%d,%d\r\n' % a)


# Tile letters: A is open air in every stage. Stages 1, 2, 3 and 6 load
# tiles 0, 1 and 9 only; stage 4 also 2 and 3; stage 5 has the stair set.
PLAIN = {'air': 'A', 'fill': 'B', 'surface': 'J', 'platform': 'J'}
FORT = {'air': 'A', 'fill': 'B', 'surface': 'C', 'platform': 'D'}
# Stage 5: block3 (N) is dressed stone, used for the platforms; of the
# stair set kaidan04/05 (F, G) are the lower and upper half of a 1:2 flight
# up to the right, kaidan06/07 (H, I) the same flight up to the left,
# kaidan03 (E) the stone under a flight and kaidan08 (J) a landing, which
# tops the flat ground.
STAIRS = {'air': 'A', 'fill': 'B', 'surface': 'J', 'platform': 'N', 'under': 'E',
          'stairs': {(2, False): 'FG', (2, True): 'IH'}}


def stage1():
    s = Stage(1, PLAIN)   # the meadow: only its arena is played, the rest is scenery
    s.area(0, 0, 480, 400, [F(480), S(160, -80), F(320), D(80), F(240), G(160, 80), F(240), U(80), F(240)],
           [P(1200, 320, 160)])
    s.area(1, 0, 480, 320, [F(320), S(240, 80), F(240), G(160, 80), F(320), S(160, -80), F(320), D(80), F(160)],
           [P(480, 240, 160), P(1280, 160, 160)])
    s.area(2, 0, 480, 400, [F(560), U(80), F(320), U(80), F(240), D(80), F(240), D(80), F(480)],
           [C(1600, 160, 240)])
    s.area(3, 0, 480, 400, [F(400), G(160, 80), F(240), G(160, 80), F(320), S(240, -80), F(400)],
           [P(960, 240, 240)])
    s.area(4, 0, 480, 320, [F(480), S(160, 80), F(400), U(80), F(320), S(160, 80), F(400)], [B(880, 160, 160, 80)])
    s.arena()
    return s


def stage2():
    s = Stage(2, PLAIN)   # the rain-soaked ruins: broken steps and flooded pits
    s.area(0, 0, 480, 400, [F(400), U(80), F(240), D(80), F(160), G(160, 80), F(160), U(80), F(240),
                            U(80), F(160), D(160), F(80)], [P(720, 240, 160)])
    s.area(1, 0, 960, 400, [F(480), D(80), F(160), D(80), F(160), D(80), F(240), D(160), F(320), U(80), F(480)],
           [P(880, 480, 160), P(1120, 640, 160)])
    s.area(2, 480, 480, 880, [F(400), G(160, 80), F(160), G(160, 80), F(240), U(80), F(320), D(80), F(480)],
           [P(320, 720, 160), P(1520, 720, 240)])
    s.area(3, 480, 480, 880, [F(320), U(80), F(160), U(80), F(160), U(80), F(320), D(80), F(160),
                              D(80), F(160), D(80), F(640)], [C(1440, 240, 640)])
    s.area(4, 0, 960, 400, [F(400), S(240, 80), F(160), S(240, 80), F(320), G(160, 80), F(160),
                            S(160, -80), F(80)], [P(1040, 400, 160), B(1520, 480, 160, 80)])
    s.arena()
    return s


def stage3():
    s = Stage(3, PLAIN)   # the cliffs: ledges and floating platforms
    s.area(0, 0, 480, 400, [F(480), U(80), F(160), U(80), F(320), D(160), F(320), G(160, 80), F(320)],
           [P(1120, 240, 160), P(1280, 320, 160)])
    s.area(1, 0, 960, 400, [F(320), G(160, 80), F(240), D(160), F(160), D(160), F(400), D(80), F(320), U(80), F(160)],
           [P(880, 560, 160), P(1360, 640, 160), P(1600, 560, 160)])
    s.area(2, 480, 960, 880, [F(400), U(80), F(160), U(80), F(240), U(80), F(160), D(80), F(160),
                              G(160, 80), F(240), D(80), F(400)],
           [P(560, 560, 240), P(1120, 640, 160)])
    s.area(3, 0, 960, 400, [F(400), D(160), F(320), D(160), F(240), S(240, 80), F(240), U(80), F(480)],
           [P(400, 400, 160), P(1280, 640, 160), B(800, 640, 80, 80)])
    s.area(4, 480, 480, 880, [F(320), G(160, 80), F(160), U(80), F(240), G(160, 80), F(160), D(80), F(320),
                              U(80), F(320)], [P(1120, 640, 160), P(1280, 720, 160)])
    s.arena()
    return s


def stage4():
    s = Stage(4, FORT)    # the fortress: walls, low ceilings and a drop into the dark
    s.area(0, 0, 480, 400, [F(560), U(80), F(320), D(80), F(240), G(80), F(320), U(80), F(240)],
           [C(640, 240, 160), P(1200, 240, 160)])
    s.area(1, 0, 480, 400, [F(400), U(80), F(240), U(80), F(160), D(160), F(320), G(160, 80), F(480),
                            U(80), F(160)], [C(1040, 320, 240), B(1440, 320, 80, 80)])
    s.area(2, 0, 960, 400, [F(400), D(80), F(160), D(80), F(160), D(160), F(400), G(80), F(400), U(80), F(320)],
           [C(1360, 240, 560), P(800, 560, 160), P(1680, 480, 160)])
    s.area(3, 480, 480, 880, [F(320), U(80), F(320), D(80), F(160), G(80), F(320), U(80), F(240),
                              D(80), F(480)], [C(320, 240, 640), B(1280, 720, 80, 80), P(1520, 720, 160)])
    s.area(4, 480, 480, 880, [F(320), S(240, -80), F(240), S(240, 80), F(240), G(160, 80), F(240), U(80), F(240)],
           [C(1040, 240, 640), P(1600, 640, 160)])
    s.arena()
    return s


def stage5():
    s = Stage(5, STAIRS)  # the temple: long stairways up and down
    s.area(0, 0, 480, 400, [F(320), S(160, -80), F(240), S(160, -80), F(240), S(160, 80), F(240),
                            S(160, 80), F(160)], [P(160, 240, 160)])
    s.area(1, 0, 960, 400, [F(320), S(160, 80), F(240), S(160, 80), F(240), S(160, 80), F(160),
                            S(160, 80), F(320)], [P(1600, 560, 160)])
    s.area(2, 480, 960, 880, [F(240), S(160, -80), F(160), S(160, -80), F(160), S(160, -80), F(240),
                              S(160, 80), F(240), S(160, 80), F(80)], [P(1040, 480, 160)])
    s.area(3, 0, 480, 400, [F(320), S(160, -80), F(400), G(160, 80), F(160), S(160, 80), F(320), U(80), F(240)],
           [C(960, 160, 160)])
    s.area(4, 0, 480, 320, [F(400), S(160, 80), F(240), U(80), F(160), S(160, -80), F(400), S(160, 80), F(240)],
           [P(640, 240, 160)])
    s.arena()
    return s


def stage6():
    s = Stage(6, PLAIN)   # the sanctum: everything at once, and pits without a bottom
    s.area(0, 0, 480, 400, [F(400), U(160), F(240), D(160), F(160), G(80), F(240), S(240, -80), F(160),
                            D(80), F(160)], [P(960, 240, 160), C(1280, 160, 160)])
    s.area(1, 0, 960, 400, [F(400), D(160), F(240), G(80), F(240), D(160), F(320), U(80), F(240),
                            U(160), F(240)], [P(800, 400, 160), P(1120, 560, 160), B(1360, 560, 80, 80)])
    s.area(2, 480, 960, 880, [F(320), U(80), F(160), U(80), F(240), G(160, 80), F(160), U(80), F(320),
                              D(160), F(400)], [C(1520, 160, 640), P(1680, 640, 160)])
    s.area(3, 0, 960, 400, [F(320), S(240, 80), F(160), D(160), F(240), G(80), F(240), U(160), F(320),
                            D(160), F(160)], [P(800, 480, 160), P(1680, 480, 160)])
    s.area(4, 480, 480, 880, [F(400), G(80), F(240), U(80), F(160), U(80), F(240), D(160), F(320),
                              G(160, 80), F(240)], [C(1120, 160, 640), P(1520, 720, 160)])
    s.arena()
    return s


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'dat')
    for sub in ('mapdat', 'blockmat', 'csv'):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    failed = False
    for make in (stage1, stage2, stage3, stage4, stage5, stage6):
        try:
            stage = make()
            stage.write(root)
        except AssertionError as e:
            print(e)
            failed = True
            continue
        print('stage %d: %d segments' % (stage.number, len(stage.segments)))
    return 1 if failed else 0


if __name__ == '__main__':
    raise SystemExit(main())

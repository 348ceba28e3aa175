/*
 * Holds the fixed tables the story pictures are held to. These give each place's name as the
 * scripts spell it, each backdrop's path with the places it can stand for, the sights it shows and
 * its hour, and each portrait character with the sprite it is drawn from. Places and sights are
 * bitmasks built from the enum bits, so one entry can carry several of them joined with |. The
 * four functions at the end hand the static arrays out as read-only spans. Array order is part of
 * their meaning: a cast entry's position is its portrait character number.
 */
#include "tools/mediagen/story_cast.h"

namespace {

// Each constant is one bit per place from PlaceBit, so ROAD is 1 << 2 = 4. A backdrop that stands
// for two places would OR two of these.
constexpr unsigned VILLAGE = PlaceBit(PLACE_VILLAGE), ASH_CITY = PlaceBit(PLACE_ASH_CITY),
                   ROAD = PlaceBit(PLACE_ROAD), MARSH = PlaceBit(PLACE_RAIN_MARSH),
                   VALLEY = PlaceBit(PLACE_WIND_VALLEY), CAVE = PlaceBit(PLACE_CRYSTAL_CAVE),
                   STAIRS = PlaceBit(PLACE_TOWER_STAIRS), HALL = PlaceBit(PLACE_TOWER_HALL),
                   TOP = PlaceBit(PLACE_TOWER_TOP);

// Pairs each place with the name the scripts' place comment lines give it, so each name must be
// spelled exactly as the scripts write it.
const PlaceName PLACE_NAMES[] = {
    {PLACE_VILLAGE, "ゼルカの村"},
    {PLACE_ASH_CITY, "灰の都"},
    {PLACE_ROAD, "塔への道"},
    {PLACE_RAIN_MARSH, "雨の湿原"},
    {PLACE_WIND_VALLEY, "風切りの谷"},
    {PLACE_CRYSTAL_CAVE, "水晶の洞窟"},
    {PLACE_TOWER_STAIRS, "塔の階段"},
    {PLACE_TOWER_HALL, "塔の大広間"},
    {PLACE_TOWER_TOP, "塔の頂"},
};

// Each constant is one bit per sight, combined with |. For example, CLIFFS | BLADES is 8 | 16 =
// 24, the valley backdrop's sights.
constexpr unsigned RAIN = SightBit(SIGHT_RAIN_FALLING), HELD_RAIN = SightBit(SIGHT_RAIN_HELD),
                   CLEARING = SightBit(SIGHT_CLOUDS_PARTING), CLIFFS = SightBit(SIGHT_CLIFFS),
                   BLADES = SightBit(SIGHT_BLADES), WHITE_WINGS = SightBit(SIGHT_WHITE_WINGS),
                   STOLEN_LIGHTS = SightBit(SIGHT_STOLEN_LIGHTS), SPELLS = SightBit(SIGHT_CARVED_SPELLS),
                   CRYSTAL_LIGHT = SightBit(SIGHT_LIGHT_IN_CRYSTAL), ALTAR = SightBit(SIGHT_ALTAR),
                   HALO = SightBit(SIGHT_HALO), MESSENGER_ROOM = SightBit(SIGHT_MESSENGER_ROOM),
                   HORNED_HELM = SightBit(SIGHT_HORNED_HELM), SWORD = SightBit(SIGHT_SWORD_IN_HAND);

// The pictures text04, text08, text09 and back01 sit in several stages'
// tables, so each shows one place that any stage's script may go back to.
// The marsh has three weathers: its rain, the rain held still before its
// witch, and the sky clearing once she is beaten (text03, which only the
// first two stages load).
const StoryBackdrop BACKDROPS[] = {
    {"dat/img/adv/back01.png", ASH_CITY, ALTAR, HOUR_DUSK,
     "the burnt city at dusk, embers in its tower windows, its broken altar at the back of the square"},
    {"dat/img/adv/back02.png", MARSH, RAIN, HOUR_DAY, "a dark marsh of firs under rain and fog"},
    {"dat/img/adv/back03.png", VALLEY, CLIFFS | BLADES, HOUR_DAY,
     "a valley between steep cut-scarred cliffs, its floor bristling with stuck blades"},
    {"dat/img/adv/back04.png", CAVE, CRYSTAL_LIGHT, HOUR_UNSEEN,
     "a cave of glowing blue crystals, a small warm light deep in the tallest"},
    {"dat/img/adv/back05.png", STAIRS, 0, HOUR_NIGHT, "the tower's outer stair climbing into a night sky"},
    {"dat/img/adv/back06.png", TOP, STOLEN_LIGHTS, HOUR_NIGHT,
     "the tower top above the clouds in a sea of stars, the stolen lights swirling in its sky"},
    {"dat/img/back/text01.png", ASH_CITY, ALTAR, HOUR_DUSK,
     "the square of the burnt city, veiled dark, the bone warden risen on it in front of the broken altar"},
    {"dat/img/back/text02.png", MARSH, HELD_RAIN, HOUR_DAY, "deep in the marsh, veiled dark, the raindrops hanging still"},
    {"dat/img/back/text03.png", MARSH, CLEARING, HOUR_DAY,
     "the marsh after the rain, the clouds parting and light falling in"},
    {"dat/img/back/text04.png", ROAD, 0, HOUR_NIGHT, "a road by night, the tower a thin shadow far off"},
    {"dat/img/back/text05.png", CAVE, CRYSTAL_LIGHT, HOUR_UNSEEN,
     "the cave's deepest chamber, crystal pillars, a small warm light deep in the tallest"},
    {"dat/img/back/text06.png", STAIRS, 0, HOUR_NIGHT, "the stair seen from below, veiled dark"},
    {"dat/img/back/text07.png", HALL, SPELLS, HOUR_UNSEEN,
     "the tower's great hall, red banners between pillars, spell-script carved round its arches"},
    {"dat/img/back/text08.png", ROAD, 0, HOUR_DUSK, "a road at dusk, the tower on the horizon"},
    {"dat/img/back/text09.png", VILLAGE, 0, HOUR_NIGHT, "the heroine's village by night, every window dark"},
    {"dat/img/back/sashie01.png", ASH_CITY, 0, HOUR_DUSK, "three cages in the burnt city, a captive in each"},
    {"dat/img/back/sashie02.png", TOP, WHITE_WINGS | HALO | ALTAR, HOUR_NIGHT,
     "Wexa drawn large at the tower top, her bust rising behind a great altar on a stepped dais, haloed, "
     "white wings spread"},
    {"dat/img/back/sashie03.png", TOP, STOLEN_LIGHTS, HOUR_NIGHT,
     "the three sages of light coming down out of the swirling lights at the tower top"},
    {"dat/img/back/sashie04.png", TOP, MESSENGER_ROOM, HOUR_NIGHT,
     "the freed lights falling from the tower top like stars, someone waving in the messenger room's lit window"},
    {"dat/img/back/sashie05.png", VILLAGE, 0, HOUR_NIGHT,
     "the heroine's village by night, every window lit again, the last freed lights sinking to its roofs"},
};

// Each entry's position is its portrait character number 0-8, so reordering or inserting an entry
// renumbers every later character. index picks the partner or boss sprite, and a boss's index is
// its stage minus one: index 1 is the marsh witch of the second stage. sights lists only what
// every portrait of the character shows, which is why only the knight carries helm and sword and
// only the tower mage carries halo and wings.
const CastMember CAST[] = {
    {"ゼルカ", FIGURE_HEROINE, 0, 0, "the heroine: pale hair in a ponytail, teal coat, red scarf"},
    {"ドルヴァナ", FIGURE_PARTNER, 0, 0, "the spear partner: red hair, armour and cape"},
    {"ジネット", FIGURE_PARTNER, 1, 0, "the dash partner: spiky blond hair, green tunic, yellow scarf"},
    {"タムレル", FIGURE_PARTNER, 2, 0, "the barrage partner: lilac hair, robe and hat"},
    {"ケストラ", FIGURE_BOSS, 1, 0, "the rain witch of the marsh: long hair, dress, wings"},
    {"ウルヴェーン", FIGURE_BOSS, 2, 0, "the blade smith of the valley: turban, robe"},
    {"イシュム", FIGURE_BOSS, 3, 0, "the crystal witch of the cave: long teal hair, robe"},
    {"コルヴ", FIGURE_BOSS, 4, HORNED_HELM | SWORD,
     "the knight of the great hall: horned steel helm, armour, cape, sword held upright"},
    {"ウェクサ", FIGURE_BOSS, 5, HALO | WHITE_WINGS, "the mage of the tower top: halo, white wings, white robe"},
};

// The first stage's bone warden never speaks (text01 shows it); the sages
// appear in sashie03.
const char* const FACELESS[] = {"三賢者"};

}  // namespace

// Each array converts to a span over its static storage. The span stays valid for the whole run
// and carries the array's length without a separate count.
std::span<const PlaceName> StoryPlaceNames() { return PLACE_NAMES; }
std::span<const StoryBackdrop> StoryBackdrops() { return BACKDROPS; }
std::span<const CastMember> StoryCast() { return CAST; }
// Holds one name, the three sages, whose scene is shown by sashie03.
std::span<const char* const> FacelessSpeakers() { return FACELESS; }

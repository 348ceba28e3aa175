// What the story pictures show, kept beside the manifest so the scripts can be
// held to them: the places each backdrop can stand for and the sights in it
// that words may name, and whose face each portrait set is and which sprite
// it is drawn from. No SDL here.
#pragma once

#include <span>

// Where a story line is set. The script files name the place of their lines
// in comment lines ("/ 場所: 雨の湿原"); each backdrop shows one or more places.
enum StoryPlace {
    PLACE_VILLAGE,        // ゼルカの村
    PLACE_ASH_CITY,       // 灰の都, the first stage
    PLACE_ROAD,           // 塔への道, the road with the tower far off
    PLACE_RAIN_MARSH,     // 雨の湿原, the second stage
    PLACE_WIND_VALLEY,    // 風切りの谷, the third stage
    PLACE_CRYSTAL_CAVE,   // 水晶の洞窟, the fourth stage
    PLACE_TOWER_STAIRS,   // 塔の階段, the fifth stage's way up
    PLACE_TOWER_HALL,     // 塔の大広間, the fifth stage's boss hall
    PLACE_TOWER_TOP,      // 塔の頂, the sixth stage
    PLACE_COUNT,
};

constexpr unsigned PlaceBit(StoryPlace p) { return 1u << p; }

struct PlaceName {
    StoryPlace place;
    const char* name;     // as the scripts write it, UTF-8
};

// What a picture, backdrop or portrait, shows that a line's words may name.
enum StorySight {
    SIGHT_RAIN_FALLING,   // rain falling in streaks
    SIGHT_RAIN_HELD,      // raindrops hanging still in the air
    SIGHT_CLOUDS_PARTING, // a rift of clear sky, light falling through it
    SIGHT_CLIFFS,         // steep cliff walls
    SIGHT_BLADES,         // blades stuck in the ground
    SIGHT_WHITE_WINGS,    // white wings spread wide
    SIGHT_STOLEN_LIGHTS,  // the stolen lights swirling in the sky
    SIGHT_CARVED_SPELLS,  // spell-script carved into the walls
    SIGHT_LIGHT_IN_CRYSTAL, // a small warm light deep in a crystal
    SIGHT_ALTAR,          // an altar
    SIGHT_HALO,           // a ring of light over the head
    SIGHT_MESSENGER_ROOM, // the messenger room's lit window, someone waving in it
    SIGHT_HORNED_HELM,    // a steel helm with horns
    SIGHT_SWORD_IN_HAND,  // a sword held upright
};

constexpr unsigned SightBit(StorySight s) { return 1u << s; }

// The time of day a backdrop's sky shows, in the order a day runs; a place
// seen without its sky (a cave, a hall) shows none.
enum StoryHour { HOUR_UNSEEN, HOUR_DAY, HOUR_DUSK, HOUR_NIGHT };

struct StoryBackdrop {
    const char* path;     // as the stage loaders name it
    unsigned places;      // PlaceBit of every place it can stand for
    unsigned sights;      // SightBit of everything it shows that words name
    StoryHour hour;
    const char* shows;
};

// Which sprite a portrait character is drawn from.
enum CastFigure { FIGURE_HEROINE, FIGURE_PARTNER, FIGURE_BOSS };

struct CastMember {
    const char* name;     // the speaker's name in the scripts, UTF-8
    CastFigure figure;
    int index;            // partner 0-2, or boss 0-5 (the boss of stage index + 1)
    unsigned sights;      // SightBit of everything every portrait of it shows that words name
    const char* shows;
};

std::span<const PlaceName> StoryPlaceNames();
std::span<const StoryBackdrop> StoryBackdrops();
// Indexed by portrait character 0-8.
std::span<const CastMember> StoryCast();
// Speakers who have no portrait and are shown by the backdrop instead.
std::span<const char* const> FacelessSpeakers();

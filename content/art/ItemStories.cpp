/*
 * Holds two constant tables of emoji text: a raw item, product and story for each production line,
 * and one picture for each boost. Nothing here runs; the entries only point to string literals.
 * The included header declares both arrays extern, which gives these const definitions external
 * linkage; without it they would be private to this file. Position is the only key, so reordering
 * entries changes what a line makes.
 */
#include "content/art/ItemStories.h"

namespace ItemStories {

const std::array<ItemStory, kLines> lines{{
    {"\U0001F331", "\U0001F33B", "seed to sunflower"},
    {"\U0001F95A", "\U0001F423", "egg to chick"},
    {"\U0001F95B", "\U0001F9C0", "milk to cheese"},
    {"\U0001FAB5", "\U0001FA91", "wood to chair"},
    {"\U0001F347", "\U0001F377", "grapes to wine"},
    {"\U0001F33E", "\U0001F35E", "wheat to bread"},
    {"\U0001FAD8", "\u2615", "beans to coffee"},
    {"\U0001F34B", "\U0001F9C3", "lemon to juice"},
    {"\U0001F345", "\U0001F355", "tomato to pizza"},
    {"\U0001F954", "\U0001F35F", "potato to fries"},
    {"\U0001F33D", "\U0001F37F", "corn to popcorn"},
    {"\U0001F34E", "\U0001F967", "apple to pie"},
    {"\U0001F41F", "\U0001F363", "fish to sushi"},
    {"\U0001F35A", "\U0001F359", "rice to rice ball"},
    {"\U0001F9F5", "\U0001F455", "thread to shirt"},
    {"\U0001F343", "\U0001F375", "leaves to tea"},
    {"\U0001F41D", "\U0001F36F", "bee to honey"},
    {"\U0001F353", "\U0001F370", "strawberry to cake"},
    {"\U0001FAA8", "\U0001F48E", "rock to gem"},
    {"\U0001F9F1", "\U0001F3E0", "bricks to house"},
    {"\U0001F4A7", "\U0001F9CA", "water to ice"},
    {"\U0001F34C", "\U0001F366", "banana to ice cream"},
    {"\U0001F955", "\U0001F407", "carrot to rabbit"},
    {"\U0001F41B", "\U0001F98B", "caterpillar to butterfly"},
    {"\u2601\uFE0F", "\U0001F308", "cloud to rainbow"},
    {"\U0001F9C8", "\U0001F950", "butter to croissant"},
    {"\U0001F411", "\U0001F9F6", "sheep to yarn"},
    {"\U0001F4C4", "\U0001F4D6", "paper to book"},
    {"\U0001F3A8", "\U0001F5BC\uFE0F", "paint to picture"},
    {"\U0001FA99", "\U0001F4B0", "coin to money bag"},
    {"\U0001F50B", "\U0001F4A1", "battery to light bulb"},
    {"\U0001F50C", "\U0001F4FA", "plug to television"},
    {"\u2699\uFE0F", "\u23F0", "cog to alarm clock"},
    {"\U0001F50D", "\U0001F4F7", "lens to camera"},
    {"\U0001F529", "\U0001F6B2", "bolts to bicycle"},
    {"\U0001F6DE", "\U0001F697", "wheel to car"},
    {"\U0001F388", "\U0001F389", "balloon to party"},
    {"\U0001F3B5", "\U0001F3B8", "tune to guitar"},
    {"\U0001FAA1", "\U0001F9F8", "needle to teddy bear"},
    {"\U0001FAB6", "\U0001FA81", "feather to kite"},
    {"\U0001F330", "\U0001F333", "chestnut to tree"},
    {"\U0001F965", "\U0001F379", "coconut to cocktail"},
    {"\U0001FAD0", "\U0001F9C1", "blueberries to cupcake"},
    {"\u26FD", "\U0001F680", "fuel to rocket"},
    {"\U0001F969", "\U0001F354", "meat to burger"},
}};

// Boost k is at index k - 1, so the order must follow the buff numbers.
const std::array<const char*, kEventItems> eventItems{
    "\u26A1", "\U0001F3ED", "\U0001F380", "\U0001F525", "\U0001F5FF", // speed, production, gifts, super, statue
};

} // namespace ItemStories

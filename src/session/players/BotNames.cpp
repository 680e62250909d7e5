// The bots' names. Handles mix the wasteland's English and Spanish; none belongs to anyone real.

#include "session/players/BotUtilities.h"

#include <array>
#include <utility>

namespace gf {

namespace {

// The size is written out, so it has to change along with the list: a surplus name does not
// compile, while a missing one leaves an empty view at the end that could be drawn as a name. A
// name entered twice would be twice as likely to come up. The accented entries take more bytes
// than letters in UTF-8, so a byte count is not their length on screen.
constexpr std::array<std::string_view, 200> usernames = {
    "RustHound",  "DuneBiter",   "GritLord",   "Polvorin",   "Chatarra77",  "ScrapWidow", "Tuerca",     "Cascabel",
    "AxleGrease", "Zarvok",      "Kelvix",     "Morrapo",    "SandGnasher", "Vultrix",    "Brakeless",  "Humareda",
    "ChromeJaw",  "DustDevil9",  "Quemado",    "PistonPete", "Raspa",       "GearTooth",  "Marrok",     "Nitrox",
    "Coyotazo",   "Ashmouth",    "Bujia",      "Torkan",     "Zafiro88",    "RoadRasp",   "Ferrox",     "Sidewind",
    "Calcinado",  "Grimlug",     "Tanquero",   "BoltEater",  "Drossel",     "Escoria",    "Velkar",     "Mugre",
    "RedlineRex", "Hollowtread", "Kraggle",    "Sulfurio",   "Chispazo",    "TireFire",   "Ozmund",     "Baldosa",
    "Ratchet42",  "Scorchling",  "Zumbido",    "Clunkard",   "Oxidado",     "Vexbolt",    "Lagartija",  "Grindle",
    "Carbonilla", "SkidMark",    "Dravik",     "Brumoso",    "Huesos",      "WreckHawk",  "Salitre",    "Tornillo3",
    "Gullrat",    "Pedregal",    "Fumarola",   "CrankCase",  "Zorrillo",    "Thrak",      "Desguace",   "RivetRat",
    "Yunque",     "Quillix",     "Cardo",      "MudFlap",    "Arenisca",    "Blastula",   "Kobrak",     "Alambre",
    "Grizzbolt",  "Sediento",    "Wastrel",    "Remache",    "ShardNose",   "Espolon",    "Tumbleweed", "Carroña",
    "Voxar",      "Gasolina",    "Cinderjack", "Brasa",      "HexWheel",    "Rugido",     "Dunewraith", "Pinchazo",
    "Gorvak",     "Traqueteo",   "ClutchKid",  "Moho",       "Sparkplug7",  "Serrucho",   "Glarr",      "Polvo",
    "Muffler",    "Rastrojo",    "Zerkon",     "Cactus99",   "JunkCrown",   "Quebrada",   "Throttle",   "Mofeta",
    "Ironjaw",    "Desierto",    "Krunch",     "Lodazal",    "Shrapnel",    "Cuervo",     "Bramble",    "Soplete",
    "Turbosaur",  "Arrastre",    "Frizzle",    "Pozo",       "GravelGut",   "Cangrejo",   "Zinc",       "Badlands",
    "Candela",    "Octane",      "Espino",     "Raptorex",   "Roca",        "Stallion5",  "Barranco",   "Gnarl",
    "Cobre",      "Hotrod",      "Tizon",      "Whiplash",   "Alacran",     "Scrapper",   "Lumbre",     "Drift",
    "Sequia",     "Kettle",      "Plomo",      "Fangdrive",  "Buitre",      "Clank",      "Humo",       "Ripsnort",
    "Serpentina", "Junkyard",    "Tormenta",   "Muzzle",     "Caldera",     "Jolt",       "Grava",      "Spinout",
    "Nopal",      "Wrench",      "Ceniza",     "Haywire",    "Rayo",        "Brimstone",  "Hierro",     "Sprocket",
    "Chatarrero", "Gearhead",    "Lobo",       "Backfire",   "Rocoso",      "Exhaust",    "Acero",      "Dieselpunk",
    "Bronco",     "Carburo",     "Overdrive",  "Garra",      "Fishtail",    "Herrumbre",  "Gasket",     "Colmillo",
    "Rebar",      "Pantano",     "Ignition",   "Mecha",      "Flywheel",    "Trueno",     "Hubcap",     "Chasis",
    "Redhorn",    "Cobalto",     "Sawtooth",   "Volcan",     "Camshaft",    "Bravo21",    "Junkrat",    "Pólvora",
};

// GetRandomUsername holds back the last seven names drawn, so ten entries leave at least three to
// choose from. With seven or fewer, the list could run dry and names would repeat within a race.
// The "BOT " prefix is part of the name itself; no code here adds it.
constexpr std::array<std::string_view, 10> botsUsernames = {
    "BOT Rhea", "BOT Dusty", "BOT Ignacio", "BOT Marta", "BOT Cody",
    "BOT Lupe", "BOT Wren",  "BOT Tobias",  "BOT Nell",  "BOT Ramiro",
};

using StoryNames = std::array<std::string_view, 5>;

// Each car tag has its own cast of five, picked by index in GetStoryUsername, so the order within
// a row decides who appears. Index 6 wraps to 1, the second name, and -1 to the fifth. A row with
// fewer than five would compile and hand out empty names.
constexpr std::array<std::pair<std::string_view, StoryNames>, 6> botsStoryUsernames = {{
    {"Eleanor", {"Dana Ruskin", "Hollis Crane", "Mara Velez", "Jory Blackwood", "Inés Tarrago"}},
    {"Predator", {"Cato Brennan", "Rosa Quillon", "Dex Harlow", "Paz Ordóñez", "Linus Fairweather"}},
    {"Kombat", {"Bruna Holt", "Gideon Sledge", "Tamsin Rook", "Ulises Barro", "Kit Mallowby"}},
    {"KissingBug", {"Nina Corbel", "Rafa Espino", "Odile Marsh", "Benny Tovar", "Cleo Stroud"}},
    {"PussyWagon", {"Vera Castellan", "Milo Tanager", "Lola Quiroga", "Anders Vell", "Sunny Arkwright"}},
    {"Wraith", {"Soren Vasque", "Maren Ashgrove", "Teo Calavera", "Ilse Varga", "Quint Morrow"}},
}};

} // namespace

// The span points straight at the table, which lives as long as the program, so callers may keep
// the views without copying.
std::span<const std::string_view> BotUtilities::Usernames() {
    return usernames;
}

std::span<const std::string_view> BotUtilities::BotsUsernames() {
    return botsUsernames;
}

// The tag must match exactly, case included.
std::span<const std::string_view> BotUtilities::StoryUsernames(std::string_view carTag) {
    // Bound by reference on purpose: the returned span has to point into the table, and would
    // dangle if `names` were a copy local to the loop.
    for (auto& [tag, names] : botsStoryUsernames)
        if (tag == carTag) return names;
    // An unknown tag gives an empty span, which GetStoryUsername turns into an empty name.
    return {};
}

} // namespace gf

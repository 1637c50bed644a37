// The content of the 100 levels: a title and six words, each with its start cell and direction.
// Words are kept letter for letter as the game shows them.
#include "level_table.h"

// Constant data: each entry lays six words on a grid numbered row by row, nine cells to a row, so
// Bottom adds 9 and TopR subtracts 8. Words may share a cell where their letters agree: in the
// first entry CAT covers 40, 41, 42 and TIGER starts on that T. A space takes no cell: DIM SUM
// covers 46, 38, 30, 22, 14, 6. A changed word must stay within 0 to 89, not wrap past a row's
// end, and match the words it crosses. An extra entry fails to compile, but a missing one leaves a
// value-initialized entry last.
const std::array<LevelEntry, 100> kLevelTable{{
    {"Animal", {{{"DOG", 9, Dir::Bottom}, {"CAT", 40, Dir::Right}, {"CHICKEN", 71, Dir::Top}, {"TIGER", 42, Dir::Bottom}, {"FOX", 65, Dir::BottomR}, {"DUCK", 22, Dir::Bottom}}}},  // 1
    {"Food", {{{"SUSHI", 4, Dir::Bottom}, {"MEATLOAF", 55, Dir::Right}, {"TRUFFLES", 26, Dir::Bottom}, {"TACOS", 65, Dir::TopR}, {"DIM SUM", 46, Dir::TopR}, {"NATTO", 82, Dir::Right}}}},  // 2
    {"Sport", {{{"ARCHERY", 2, Dir::BottomR}, {"JIANZI", 0, Dir::Right}, {"PARKOUR", 87, Dir::TopL}, {"BOXING", 38, Dir::Bottom}, {"FITNESS", 6, Dir::Bottom}, {"GOLF", 83, Dir::Right}}}},  // 3
    {"Martial Art", {{{"CAPOEIRA", 71, Dir::TopL}, {"KARATE", 44, Dir::BottomL}, {"SUMO", 89, Dir::Left}, {"VOVINAM", 18, Dir::Right}, {"SAMBO", 69, Dir::Left}, {"SYSTEMA", 81, Dir::Top}}}},  // 4
    {"Flower", {{{"TULIP", 23, Dir::BottomL}, {"ORCHID", 86, Dir::Top}, {"ROSE", 85, Dir::Right}, {"BLUEBELL", 17, Dir::Bottom}, {"SUNFLOWER", 0, Dir::Right}, {"CROCUS", 68, Dir::TopL}}}},  // 5
    {"Job", {{{"DEVELOPER", 81, Dir::Right}, {"DESIGNER", 1, Dir::BottomR}, {"ECONOMIST", 84, Dir::Top}, {"ENGINEER", 11, Dir::Bottom}, {"ARTIST", 53, Dir::TopL}, {"ACTOR", 53, Dir::Top}}}},  // 6
    {"Drink", {{{"MILK", 54, Dir::BottomR}, {"SODA", 31, Dir::TopR}, {"SMOOTHIE", 80, Dir::Top}, {"COCOA", 1, Dir::Right}, {"COFFEE", 0, Dir::Bottom}, {"WATER", 49, Dir::Bottom}}}},  // 7
    {"Music", {{{"POP", 2, Dir::BottomL}, {"JAZZ", 42, Dir::TopL}, {"ROCK", 57, Dir::Right}, {"DISCO", 83, Dir::TopR}, {"AMBIENT", 11, Dir::Bottom}, {"SOUL", 5, Dir::BottomR}}}},  // 8
    {"Furniture", {{{"CABINET", 65, Dir::Right}, {"BENCH", 79, Dir::Top}, {"BED", 6, Dir::BottomL}, {"CURTAINS", 10, Dir::Bottom}, {"CARPET", 88, Dir::Left}, {"MIRROR", 78, Dir::TopL}}}},  // 9
    {"Musical Instrument", {{{"ACCORDION", 72, Dir::Right}, {"GUITAR", 69, Dir::Top}, {"ORGAN", 4, Dir::BottomL}, {"RECORDER", 13, Dir::Bottom}, {"SAXOPHONE", 17, Dir::Bottom}, {"FLUTE", 63, Dir::Right}}}},  // 10
    {"Animal", {{{"NARWHAL", 43, Dir::Left}, {"OPOSSUM", 11, Dir::Right}, {"BABOON", 33, Dir::Bottom}, {"TAHR", 72, Dir::TopR}, {"MARGAY", 45, Dir::Top}, {"ALLIGATOR", 81, Dir::Right}}}},  // 11
    {"Food", {{{"PIZZA", 22, Dir::BottomR}, {"SOBA", 57, Dir::Right}, {"RISOTTO", 79, Dir::Left}, {"PENNE", 36, Dir::TopR}, {"RAMEN", 71, Dir::Top}, {"YUSHENG", 63, Dir::TopR}}}},  // 12
    {"City", {{{"TOKYO", 3, Dir::Right}, {"SHANGHAI", 81, Dir::TopR}, {"NEWYORK", 10, Dir::Bottom}, {"MOSCOW", 36, Dir::BottomR}, {"MUMBAI", 17, Dir::Left}, {"SEOUL", 56, Dir::TopR}}}},  // 13
    {"Sport", {{{"BADMINTON", 9, Dir::Bottom}, {"DANCESPORT", 89, Dir::Top}, {"BOWLING", 9, Dir::Right}, {"CRICKET", 73, Dir::Right}, {"TENNIS", 8, Dir::BottomL}, {"CURLING", 76, Dir::Top}}}},  // 14
    {"Martial Art", {{{"OKICHITAW", 7, Dir::Bottom}, {"JEET KUNE DO", 89, Dir::Top}, {"KRAV MAGA", 16, Dir::Left}, {"TAEKWONDO", 0, Dir::Bottom}, {"AIKIDO", 28, Dir::BottomR}, {"KENDO", 55, Dir::TopR}}}},  // 15
    {"Flower", {{{"DAFFODIL", 82, Dir::TopR}, {"DANDELION", 1, Dir::Bottom}, {"SNOWDROP", 6, Dir::Bottom}, {"HYACINTH", 72, Dir::Top}, {"GERANIUM", 79, Dir::Top}, {"PEONY", 47, Dir::BottomR}}}},  // 16
    {"Job", {{{"PHYSICIAN", 63, Dir::Right}, {"ATTORNEY", 7, Dir::Left}, {"ACTRESS", 70, Dir::Top}, {"CHEF", 14, Dir::BottomR}, {"COACH", 68, Dir::TopL}, {"DENTIST", 29, Dir::BottomR}}}},  // 17
    {"Music", {{{"FOLK", 14, Dir::Right}, {"BLUES", 13, Dir::BottomL}, {"COUNTRY", 22, Dir::Bottom}, {"FUNK", 59, Dir::BottomR}, {"REGGAE", 28, Dir::Bottom}, {"ELECTRO", 81, Dir::Right}}}},  // 18
    {"Furniture", {{{"ARMOIRE", 16, Dir::Left}, {"BASSINET", 7, Dir::Bottom}, {"CHANDELIER", 0, Dir::Bottom}, {"BUREAU", 64, Dir::TopR}, {"HIGHCHAIR", 89, Dir::Left}, {"HUTCH", 65, Dir::Top}}}},  // 19
    {"Musical Instrument", {{{"BAGPIPES", 62, Dir::Left}, {"HARMONICA", 4, Dir::Bottom}, {"TRIANGLE", 88, Dir::Top}, {"KEYBOARD", 65, Dir::Top}, {"MANDOLIN", 81, Dir::Top}, {"OBOE", 40, Dir::TopR}}}},  // 20
    {"Food", {{{"MOCHI", 52, Dir::TopL}, {"CORNBREAD", 17, Dir::BottomL}, {"FAJITAS", 78, Dir::TopL}, {"ODEN", 13, Dir::BottomL}, {"GELATO", 71, Dir::Left}, {"COFFEE", 82, Dir::Right}}}},  // 21
    {"City", {{{"BEIJING", 12, Dir::Bottom}, {"KARACHI", 77, Dir::Top}, {"ISTANBUL", 17, Dir::Left}, {"TIANJIN", 83, Dir::Right}, {"MEXICO CITY", 0, Dir::Bottom}, {"PARIS", 60, Dir::TopL}}}},  // 22
    {"Weather", {{{"COMET", 56, Dir::Top}, {"BLIZZARD", 25, Dir::BottomL}, {"BREEZE", 45, Dir::TopR}, {"GLACIER", 2, Dir::BottomR}, {"STORM", 31, Dir::BottomL}, {"RAIN", 55, Dir::BottomR}}}},  // 23
    {"Animal", {{{"SWORDFISH", 5, Dir::Bottom}, {"CORMORANT", 89, Dir::Left}, {"WOLVERINE", 73, Dir::Top}, {"WARTHOG", 73, Dir::Right}, {"WALRUS", 8, Dir::BottomL}, {"TURKEY", 35, Dir::Bottom}}}},  // 24
    {"Sport", {{{"SURFING", 63, Dir::TopR}, {"HOCKEY", 36, Dir::BottomR}, {"FENCING", 0, Dir::BottomR}, {"GYM", 75, Dir::TopR}, {"RACING", 45, Dir::TopR}, {"CYCLING", 87, Dir::Left}}}},  // 25
    {"Dog Breed", {{{"RETRIEVER", 9, Dir::Right}, {"BULLDOG", 20, Dir::Bottom}, {"SHEPHERD", 89, Dir::Left}, {"CORGI", 73, Dir::TopR}, {"HUSKY", 80, Dir::TopL}, {"POODLE", 64, Dir::Right}}}},  // 26
    {"Cat Breed", {{{"ABYSSINIAN", 1, Dir::Bottom}, {"BENGAL", 57, Dir::TopR}, {"BIRMAN", 10, Dir::Right}, {"MANX", 35, Dir::TopL}, {"SPHYNX", 44, Dir::Bottom}, {"TIFFANIE", 18, Dir::Bottom}}}},  // 27
    {"Job", {{{"ACCOUNTANT", 81, Dir::Top}, {"BARTENDER", 14, Dir::Bottom}, {"PAINTER", 25, Dir::Bottom}, {"CARPENTER", 6, Dir::Bottom}, {"BUTCHER", 66, Dir::Top}, {"CASHIER", 28, Dir::Bottom}}}},  // 28
    {"Music", {{{"ORCHESTRA", 1, Dir::Bottom}, {"ELECTRONIC", 81, Dir::Top}, {"HARD ROCK", 28, Dir::Right}, {"GRUNGE", 39, Dir::Bottom}, {"OPERA", 2, Dir::BottomR}, {"TRANCE", 20, Dir::BottomR}}}},  // 29
    {"Weather", {{{"CIRRUS", 25, Dir::Bottom}, {"ECLIPSE", 63, Dir::TopR}, {"FLURRY", 18, Dir::BottomR}, {"GUST", 21, Dir::Right}, {"GALE", 36, Dir::Bottom}, {"FROST", 50, Dir::BottomL}}}},  // 30
    {"Food", {{{"JAMBALAYA", 17, Dir::BottomL}, {"POT ROAST", 70, Dir::Left}, {"POPCORN", 74, Dir::Right}, {"HOT DOGS", 0, Dir::Bottom}, {"CHORIZO", 1, Dir::Right}, {"MIGAS", 22, Dir::Right}}}},  // 31
    {"Sport", {{{"VOLLEYBALL", 81, Dir::Top}, {"BASEBALL", 27, Dir::Right}, {"FOOTBALL", 89, Dir::Top}, {"SHOOTING", 17, Dir::Left}, {"CLIMBING", 25, Dir::Bottom}, {"ROPING", 37, Dir::BottomR}}}},  // 32
    {"Furniture", {{{"BAR STOOL", 12, Dir::Bottom}, {"BERGERE", 10, Dir::BottomR}, {"BUNK BED", 25, Dir::Bottom}, {"CRADLE", 5, Dir::BottomL}, {"FAUTEUIL", 18, Dir::BottomR}, {"CHEST", 63, Dir::Top}}}},  // 33
    {"City", {{{"SAO PAULO", 0, Dir::Right}, {"SHENZHEN", 26, Dir::Bottom}, {"JAKARTA", 56, Dir::TopR}, {"VALENCIA", 79, Dir::Left}, {"HARBIN", 71, Dir::TopL}, {"ROME", 30, Dir::BottomL}}}},  // 34
    {"Animal", {{{"KANGAROO", 69, Dir::Top}, {"LIONFISH", 17, Dir::Left}, {"OCTOPUS", 27, Dir::BottomR}, {"FIREFLY", 8, Dir::BottomL}, {"QUETZAL", 26, Dir::Bottom}, {"BISON", 54, Dir::TopR}}}},  // 35
    {"Dog Breed", {{{"ROTTWEILER", 5, Dir::Bottom}, {"MASTIFF", 56, Dir::Top}, {"DOBERMAN", 82, Dir::Right}, {"SHIH TZU", 15, Dir::Bottom}, {"SPANIEL", 81, Dir::Top}, {"GRIFFON", 25, Dir::Bottom}}}},  // 36
    {"Weather", {{{"GLAZE", 66, Dir::TopR}, {"SOLSTICE", 76, Dir::Top}, {"THUNDER", 1, Dir::Right}, {"MUGGY", 48, Dir::Bottom}, {"NIMBUS", 32, Dir::Left}, {"MISTY", 21, Dir::BottomR}}}},  // 37
    {"Cat Breed", {{{"BALINESE", 0, Dir::BottomR}, {"BURMESE", 0, Dir::Bottom}, {"DEVON REX", 82, Dir::Right}, {"BURMILLA", 73, Dir::TopR}, {"MUNCHKIN", 8, Dir::Left}, {"PERSIAN", 15, Dir::BottomL}}}},  // 38
    {"Vegetable", {{{"ARTICHOKE", 17, Dir::BottomL}, {"CELTUCE", 27, Dir::Bottom}, {"BROCCOLI", 19, Dir::BottomR}, {"CALABASH", 8, Dir::Bottom}, {"CELERY", 49, Dir::Top}, {"CAPER", 9, Dir::Right}}}},  // 39
    {"Fruit", {{{"AVOCADO", 11, Dir::BottomR}, {"BANANA", 42, Dir::Bottom}, {"COCONUT", 80, Dir::Top}, {"STARFRUIT", 0, Dir::Right}, {"CHERRY", 41, Dir::BottomL}, {"BERRY", 67, Dir::TopL}}}},  // 40
    {"Food", {{{"CIOPPINO", 87, Dir::Top}, {"SCRAPPLE", 88, Dir::Left}, {"CRAB CAKE", 7, Dir::BottomL}, {"KNOEPHLA", 71, Dir::Left}, {"MEATBALL", 72, Dir::Top}, {"BUN CHA", 16, Dir::Bottom}}}},  // 41
    {"City", {{{"GUANGZHOU", 15, Dir::Bottom}, {"BUDAPEST", 25, Dir::Left}, {"MONTREAL", 65, Dir::Top}, {"DONETSK", 79, Dir::Left}, {"MUNICH", 3, Dir::Right}, {"KIEV", 58, Dir::Bottom}}}},  // 42
    {"Sport", {{{"BASKETBALL", 0, Dir::Bottom}, {"DODGEBALL", 17, Dir::Bottom}, {"UNICYCLE", 46, Dir::Right}, {"BIATHLON", 7, Dir::Bottom}, {"SAILING", 28, Dir::BottomR}, {"HUNTING", 82, Dir::Right}}}},  // 43
    {"Furniture", {{{"BED TABLE", 0, Dir::BottomR}, {"BOOKCASE", 7, Dir::Bottom}, {"CANOPY BED", 63, Dir::Right}, {"CREDENZA", 89, Dir::Left}, {"CUSHION", 63, Dir::TopR}, {"HAMMOCK", 18, Dir::Bottom}}}},  // 44
    {"Animal", {{{"ANTEATER", 72, Dir::Right}, {"WALLAROO", 81, Dir::Top}, {"BADGER", 89, Dir::Top}, {"BOBCAT", 2, Dir::BottomR}, {"LIGER", 40, Dir::Left}, {"HORSE", 1, Dir::Bottom}}}},  // 45
    {"Weather", {{{"PARIGEE", 19, Dir::Right}, {"RAINBOW", 21, Dir::Bottom}, {"SPRING", 68, Dir::Top}, {"SUMMER", 0, Dir::Bottom}, {"ROSSBY", 84, Dir::Right}, {"WINTER", 12, Dir::BottomR}}}},  // 46
    {"Dog Breed", {{{"DACHSHUND", 81, Dir::Right}, {"SCHNAUZER", 7, Dir::Bottom}, {"HAVANESE", 44, Dir::Left}, {"CHIHUAHUA", 26, Dir::Left}, {"MALTESE", 9, Dir::Bottom}, {"SHIBA INU", 7, Dir::Left}}}},  // 47
    {"Vegetable", {{{"BOK CHOY", 54, Dir::TopR}, {"ARUGULA", 1, Dir::BottomR}, {"CABBAGE", 70, Dir::Top}, {"CASSAVA", 26, Dir::BottomL}, {"CHAYOTE", 9, Dir::BottomR}, {"PARSNIP", 73, Dir::Right}}}},  // 48
    {"City", {{{"LAHORE", 19, Dir::Right}, {"KINSHASA", 70, Dir::TopL}, {"CHENGDU", 47, Dir::Right}, {"BRISBANE", 72, Dir::Right}, {"PERTH", 57, Dir::TopR}, {"CALI", 86, Dir::Top}}}},  // 49
    {"Fruit", {{{"APRICOT", 0, Dir::BottomR}, {"PITAYA", 10, Dir::Right}, {"LUCUMA", 58, Dir::Top}, {"MELON", 22, Dir::BottomR}, {"GRAPE", 45, Dir::BottomR}, {"JUJUBE", 57, Dir::TopR}}}},  // 50
    {"Kitchenware", {{{"ROLLING PIN", 2, Dir::Bottom}, {"PIE DISH", 82, Dir::TopR}, {"STRAINER", 86, Dir::Top}, {"CUTLERY", 30, Dir::Bottom}, {"GRATER", 1, Dir::Right}, {"SPOON", 13, Dir::Left}}}},  // 51
    {"River", {{{"AMAZON", 65, Dir::TopR}, {"CAHABON", 78, Dir::Top}, {"ORINOCO", 33, Dir::Left}, {"COLUMBIA", 17, Dir::Bottom}, {"YANGTZE", 9, Dir::Right}, {"PUNCAK", 45, Dir::Right}}}},  // 52
    {"Mountain", {{{"KARAKORAM", 72, Dir::Right}, {"EVEREST", 2, Dir::BottomR}, {"DAMAVAND", 81, Dir::TopR}, {"RAKAPOSHI", 82, Dir::Top}, {"MAKALU", 51, Dir::TopL}, {"SHASTA", 8, Dir::Left}}}},  // 53
    {"Animal", {{{"DAMSELFISH", 8, Dir::Bottom}, {"STARFISH", 63, Dir::TopR}, {"LADYBUG", 56, Dir::Top}, {"OSTRICH", 78, Dir::Left}, {"SEAHORSE", 69, Dir::Top}, {"TENREC", 55, Dir::Top}}}},  // 54
    {"City", {{{"TEHRAN", 36, Dir::BottomR}, {"BANGALORE", 27, Dir::Right}, {"SHENYANG", 17, Dir::Bottom}, {"SINGAPORE", 9, Dir::BottomR}, {"BOGOTA", 27, Dir::BottomR}, {"SURAT", 82, Dir::TopR}}}},  // 55
    {"Food", {{{"BARBECUE", 7, Dir::BottomL}, {"PORK ROLL", 10, Dir::BottomR}, {"DONBURI", 81, Dir::Right}, {"MONAKA", 69, Dir::Top}, {"GRANITA", 8, Dir::Bottom}, {"NAAN", 5, Dir::BottomR}}}},  // 56
    {"Sport", {{{"BILLIARDS", 8, Dir::BottomL}, {"AIR RACING", 74, Dir::Top}, {"FISTBALL", 7, Dir::Bottom}, {"KORFBALL", 54, Dir::Right}, {"SWIMMING", 80, Dir::Top}, {"WALKING", 73, Dir::Right}}}},  // 57
    {"Furniture", {{{"CUPBOARD", 82, Dir::TopR}, {"DRAPERY", 24, Dir::Bottom}, {"FOOTSTOOL", 8, Dir::Left}, {"HALL TREE", 9, Dir::Bottom}, {"HASSOCK", 43, Dir::Left}, {"MATTRESS", 10, Dir::Right}}}},  // 58
    {"Musical Instrument", {{{"TROMBONE", 7, Dir::Bottom}, {"BASSOON", 43, Dir::Left}, {"UKULELE", 6, Dir::Left}, {"SITAR", 40, Dir::BottomL}, {"TRUMPET", 89, Dir::Top}, {"MARACAS", 63, Dir::Right}}}},  // 59
    {"Dog Breed", {{{"BRITTANY", 45, Dir::Right}, {"HOUND", 21, Dir::BottomR}, {"MALINOI", 6, Dir::Left}, {"SAMOYED", 89, Dir::Top}, {"LOWCHEN", 88, Dir::Left}, {"SALUKI", 73, Dir::Right}}}},  // 60
    {"Animal", {{{"PIG", 25, Dir::Bottom}, {"RABIT", 9, Dir::BottomR}, {"LION", 48, Dir::Top}, {"GORAL", 83, Dir::Right}, {"MONKEY", 36, Dir::Bottom}, {"POTTO", 69, Dir::Top}}}},  // 61
    {"Martial Art", {{{"SAVATE", 72, Dir::Right}, {"JUDO", 38, Dir::TopR}, {"TAICHI", 82, Dir::Top}, {"MUAY THAI", 7, Dir::Bottom}, {"KENPO", 88, Dir::TopL}, {"JUJUTSU", 0, Dir::Bottom}}}},  // 62
    {"Flower", {{{"IRIS", 13, Dir::Bottom}, {"LILY", 84, Dir::TopR}, {"LOTUS", 17, Dir::BottomL}, {"DAISY", 15, Dir::Left}, {"POPPY", 27, Dir::Bottom}, {"SAKURA", 3, Dir::Right}}}},  // 63
    {"Job", {{{"LAWYER", 36, Dir::Bottom}, {"DOCTOR", 0, Dir::BottomR}, {"ARCHITECT", 89, Dir::Top}, {"NURSE", 48, Dir::Right}, {"BUILDER", 87, Dir::Left}, {"BANKER", 7, Dir::BottomL}}}},  // 64
    {"Music", {{{"CLASSIC", 82, Dir::Right}, {"HIPHOP", 7, Dir::Bottom}, {"TECHNO", 6, Dir::BottomL}, {"ROCK", 37, Dir::Bottom}, {"GOSPEL", 9, Dir::BottomR}, {"PUNK", 80, Dir::Left}}}},  // 65
    {"City", {{{"LONDON", 36, Dir::BottomR}, {"HA NOI", 22, Dir::Bottom}, {"BANGKOK", 0, Dir::Right}, {"HONG KONG", 79, Dir::Top}, {"MANILA", 88, Dir::Left}, {"DHAKA", 63, Dir::TopR}}}},  // 66
    {"Weather", {{{"SUNNY", 84, Dir::Top}, {"AURORA", 74, Dir::Right}, {"DAWN", 6, Dir::BottomL}, {"EDDY", 63, Dir::Top}, {"DUSK", 39, Dir::BottomR}, {"DEW", 44, Dir::Left}}}},  // 67
    {"Cat Breed", {{{"RAGDOLL", 72, Dir::TopR}, {"ORIENTAL", 81, Dir::Top}, {"MOGGIE", 30, Dir::BottomR}, {"SOMALI", 25, Dir::Bottom}, {"OCICAT", 37, Dir::BottomR}, {"KORAT", 46, Dir::Top}}}},  // 68
    {"Vegetable", {{{"CARROT", 87, Dir::Top}, {"BEET", 9, Dir::BottomR}, {"BEAN", 46, Dir::Right}, {"TURNIP", 44, Dir::BottomL}, {"TOMATO", 7, Dir::Left}, {"CORN", 59, Dir::TopR}}}},  // 69
    {"River", {{{"MEMURU", 74, Dir::Top}, {"WHEATON", 35, Dir::BottomL}, {"NIGER", 10, Dir::BottomR}, {"LOIRE", 15, Dir::Bottom}, {"GANGES", 7, Dir::Left}, {"THAMES", 34, Dir::Bottom}}}},  // 70
    {"Mountain", {{{"MONT BLANC", 81, Dir::TopR}, {"MANASLU", 24, Dir::Bottom}, {"OLYMPOS", 0, Dir::BottomR}, {"GONGGA", 86, Dir::TopL}, {"LHOTSE", 88, Dir::Top}, {"FUJI", 2, Dir::BottomR}}}},  // 71
    {"Fruit", {{{"CAROB", 2, Dir::Bottom}, {"APPLE", 84, Dir::TopR}, {"CITRON", 3, Dir::BottomR}, {"MANGO", 67, Dir::Left}, {"PEAR", 68, Dir::Top}, {"DATE PALM", 72, Dir::Right}}}},  // 72
    {"Sport", {{{"WRESTLING", 6, Dir::Bottom}, {"RUGBY", 4, Dir::BottomL}, {"RUNNING", 71, Dir::Left}, {"ROWING", 59, Dir::TopL}, {"SOCCER", 62, Dir::Top}, {"YOGA", 45, Dir::BottomR}}}},  // 73
    {"Food", {{{"SANDWICH", 18, Dir::Right}, {"CACHOPO", 89, Dir::Left}, {"PHO", 40, Dir::Bottom}, {"KEBAP", 80, Dir::TopL}, {"TOMINO", 72, Dir::Top}, {"PUCHERO", 16, Dir::Left}}}},  // 74
    {"Musical Instrument", {{{"HARP", 19, Dir::BottomR}, {"CLARINET", 6, Dir::Bottom}, {"PIANO", 45, Dir::BottomR}, {"DRUMS", 80, Dir::Left}, {"BUGLE", 54, Dir::TopR}, {"CELLO", 61, Dir::Left}}}},  // 75
    {"Animal", {{{"GECKO", 65, Dir::TopR}, {"GENET", 65, Dir::Top}, {"SNAIL", 25, Dir::Bottom}, {"DINGO", 69, Dir::Top}, {"IMPALA", 24, Dir::Left}, {"SKUNK", 72, Dir::Right}}}},  // 76
    {"Dog Breed", {{{"COLLIE", 32, Dir::BottomL}, {"BEAGLE", 81, Dir::Top}, {"BOXER", 7, Dir::Bottom}, {"VIZSLA", 29, Dir::BottomR}, {"TERRIER", 82, Dir::Right}, {"POINTER", 6, Dir::Left}}}},  // 77
    {"Kitchenware", {{{"SKILLET", 83, Dir::Right}, {"SPATULA", 72, Dir::TopR}, {"STEAMERS", 71, Dir::TopL}, {"TIMER", 61, Dir::Top}, {"TONGS", 63, Dir::Top}, {"TRAY", 17, Dir::Bottom}}}},  // 78
    {"Weather", {{{"LUNA", 49, Dir::TopL}, {"HAZY", 18, Dir::Right}, {"HAIL", 78, Dir::Top}, {"VORTEX", 72, Dir::Right}, {"WINDY", 44, Dir::TopL}, {"SEASON", 71, Dir::Left}}}},  // 79
    {"Furniture", {{{"WARDROBE", 72, Dir::TopR}, {"DIVAN", 1, Dir::Bottom}, {"ARMCHAIR", 26, Dir::Bottom}, {"DRESSER", 1, Dir::Right}, {"CRIB", 58, Dir::BottomR}, {"FUTON", 9, Dir::Bottom}}}},  // 80
    {"City", {{{"CAIRO", 19, Dir::BottomR}, {"LIMA", 16, Dir::Bottom}, {"DELHI", 82, Dir::Right}, {"OSAKA", 3, Dir::Right}, {"AMMAN", 43, Dir::Bottom}, {"ANKARA", 27, Dir::BottomR}}}},  // 81
    {"Food", {{{"TORRONE", 75, Dir::Top}, {"NACHOS", 16, Dir::Bottom}, {"GYOZA", 50, Dir::Bottom}, {"GRITS", 40, Dir::BottomL}, {"JERKY", 9, Dir::Right}, {"PISTO", 81, Dir::Right}}}},  // 82
    {"Sport", {{{"FISHING", 42, Dir::Left}, {"STUNT", 48, Dir::Right}, {"SKIING", 35, Dir::Bottom}, {"DIVING", 81, Dir::Top}, {"PETECA", 9, Dir::Right}, {"PADEL", 33, Dir::Left}}}},  // 83
    {"Animal", {{{"NUMBAT", 30, Dir::BottomR}, {"MOOSE", 50, Dir::Bottom}, {"OWL", 47, Dir::TopR}, {"PANTHER", 79, Dir::Top}, {"COUGAR", 56, Dir::Top}, {"EMU", 36, Dir::Right}}}},  // 84
    {"River", {{{"CONGO", 41, Dir::Bottom}, {"YARRA", 40, Dir::TopL}, {"ZAMBEZI", 69, Dir::Top}, {"MOSMAN", 36, Dir::BottomR}, {"DANUBE", 84, Dir::Right}, {"BRISBANE", 1, Dir::Right}}}},  // 85
    {"Mountain", {{{"RAINIER", 38, Dir::Right}, {"ELBRUS", 24, Dir::Left}, {"BEN NEVIS", 18, Dir::Bottom}, {"CHO OYU", 82, Dir::Right}, {"NANDA DEVI", 80, Dir::Left}, {"KAMET", 67, Dir::TopR}}}},  // 86
    {"Fruit", {{{"DURIAN", 30, Dir::Bottom}, {"FIG", 47, Dir::BottomR}, {"GUAVA", 25, Dir::Left}, {"JACKFRUIT", 81, Dir::Right}, {"KIWIFRUIT", 17, Dir::Bottom}, {"KUMQUAT", 15, Dir::Bottom}}}},  // 87
    {"Dog Breed", {{{"PLOTT", 71, Dir::Left}, {"PUG", 2, Dir::BottomL}, {"AKITA", 27, Dir::Bottom}, {"BORZOI", 53, Dir::TopL}, {"SLOUGHI", 20, Dir::Bottom}, {"CHOW CHOW", 82, Dir::Right}}}},  // 88
    {"Furniture", {{{"EASEL", 9, Dir::BottomR}, {"CART", 46, Dir::BottomR}, {"CHAIR", 72, Dir::Top}, {"DESK", 13, Dir::Right}, {"CUBBIES", 23, Dir::Bottom}, {"COT", 23, Dir::BottomR}}}},  // 89
    {"Food", {{{"GYROS", 56, Dir::Right}, {"UNAGI", 81, Dir::Top}, {"AJVAR", 63, Dir::TopR}, {"DAKOS", 35, Dir::Bottom}, {"DANGO", 89, Dir::Left}, {"BUCKEYES", 18, Dir::Right}}}},  // 90
    {"City", {{{"MADRID", 38, Dir::Right}, {"MAPUTO", 44, Dir::Bottom}, {"VIENNA", 52, Dir::TopL}, {"SYDNEY", 59, Dir::Left}, {"LAGOS", 1, Dir::Right}, {"WUHAN", 0, Dir::Bottom}}}},  // 91
    {"Kitchenware", {{{"WHISK", 28, Dir::BottomR}, {"WOK", 87, Dir::TopR}, {"CAKE PAN", 6, Dir::Bottom}, {"COLANDER", 9, Dir::Bottom}, {"CORKSCREW", 88, Dir::Top}, {"FORK", 85, Dir::TopR}}}},  // 92
    {"Sport", {{{"GLIDING", 1, Dir::BottomR}, {"BIRIBOL", 12, Dir::Bottom}, {"HIKING", 32, Dir::Bottom}, {"KAYAKING", 81, Dir::Right}, {"BMX", 12, Dir::Right}, {"DARTS", 4, Dir::Right}}}},  // 93
    {"Musical Instrument", {{{"TUBA", 5, Dir::BottomR}, {"VIOLIN", 82, Dir::Top}, {"DOUBLE", 83, Dir::TopR}, {"BASS", 3, Dir::Left}, {"GONG", 4, Dir::Bottom}, {"LUTE", 38, Dir::BottomR}}}},  // 94
    {"River", {{{"COLORADO", 9, Dir::BottomR}, {"VOLGA", 18, Dir::Right}, {"RHONE", 41, Dir::Left}, {"RHINE", 41, Dir::Top}, {"DAINTREE", 69, Dir::Top}, {"URAL", 50, Dir::Left}}}},  // 95
    {"Vegetable", {{{"ASPARAGUS", 72, Dir::Right}, {"CUCUMBER", 1, Dir::Right}, {"EDAMAME", 63, Dir::TopR}, {"ENDIVE", 25, Dir::Bottom}, {"FENNEL", 16, Dir::BottomL}, {"GARLIC", 9, Dir::Right}}}},  // 96
    {"Furniture", {{{"FOOTREST", 2, Dir::Bottom}, {"OTTOMAN", 80, Dir::Top}, {"RACK", 54, Dir::BottomR}, {"RECLINER", 4, Dir::Bottom}, {"RUG", 4, Dir::BottomR}, {"SCONCE", 73, Dir::Right}}}},  // 97
    {"Food", {{{"BRATWURST", 5, Dir::Bottom}, {"UDON", 50, Dir::BottomR}, {"TOFU", 0, Dir::BottomR}, {"TEMPURA", 87, Dir::Left}, {"TIRAMISU", 0, Dir::Bottom}, {"BUREK", 5, Dir::BottomL}}}},  // 98
    {"City", {{{"BAGHDAD", 65, Dir::Right}, {"NANJING", 74, Dir::TopR}, {"RIYADH", 43, Dir::Left}, {"CHENNAI", 81, Dir::Top}, {"SANTIAGO", 1, Dir::Bottom}, {"DALIAN", 48, Dir::TopR}}}},  // 99
    {"Animal", {{{"BUTTERFLY", 63, Dir::Right}, {"LLAMA", 4, Dir::BottomL}, {"VOLE", 32, Dir::TopL}, {"PLOVER", 79, Dir::Top}, {"BOAR", 72, Dir::Right}, {"TAPIR", 6, Dir::Bottom}}}},  // 100
}};

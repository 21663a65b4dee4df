/*
 * Holds the sixteen hand-written known records in a static array, hands them out as a span and
 * looks one up by number. The span and the pointers refer to that array, so they stay valid for
 * the whole run.
 */
#include "tests/support/knownmonsters.h"

namespace lm::test {

namespace {

// One-letter aliases keep each row's focus column short. Five rows use PictureFirst (numbers 6,
// 32, 35, 36 and 53); the rest use CloseFirst.
constexpr FocusOrder P = FocusOrder::PictureFirst;
// Box places are designer twips: through twips(), Pikachu's 600, 960, 1935, 3375 become 40, 64,
// 129, 225 pixels. A null windowCaption or listCaption stands for the title through window() and
// list(). Melofee's window caption differs from its title by a doubled space, and only Ptitard has
// no maximise box.
constexpr FocusOrder C = FocusOrder::CloseFirst;

// number, page kind, title, window caption, list caption, height, weight, category,
// description length and text,
// picture width x height, picture box left, top, width, height, weight width, category width,
// focus order, maximise box.
constexpr KnownMonster kKnown[] = {
    {1, "pok1", "#01 Bulbizarre", nullptr, nullptr, "0.7 m", "6.9 Kg", "Graine", 86, nullptr,
     198, 222, 120, 720, 3015, 3375, 495, 495, C, true},
    {6, "pok6", "#06 Dracaufeu", nullptr, nullptr, "1.7 m", "90.5  Kg", "Flamme", 94, nullptr,
     186, 184, 240, 960, 2775, 2775, 615, 615, P, true},
    {11, "pok11", "#11 Chrysacier", nullptr, nullptr, "0.7 m", "9.9 Kg", "Cocon", 91, nullptr,
     202, 127, 120, 1560, 3015, 1935, 615, 495, C, true},
    {25, "pok25", "#25 Pikachu", nullptr, nullptr, "0.4 m", "6.0 Kg", "Souris", 84,
     "Quand plusieurs de ces pokémons se reunissent, il provoquent de gigantesques orages.",
     130, 223, 600, 960, 1935, 3375, 495, 495, C, true},
    {28, "Pok28", "#28 Sablaireau", nullptr, nullptr, "1.0 m", "29.5 Kg", "Souris", 91, nullptr,
     183, 213, 240, 960, 2775, 3255, 615, 495, C, true},
    {29, "pok29", "#29 Nidoran (femelle)", nullptr, "#29 Nidoran (F)", "0.4 m", "7.0 Kg", "Venepic", 83, nullptr,
     174, 211, 360, 960, 2535, 3135, 495, 735, C, true},
    {32, "pok32", "#32 Nidoran (male)", nullptr, "#32 Nidoran (M)", "0.5 m", "9.0 Kg", "Venepic", 96, nullptr,
     171, 212, 360, 960, 2535, 3255, 495, 615, P, true},
    {35, "Pok35", "#35 Melofee", "#35  Melofee", nullptr, "0.6 m", "7.5 Kg", "Fee", 95, nullptr,
     195, 210, 240, 960, 2895, 3135, 495, 375, P, true},
    {36, "pok36", "#36 Melodelfe", nullptr, "#36 Melodefle", "1.3 m", "40.0 Kg", "Fee", 76, nullptr,
     197, 208, 120, 960, 3015, 3135, 615, 375, P, true},
    {39, "pok39", "#39 Roudoudou", nullptr, nullptr, "0.5 m", "5.5 Kg", "Bouboule", 64,
     "Quand ses yeux s'illuminent, il chante une mysterieuse berceuse.",
     199, 219, 120, 840, 3015, 3255, 615, 735, C, true},
    {53, "pok53", "#53 Persian", nullptr, nullptr, "1.0 m", "32.0 Kg", "Chatdeville", 95, nullptr,
     193, 220, 240, 840, 2895, 3375, 615, 855, P, true},
    {58, "pok58", "#58 Caninos", nullptr, nullptr, "0,7 m", "19.0 Kg", "Chien", 83, nullptr,
     197, 187, 120, 1080, 3015, 2775, 615, 495, C, true},
    {59, "pok59", "#59 Arcanin", nullptr, "#59 Aranin", "1.9 m", "155.0 Kg", "Legendaire", 95, nullptr,
     188, 168, 240, 1200, 2775, 2535, 735, 975, C, true},
    {60, "pok60", "#60 Ptitard", "#60 Ptittard", nullptr, "0.6 m", "12.0 Kg", "Tetard", 75, nullptr,
     198, 134, 240, 1320, 3015, 2055, 615, 615, C, false},
    {150, "pok150", "#150 Mewtwo", nullptr, nullptr, "2.0 m", "122.0 Kg", "Genetique", 76, nullptr,
     175, 217, 240, 960, 2655, 3255, 735, 735, C, true},
    {151, "pok151", "#151 Mew", nullptr, nullptr, "0.4 m", "4.0 Kg", "Nouveau", 103,
     "Unique et rare, son existence est remise en cause par les experts. Peu nombreux sont ceux qui l'ont vu.",
     186, 151, 240, 1200, 2775, 2295, 495, 735, C, true},
};

} // namespace

std::span<const KnownMonster> knownMonsters()
{
    return kKnown;
}

const KnownMonster *knownMonster(int number)
{
    // This is a linear search. Numbers in the table are unique, so the first match is the only
    // one, and a number that is not listed, such as 2, gives nullptr.
    for (const KnownMonster &k : kKnown)
        if (k.number == number)
            return &k;
    return nullptr;
}

} // namespace lm::test

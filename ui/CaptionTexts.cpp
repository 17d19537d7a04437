/*
 * Looks up a sound's caption in a table fixed at compile time, with one row per key and one column
 * per language. Both public functions go through Find, so they agree on which keys exist;
 * CaptionText then picks the column by the language's numeric value. The views it returns point at
 * string literals, so callers may keep them for the whole run, as CaptionDisplay does in its
 * lines.
 */
#include "ui/CaptionTexts.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

// The position in `texts` is the language's number, so a change to the order of
// Translation::Language needs the same change in every row. A text left out of a row would be an
// empty view, which CaptionDisplay::Show treats like an unknown key.
struct Caption {
    std::string_view key;
    // English, French, Spanish, German, Portuguese, Russian: Translation::Language order.
    std::array<std::string_view, 6> texts;
};

// Keys are matched exactly, including case. They should stay unique: Find stops at the first
// match, so a second row with the same key would never be reached.
constexpr Caption kCaptions[] = {
    {"breathing", {"[heavy breathing, close]", "[respiration lourde, tout près]", "[respiración pesada, muy cerca]",
                   "[schweres Atmen, ganz nah]", "[respiração pesada, bem perto]", "[тяжёлое дыхание, совсем рядом]"}},
    {"crawling", {"[crawling, close]", "[quelque chose rampe, tout près]", "[algo se arrastra, muy cerca]",
                  "[etwas kriecht, ganz nah]", "[algo rastejando, bem perto]", "[что-то ползёт, совсем рядом]"}},
    {"scream", {"[a scream upstairs]", "[un hurlement à l'étage]", "[un grito en el piso de arriba]",
                "[ein Schrei im Stockwerk darüber]", "[um grito no andar de cima]", "[крик наверху]"}},
    {"kill", {"[a piercing sting]", "[un coup strident]", "[un golpe estridente]", "[ein schriller Schlag]",
              "[um golpe estridente]", "[пронзительный удар]"}},
    {"chase", {"[frantic music]", "[musique frénétique]", "[música frenética]", "[hektische Musik]",
               "[música frenética]", "[тревожная музыка]"}},
    {"door_creak", {"[a door creaks]", "[une porte grince]", "[una puerta chirría]", "[eine Tür knarrt]",
                    "[uma porta range]", "[скрипит дверь]"}},
    {"door_bang", {"[a door slams]", "[une porte claque]", "[un portazo]", "[eine Tür knallt zu]",
                   "[uma porta bate]", "[хлопает дверь]"}},
    {"gate_crash", {"[an iron gate crashes open]", "[une grille de fer s'ouvre avec fracas]",
                    "[una reja de hierro se abre de golpe]", "[ein Eisentor kracht auf]",
                    "[um portão de ferro se abre com estrondo]", "[с грохотом распахиваются железные ворота]"}},
    {"chains", {"[chains rattle]", "[des chaînes cliquettent]", "[cadenas que tintinean]", "[Ketten rasseln]",
                "[correntes chacoalham]", "[гремят цепи]"}},
    {"radio", {"[a radio hisses between stations]", "[une radio grésille entre deux stations]",
               "[una radio chisporrotea entre emisoras]", "[ein Radio rauscht zwischen den Sendern]",
               "[um rádio chia entre estações]", "[радио шипит между станциями]"}},
    {"gargoyle", {"[stone grinds]", "[la pierre grince]", "[la piedra rechina]", "[Stein knirscht]",
                  "[pedra range]", "[скрежещет камень]"}},
    {"lion_click", {"[a click inside the stone]", "[un déclic dans la pierre]", "[un chasquido dentro de la piedra]",
                    "[ein Klicken im Stein]", "[um estalo dentro da pedra]", "[щелчок внутри камня]"}},
    {"prisoner_bang", {"[banging behind a door]", "[des coups derrière une porte]", "[golpes tras una puerta]",
                       "[Hämmern hinter einer Tür]", "[batidas atrás de uma porta]", "[стук за дверью]"}},
    {"glass", {"[glass shatters]", "[du verre se brise]", "[se rompe un cristal]", "[Glas zersplittert]",
               "[vidro se estilhaça]", "[бьётся стекло]"}},
    {"thud", {"[something falls]", "[quelque chose tombe]", "[algo cae]", "[etwas fällt herunter]",
              "[algo cai]", "[что-то падает]"}},
};

// Searches from the top, row by row, which needs no sorting of the table. The result points into
// the static table, so it stays valid and nobody has to free it.
const Caption* Find(std::string_view key) {
    const auto found = std::find_if(std::begin(kCaptions), std::end(kCaptions),
                                    [key](const Caption& caption) { return caption.key == key; });
    return found == std::end(kCaptions) ? nullptr : found;
}

}  // namespace

std::string_view CaptionText(std::string_view key, Translation::Language language) {
    const Caption* caption = Find(key);
    const auto index = static_cast<std::size_t>(language);
    // An enum can hold a number that has no enumerator, so the index is checked before use: with
    // six texts, 0 to 5 pass and 6 yields an empty view. The null test must come first, because
    // the size is read through `caption`. For "door_bang", index 2 gives "[un portazo]".
    if (!caption || index >= caption->texts.size()) return {};
    return caption->texts[index];
}

// Tells whether the row exists, whatever the language.
bool IsCaptionKey(std::string_view key) {
    return Find(key) != nullptr;
}

}  // namespace game

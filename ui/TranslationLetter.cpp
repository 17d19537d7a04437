/*
 * Ties one text to the process-wide language from Start until OnDestroy. Revise does all the
 * choosing: it turns the language into an index, picks one of the six strings and writes it to the
 * label or to the letter. It runs once at Start and again on each announcement.
 */
#include "ui/TranslationLetter.h"

#include <array>

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "player/Interactable.h"
#include "ui/Translation.h"

namespace game {

void TranslationLetter::Start() {
    Translation::revise.Subscribe(*this);
    // An announcement reaches only those already subscribed, so a language selected before this
    // object started has to be applied here.
    Revise();
}

void TranslationLetter::OnDestroy() {
    // The subscriber list is static and outlives this object. If Start never ran, there is nothing
    // to remove and the call does nothing.
    Translation::revise.Unsubscribe(*this);
}

void TranslationLetter::Revise() {
    // In the order of Translation::Language.
    const std::array<const std::string*, 6> versions = {&english, &french,     &spanish,
                                                        &german,  &portuguese, &russian};
    const auto index = static_cast<int>(Translation::language);
    // The language may hold any integer, so it is checked before it indexes the array: 2 picks
    // Spanish, while -1 or 6 leaves the present text.
    if (index < 0 || index >= static_cast<int>(versions.size())) return;
    const std::string& version = *versions[static_cast<std::size_t>(index)];
    if (rawText) {
        text->text = version;
    } else {
        letter->message = version;
    }
}

void RegisterTranslationLetter(engine::TypeRegistry& registry) {
    registry.Add<TranslationLetter>("TranslationLetter")
        .Field("letter", &TranslationLetter::letter)
        .Field("rawText", &TranslationLetter::rawText)
        .Field("text", &TranslationLetter::text)
        .Field("english", &TranslationLetter::english)
        .Field("french", &TranslationLetter::french)
        .Field("spanish", &TranslationLetter::spanish)
        .Field("german", &TranslationLetter::german)
        .Field("portuguese", &TranslationLetter::portuguese)
        .Field("russian", &TranslationLetter::russian)
        .Operation("Revise", &TranslationLetter::Revise);
}

}  // namespace game

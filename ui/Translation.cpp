/*
 * Keeps one language and one subscriber list for the whole process. A selection changes the
 * language and then walks the list, and each letter reads the new language for itself.
 */
#include "ui/Translation.h"

#include <algorithm>

#include "engine/registry/TypeRegistry.h"
#include "ui/TranslationLetter.h"

namespace game {

void Translation::ReviseEvent::Subscribe(TranslationLetter& letter) {
    subscribers_.emplace_back(&letter);
}

void Translation::ReviseEvent::Unsubscribe(TranslationLetter& letter) {
    const auto found = std::find(subscribers_.begin(), subscribers_.end(), &letter);
    if (found != subscribers_.end()) subscribers_.erase(found);
}

void Translation::ReviseEvent::Announce() const {
    // A copy: a revision that destroys a letter must not disturb the walk.
    const std::vector<engine::Ref<TranslationLetter>> subscribers = subscribers_;
    // The copy still lists letters unsubscribed during the walk, so each reference is tested
    // before use.
    for (const engine::Ref<TranslationLetter>& letter : subscribers) {
        if (letter) letter->Revise();
    }
}

void Translation::SelectLanguage(int index) {
    // Must come before the announcement: Revise takes no argument and reads this value.
    language = static_cast<Language>(index);
    revise.Announce();
}

void RegisterTranslation(engine::TypeRegistry& registry) {
    registry.Add<Translation>("Translation").Operation("SelectLanguage", &Translation::SelectLanguage);
}

}  // namespace game

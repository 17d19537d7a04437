#pragma once
// The selected language of the whole process, and the announcement of each selection to the translated
// texts. Not stored: every launch starts in English.

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class TranslationLetter;

class Translation : public engine::Behaviour {
public:
    enum class Language : std::int32_t { English, French, Spanish, German, Portuguese, Russian };

    // The selected language; any integer may be stored in it, and one outside the six changes no text.
    static inline Language language = Language::English;

    // Announced after every selection: each subscribed letter revises its text, in subscription order.
    class ReviseEvent {
    public:
        void Subscribe(TranslationLetter& letter);
        // Removes one subscription of `letter`, if it has one.
        void Unsubscribe(TranslationLetter& letter);
        void Announce() const;
        std::size_t subscriberCount() const { return subscribers_.size(); }

    private:
        std::vector<engine::Ref<TranslationLetter>> subscribers_;
    };
    static inline ReviseEvent revise;

    // Bound to the language selector, which passes its entry's index; no range check.
    void SelectLanguage(int index);
};

void RegisterTranslation(engine::TypeRegistry& registry);

}  // namespace game

#pragma once
// One translated text in six versions: a letter's message (shown the next time the letter opens) or, with
// `rawText`, a label changed at once. Follows every selection of Translation from its first enable on.

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class Interactable;

class TranslationLetter : public engine::Behaviour {
public:
    // Configured in the scene.
    engine::Ref<Interactable> letter;  // receives the text unless `rawText`
    bool rawText = false;
    engine::Ref<engine::Text> text;  // receives the text when `rawText`
    std::string english;
    std::string french;
    std::string spanish;
    std::string german;
    std::string portuguese;
    std::string russian;

    // Subscribes to Translation::revise and applies the current language.
    void Start() override;
    void OnDestroy() override;

    // Puts the version of the current language in place; a language outside the six changes nothing.
    void Revise();
};

void RegisterTranslationLetter(engine::TypeRegistry& registry);

}  // namespace game

/*
 * Update polls two keys and keeps the time of each one's last press. The mark is not cleared by
 * key 4, so repeated presses all measure from the same mark; before any press of 3 they measure
 * from 0.
 */
#include "ui/quickthingtest.h"

#include <array>
#include <charconv>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/Time.h"

namespace game {

void quickthingtest::Update() {
    if (engine::Input::GetKeyDown("3")) pressed = engine::Time::time();
    if (engine::Input::GetKeyDown("4")) {
        released = engine::Time::time();
        // The shortest text that reads back as the same float.
        std::array<char, 32> text{};
        // The characters carry no terminator, so the returned end pointer supplies the length of
        // the view.
        const auto end = std::to_chars(text.data(), text.data() + text.size(), released - pressed).ptr;
        engine::DebugLog(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
    }
}

void RegisterQuickThingTest(engine::TypeRegistry& registry) {
    registry.Add<quickthingtest>("quickthingtest")
        .State("pressed", &quickthingtest::pressed)
        .State("released", &quickthingtest::released);
}

}  // namespace game

// nightwake save [--store PATH] list | get KEY | set KEY VALUE [--float] | clear
// Inspects and edits the saved game. Exit codes: 0 done, 1 the store failed or the key is absent,
// 2 a malformed command line (with the usage line on standard error).

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/commands/Commands.h"
#include "engine/base/Result.h"
#include "engine/store/OpenStore.h"

namespace nightwake {
namespace {

constexpr const char* kUsage =
    "usage: nightwake save [--store PATH] list | get KEY | set KEY VALUE [--float] | clear";

// The command line after parsing but before checking: Run decides whether the words form a valid
// action.
struct SaveRequest {
    std::optional<std::string> store;
    bool asFloat = false;
    std::vector<std::string> words;  // the action and its arguments
};

int UsageError(const std::string& problem) {
    std::fprintf(stderr, "nightwake save: %s\n%s\n", problem.c_str(), kUsage);
    return kExitUsage;
}

// Options may stand anywhere; "--" ends them, so a key may start with a dash.
engine::Result<SaveRequest> ParseArguments(const std::vector<std::string>& arguments) {
    SaveRequest request;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only a leading double dash marks an option, so a negative value such as -5 passes as a
        // word. After the terminator everything is a word: `set -- --odd 3` yields set, --odd and
        // 3.
        if (optionsEnded || argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            request.words.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--float") {
            request.asFloat = true;
        } else if (argument == "--store" || argument.compare(0, 8, "--store=") == 0) {
            // The two-word form consumes the following argument by advancing i, while the other
            // form takes what follows the 8 characters of "--store=". A missing path becomes an
            // empty string and is refused below. When the option is repeated, the last path wins.
            std::string value =
                argument == "--store" ? (i + 1 < arguments.size() ? arguments[++i] : "") : argument.substr(8);
            if (value.empty()) return engine::Problem{"--store needs a path"};
            request.store = value;
        } else {
            return engine::Problem{"unknown option " + argument};
        }
    }
    return request;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: for "12x" parsing stops at the x, so end falls short and
    // the result is empty. Values outside the int range set error instead.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan" as floats, so finiteness needs its own test.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating null, so the string is built from the range up to end. A
    // failed conversion gives an empty string.
    return std::string(text, error == std::errc() ? end : text);
}

std::string ValueText(const engine::KeyValueStore::Entry& entry) {
    return entry.kind == engine::KeyValueStore::Kind::Int ? std::to_string(entry.intValue)
                                                          : FloatText(entry.floatValue);
}

// Prints one tab-separated line per entry: key, kind, value. An empty store prints nothing and
// still counts as success.
int List(engine::KeyValueStore& store) {
    for (const auto& entry : store.Entries()) {
        const char* kind = entry.kind == engine::KeyValueStore::Kind::Int ? "int" : "float";
        std::printf("%s\t%s\t%s\n", entry.key.c_str(), kind, ValueText(entry).c_str());
    }
    return kExitOk;
}

// Searches the entries rather than asking for a typed value, because the caller names only a key
// and the entry itself knows whether it holds an int or a float.
int Get(engine::KeyValueStore& store, const std::string& key) {
    for (const auto& entry : store.Entries()) {
        if (entry.key != key) continue;
        std::printf("%s\n", ValueText(entry).c_str());
        return kExitOk;
    }
    std::fprintf(stderr, "nightwake save: no entry \"%s\"\n", key.c_str());
    return kExitFailure;
}

// The writing calls in Run are not checked one by one; the store's error flag, read after them,
// decides the exit code.
int AfterWrite(const engine::KeyValueStore& store) {
    return store.hadWriteError() ? kExitFailure : kExitOk;
}

// Checks the action, word count, flag and value before opening the store, so a malformed line
// returns without touching it.
int Run(const SaveRequest& request) {
    const std::vector<std::string>& words = request.words;
    if (words.empty()) return UsageError("missing action");
    const std::string& action = words[0];
    // The count includes the action itself, so `set KEY VALUE` needs 3. An unknown action also
    // gets 1 here, but the next test rejects it by name before the count is compared.
    const std::size_t expectedWords = action == "get" ? 2 : action == "set" ? 3 : 1;
    if (action != "list" && action != "get" && action != "set" && action != "clear") {
        return UsageError("unknown action \"" + action + "\"");
    }
    if (words.size() != expectedWords) return UsageError("wrong number of arguments for " + action);
    if (request.asFloat && action != "set") return UsageError("--float goes with set only");

    // For set, exactly one of these is filled once the checks pass, and which one later selects
    // the kind of entry written.
    std::optional<int> intValue;
    std::optional<float> floatValue;
    if (action == "set") {
        if (request.asFloat) {
            floatValue = ParseFloat(words[2]);
            if (!floatValue) return UsageError("not a finite float: \"" + words[2] + "\"");
        } else {
            intValue = ParseInt(words[2]);
            if (!intValue) return UsageError("not a 32-bit integer: \"" + words[2] + "\"");
        }
    }

    engine::Result<std::unique_ptr<engine::KeyValueStore>> store = engine::OpenStore(request.store);
    if (!store) {
        std::fprintf(stderr, "nightwake save: %s\n", store.problem().c_str());
        return kExitFailure;
    }

    engine::KeyValueStore& opened = **store;
    if (action == "list") return List(opened);
    if (action == "get") return Get(opened, words[1]);
    if (action == "clear") {
        opened.DeleteAll();
        return AfterWrite(opened);
    }
    // Only set gets this far. An empty intValue means --float was given and floatValue was parsed,
    // so dereferencing it is valid.
    if (intValue) {
        opened.SetInt(words[1], *intValue);
    } else {
        opened.SetFloat(words[1], *floatValue);
    }
    return AfterWrite(opened);
}

CommandRunner AddSaveCommand(CLI::App& cli) {
    // The arguments are read here rather than by CLI11 so that every malformed line exits with 2.
    CLI::App* save = cli.add_subcommand("save", "inspect and edit the saved game");
    // Makes CLI11 stop interpreting at this subcommand and keep the rest of the line, options
    // included, for remaining() to hand to ParseArguments.
    save->prefix_command();
    save->footer(kUsage);
    // The runner keeps a plain pointer to a subcommand owned by cli, so cli must outlive it.
    // Parsing must also come first, since remaining() is read only when the runner is called.
    return [save] {
        const engine::Result<SaveRequest> request = ParseArguments(save->remaining());
        return request ? Run(*request) : UsageError(request.problem());
    };
}

// Initialising this constant is what registers the command; nothing else here refers to
// AddSaveCommand.
const bool registered = RegisterCommand("save", AddSaveCommand);

}  // namespace
}  // namespace nightwake

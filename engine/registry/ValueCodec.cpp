/*
 * Converts field values between JSON and C++ for the codecs whose bodies are not templates. The
 * readers check the JSON's shape first and assign the codec's output only once the whole value has
 * been accepted, returning false with a problem text otherwise. Quaternions and colours go through
 * ReadFloats and FloatsToJson, which in turn use ReadFloat and FloatToJson, so range checks and
 * number formatting are the same for single floats, arrays and curve keys.
 */
#include "engine/registry/ValueCodec.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace engine {

// Takes the shortest decimal text of the float and parses that as a double, since the JSON stores
// doubles. 0.1f becomes "0.1" and then the double 0.1; a direct cast would be dumped as
// 0.10000000149011612.
Json FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    if (value == 0.0f) return 0.0;
    char text[32];
    // One byte is held back for the terminator, which to_chars does not write and strtod needs.
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

bool ReadFloat(const Json& value, float& out, std::string& problem) {
    if (!value.is_number()) {
        problem = "expected a number";
        return false;
    }
    const double read = value.get<double>();
    // Checked while still a double, because casting a value beyond float's range is undefined;
    // 1e39 stops here.
    if (std::abs(read) > std::numeric_limits<float>::max()) {
        problem = "number out of range";
        return false;
    }
    out = static_cast<float>(read);
    return true;
}

// A failing element leaves the earlier ones already written to `out`, which is why the quaternion
// and colour readers pass a local array. The element's own problem is replaced by one naming the
// whole expected shape.
bool ReadFloats(const Json& value, float* out, int count, std::string_view expected, std::string& problem) {
    if (!value.is_array() || value.size() != static_cast<std::size_t>(count)) {
        problem = "expected " + std::string(expected);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!ReadFloat(value[static_cast<std::size_t>(i)], out[i], problem)) {
            problem = "expected " + std::string(expected);
            return false;
        }
    }
    return true;
}

Json FloatsToJson(const float* values, int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(FloatToJson(values[i]));
    return list;
}

bool ValueCodec<bool>::Read(const Json& value, bool& out, const ValueContext&, std::string& problem) {
    if (!value.is_boolean()) {
        problem = "expected true or false";
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ValueCodec<int>::Read(const Json& value, int& out, const ValueContext&, std::string& problem) {
    // A float with no fractional part counts as whole: 3.0 is read as 3, while 3.5 is refused.
    const bool integral = value.is_number_integer() ||
                          (value.is_number_float() && value.get<double>() == std::floor(value.get<double>()));
    if (!integral) {
        problem = "expected a whole number";
        return false;
    }
    // Compared as a double, which holds both int limits exactly, so the cast below cannot
    // overflow.
    const double read = value.get<double>();
    if (read < std::numeric_limits<int>::min() || read > std::numeric_limits<int>::max()) {
        problem = "number out of range";
        return false;
    }
    out = static_cast<int>(read);
    return true;
}

bool ValueCodec<std::string>::Read(const Json& value, std::string& out, const ValueContext&,
                                   std::string& problem) {
    if (!value.is_string()) {
        problem = "expected a string";
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool ValueCodec<Quat>::Read(const Json& value, Quat& out, const ValueContext&, std::string& problem) {
    float numbers[4];
    constexpr std::string_view kExpected = "Euler degrees [x, y, z] or a quaternion [x, y, z, w]";
    // The array's length picks the form: three numbers are Euler degrees, and everything else must
    // pass as four quaternion numbers or fail with the shared message.
    if (value.is_array() && value.size() == 3) {
        if (!ReadFloats(value, numbers, 3, kExpected, problem)) return false;
        out = Euler(numbers[0], numbers[1], numbers[2]);
        return true;
    }
    if (!ReadFloats(value, numbers, 4, kExpected, problem)) return false;
    // JSON order is x, y, z, w but the constructor takes w first, hence numbers[3] in front.
    // Normalizing lets hand-written values be slightly off unit length.
    out = Normalized(Quat(numbers[3], numbers[0], numbers[1], numbers[2]));
    return true;
}

Json ValueCodec<Quat>::Write(const Quat& value, const ValueContext&) {
    const float xyzw[4] = {value.x, value.y, value.z, value.w};
    return FloatsToJson(xyzw, 4);
}

bool ValueCodec<Color>::Read(const Json& value, Color& out, const ValueContext&, std::string& problem) {
    float numbers[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    constexpr std::string_view kExpected = "a colour [r, g, b] or [r, g, b, a]";
    // Only a three-element array asks for three numbers, leaving alpha at its preset 1. Any other
    // shape asks for four, so ReadFloats rejects it with the colour message.
    const int count = value.is_array() && value.size() == 3 ? 3 : 4;
    if (!ReadFloats(value, numbers, count, kExpected, problem)) return false;
    out = Color{numbers[0], numbers[1], numbers[2], numbers[3]};
    return true;
}

Json ValueCodec<Color>::Write(const Color& value, const ValueContext&) {
    const float rgba[4] = {value.r, value.g, value.b, value.a};
    return FloatsToJson(rgba, 4);
}

bool ValueCodec<AnimationCurve>::Read(const Json& value, AnimationCurve& out, const ValueContext&,
                                      std::string& problem) {
    constexpr const char* kExpected =
        "expected keyframes [{\"time\": t, \"value\": v, \"interpolation\": \"linear\" or \"smooth\"}, ...]";
    if (!value.is_array()) {
        problem = kExpected;
        return false;
    }
    std::vector<Keyframe> keys;
    for (const Json& key : value) {
        Keyframe keyframe;
        const bool shaped = key.is_object() && key.contains("time") && key.contains("value") &&
                            ReadFloat(key["time"], keyframe.time, problem) &&
                            ReadFloat(key["value"], keyframe.value, problem);
        // A missing "interpolation" means smooth. The is_object test has to come first because
        // value() throws on anything but an object; such a key gets null here and is refused below
        // through `shaped`.
        const Json interpolation = key.is_object() ? key.value("interpolation", Json("smooth")) : Json();
        if (!shaped || (interpolation != "linear" && interpolation != "smooth")) {
            problem = kExpected;
            return false;
        }
        keyframe.interpolation =
            interpolation == "linear" ? Keyframe::Interpolation::Linear : Keyframe::Interpolation::Smooth;
        keys.push_back(keyframe);
    }
    // Reached only when every key was valid, so one bad key leaves the old curve untouched. An
    // empty array gives a curve built from no keys.
    out = AnimationCurve(std::move(keys));
    return true;
}

Json ValueCodec<AnimationCurve>::Write(const AnimationCurve& value, const ValueContext&) {
    Json keys = Json::array();
    for (const Keyframe& key : value.keys()) {
        keys.push_back(
            {{"time", FloatToJson(key.time)},
             {"value", FloatToJson(key.value)},
             {"interpolation", key.interpolation == Keyframe::Interpolation::Linear ? "linear" : "smooth"}});
    }
    return keys;
}

}  // namespace engine

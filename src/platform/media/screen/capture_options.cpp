#include "platform/media/screen/capture_options.h"

#include <charconv>
#include <functional>
#include <map>

namespace qb {
namespace {

using Setter = std::function<bool(CaptureOptions&, const std::string&)>;

template <class Number> bool readNumber(const std::string& text, Number& number) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    return failure == std::errc() && end == text.data() + text.size() && number > 0;
}

bool keep(std::string& field, const std::string& value) {
    field = value;
    return !value.empty();
}

const std::map<std::string, Setter>& valuedOptions() {
    static const std::map<std::string, Setter> options{
        {"-stream", [](CaptureOptions& o, const std::string& v) { return keep(o.stream, v); }},
        {"-fps", [](CaptureOptions& o, const std::string& v) { return readNumber(v, o.fps); }},
        {"-bitrate", [](CaptureOptions& o, const std::string& v) { return readNumber(v, o.bitsPerSecond); }},
        {"-level", [](CaptureOptions& o, const std::string& v) { return keep(o.encoding.level, v); }},
        {"-profile", [](CaptureOptions& o, const std::string& v) { return keep(o.encoding.profile, v); }},
        {"-preset", [](CaptureOptions& o, const std::string& v) { return keep(o.encoding.preset, v); }},
        {"-x264params", [](CaptureOptions& o, const std::string& v) { return keep(o.encoding.x264Params, v); }},
    };
    return options;
}

} // namespace

std::optional<CaptureOptions> CaptureOptions::parse(const std::vector<std::string>& arguments, std::string& error) {
    CaptureOptions options;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& name = arguments[at];
        if (name == "-stop" || name == "-cursor") {
            (name == "-stop" ? options.stop : options.cursor) = true;
            continue;
        }
        const auto setter = valuedOptions().find(name);
        if (setter == valuedOptions().end()) {
            error = "Unknown option " + name;
            return std::nullopt;
        }
        if (at + 1 == arguments.size() || !setter->second(options, arguments[++at])) {
            error = "Option " + name + " needs a valid value";
            return std::nullopt;
        }
    }
    if (!options.stop && options.stream.empty()) {
        error = "Nothing to do: give -stream NAME or -stop";
        return std::nullopt;
    }
    options.encoding.maxBitsPerSecond = options.bitsPerSecond;
    options.encoding.screen = true;
    return options;
}

} // namespace qb

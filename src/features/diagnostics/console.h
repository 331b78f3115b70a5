#pragma once

#include "base/ref.h"
#include "base/value.h"
#include "platform/text/text_format.h"
#include "ui/core/app_colors.h"

#include <deque>
#include <optional>

namespace qb {

class Container;
class Sprite;
class PlainTextField;

/// Keeps the last messages printed for developers, and can show them in a small window that nothing opens.
class Console {
public:
    static constexpr std::size_t MAX_MESSAGES = 100;
    /// The format of a message that was given a word in place of one.
    static constexpr Color NOTE_COLOR = AppColors::DARK_GREEN;

    struct Entry {
        std::string message;
        std::optional<TextFormat> format;
    };

    Console() = delete;

    /// Once: a second call throws.
    static void init(const Ref<Sprite>& container);
    static void print(const Value& message, std::optional<TextFormat> format = {});
    /// Any text in place of a format writes the message in the note colour.
    static void print(const Value& message, std::string_view formatWord);
    static const std::deque<Entry>& messages();
    static void open();
    static void close();
    static bool isOpen();
    /// The text that the window shows.
    static std::string shownText();
    /// Forgets everything, `init` included.
    static void reset();
};

} // namespace qb

#pragma once

namespace qb {

/// The layouts of the on-screen keyboard that an input may ask for.
struct KeyboardType {
    KeyboardType() = delete;

    static constexpr const char* CONTACT = "contact";
    static constexpr const char* DEFAULT = "default";
    static constexpr const char* EMAIL = "email";
    static constexpr const char* NUMBER = "number";
    static constexpr const char* PUNCTUATION = "punctuation";
    static constexpr const char* URL = "url";
};

/// The captions of its return key.
struct ReturnKeyLabels {
    ReturnKeyLabels() = delete;

    static constexpr const char* DEFAULT = "default";
    static constexpr const char* DONE = "done";
    static constexpr const char* GO = "go";
    static constexpr const char* NEXT = "next";
    static constexpr const char* SEARCH = "search";
    static constexpr const char* SEND = "send";
};

} // namespace qb

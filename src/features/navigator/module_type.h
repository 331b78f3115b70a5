#pragma once

namespace qb {

/// The words that name the module tabs and the kinds of their pages.
struct ModuleType {
    ModuleType() = delete;

    static constexpr const char* ACTIVITY = "activity";
    static constexpr const char* CALENDAR = "calendar";
    /// The tab FILES.
    static constexpr const char* BLOG = "blog";
    static constexpr const char* DESKTOP = "desktop";
    /// The tab SETTINGS.
    static constexpr const char* ACCOUNTS = "accounts";
    static constexpr const char* BLACKBOARD = "blackboard";

    /// These have no tab.
    static constexpr const char* PROFILE = "profile";
    static constexpr const char* FILES = "files";
    static constexpr const char* NEW_FILES = "newFiles";
    static constexpr const char* THUMB_GALLERY = "thumbGallery";
    static constexpr const char* BLOG_CAP = "blogCap";
};

} // namespace qb

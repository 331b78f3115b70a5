#pragma once

#include "base/ref.h"

#include <string>

namespace qb {

class DisplayObject;
class Stage;

/// A cursor drawn on the stage, for touch screens: at most one of the registered pictures follows the finger.
class MouseController {
public:
    MouseController() = delete;

    static constexpr const char* TYPE_NONE = "none";

    static void init(Stage& stage);
    /// Takes the picture away, and forgets the stage and all types.
    static void kill();

    /// Replaces what is registered under that word.
    static void addCoursorType(const std::string& type, const Ref<DisplayObject>& image, int offsetX = 0,
                               int offsetY = 0);

    static const std::string& type();
    /// An unknown word means `TYPE_NONE`. Does nothing before `init`.
    static void setType(const std::string& type);
};

} // namespace qb

#pragma once

namespace qb {

class DisplayObject;

/// The stored brightness and contrast of the whole picture.
class ColorSettings {
public:
    ColorSettings() = delete;

    static double brightness();
    static double contrast();
    static void setSettings(DisplayObject& root);
};

} // namespace qb

#pragma once

#include "base/ref.h"

#include <string>

namespace qb {

class DisplayObject;

/// Keeps pictures by their address: on disk where there is a file system, or else in memory for the session.
class ImagesCacher {
public:
    ImagesCacher() = delete;

    /// For a picture that the caller has fetched and shown.
    static void addImage(const Ref<DisplayObject>& image, const std::string& tag);
    /// From disk a `Loader` that is still decoding, and will announce `Event::COMPLETE` or `Loader::IO_ERROR`; from
    /// memory a `Bitmap`, ready at once; empty when there is none.
    static Ref<DisplayObject> getCopyImageByTag(const std::string& tag);
    /// The position among the pictures in memory, or -1.
    static int getIndexByTag(const std::string& tag);
    /// What is on disk stays.
    static void removeAll();
};

} // namespace qb

// What conversion makes of an uploaded file, and the names that its results have in the content's folder.
#pragma once

#include <stdexcept>
#include <stop_token>
#include <string>

namespace qb::service {

struct Rendition {
    /// "image", "pdf", "video", "audio", or "other" for what no viewer shows.
    std::string type = "other";
    /// The file that a viewer loads.
    std::string viewName;
    std::string previewName;
    int width = 0;
    int height = 0;
    /// Pages of a document, or pictures of a video.
    int frames = 0;
    double fps = 0;
    double duration = 0;
    /// Video pictures from one seek point to the next.
    int keyframes = 0;
    int qualities = 1;
    /// A video's qualities and seek points, as JSON.
    std::string details;
};

struct Conversion {
    std::string folder;
    std::string sourceName;
    /// The uploader's wish; a long video gets fewer seek points.
    int keyframes = 0;
    std::stop_token stop;

    std::string path(const std::string& name) const { return folder + "/" + name; }
    std::string source() const { return path(sourceName); }
};

/// The type and the view's name that a file of this name will have if it is what its name says.
Rendition expectedRendition(const std::string& fileName);

/// An upload that is not what its name says, which only its uploader can mend.
struct UnreadableSource : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Writes the results beside the source. Throws UnreadableSource when the source cannot be read as what its name
/// says, and ProgramFailure when a program fails on a source that can.
Rendition convert(const Conversion& conversion);

} // namespace qb::service

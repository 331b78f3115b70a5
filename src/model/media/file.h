#pragma once

#include "model/fwd.h"
#include "model/media/quality_type.h"

#include <map>

namespace qb {

/// Annotations by the index of the frame or page that they lie on.
template <class T> using PerFrame = std::map<int, std::vector<Ref<T>>>;

/// `PDF` is any document whose pages are shown; `OTHER` is shown as an icon.
enum class MediaType { OTHER, IMAGE, PDF, VIDEO, AUDIO };

std::string_view wireWord(MediaType type);

/// The media of one version of a file, with the annotations on its frames.
class File : public Object {
public:
    explicit File(const Value& record);

    const Id id;
    Id taskId;
    const std::string name;
    /// The name under which it is stored, and the uploader's folder in the store.
    const std::string filename;
    const std::string creatorId;
    const MediaType type;
    /// The conversion's status code.
    unsigned status;
    /// Where a viewer loads it from, and where the uploaded file is downloaded from.
    const std::string url;
    const std::string sourceUrl;
    const std::string created;
    /// In megabytes. Like the other real numbers, it is not a number where unknown.
    const double size;

    /// "1920x1080", as the service reports it. A viewer stores the size that it has loaded in `width` and `height`.
    const std::string resolution;
    unsigned width = 0;
    unsigned height = 0;
    double fps;
    /// The number of pages or frames.
    double frames;
    /// In seconds.
    double duration;
    /// The times of the video's key frames, in seconds.
    std::vector<double> iframes;
    /// The media frames between two seek points; at least 2.
    double keyframes = 0;

    /// The number of qualities that the service produced, and its JSON report on them.
    const unsigned qualities;
    const std::string quality_details_string;

    PerFrame<DrawingObject> drawing;
    PerFrame<Note> notes;
    PerFrame<ArrowItemVO> arrows;
    /// The number of the last change of the service's boards that the annotations show, 0 when unknown. The pushes
    /// of strokes, clears and undos name theirs, so that one which the annotations already show is known.
    Id change = 0;

    /// When neither holds, the conversion has failed.
    bool isConverted() const { return status == 0; }
    bool isConverting() const { return status == 1 || status == 2 || status == 9; }

    /// The best first.
    const std::vector<QualityType>& qualityTypes() const { return _qualityTypes; }
    std::optional<QualityType> getQualityDetails(std::string_view key) const;
    /// At first the user's preferred quality, or else the best.
    const std::optional<QualityType>& selectedQuality() const { return _selectedQuality; }
    /// A key that this media lacks leaves none selected.
    void selectQuality(std::string_view key);

private:
    void readResolution();
    void readAnnotations(const Value& record);
    void readTiming();
    void readQualities();
    void assumeQualities();
    void selectPreferredQuality();
    void adoptAudioFormat(double seconds);

    std::vector<QualityType> _qualityTypes;
    std::optional<QualityType> _selectedQuality;
};

} // namespace qb

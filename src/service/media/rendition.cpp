/*
 * Turns an uploaded file into what a viewer loads, a preview and the numbers that describe them,
 * by running outside programs in the content's folder. A table keyed by the file name's extension
 * picks the converter, and expectedRendition and convert both look it up through formatOf. The
 * converter gets a rendition that holds the type and the view's name, and fills in the rest or
 * starts anew. When it fails, convert lets the format's reader try the source, to tell a bad
 * upload from a failed program.
 */
#include "service/media/rendition.h"

#include "base/text.h"
#include "service/media/ffmpeg.h"
#include "service/media/video.h"
#include "service/system/files.h"

#include <filesystem>

namespace qb::service {
namespace {

using namespace std::chrono_literals;

constexpr int LARGEST_IMAGE = 4096;
constexpr int AUDIO_FPS = 24;
constexpr int AUDIO_KEYFRAMES = 2;
constexpr auto DOCUMENT_TIME_LIMIT = 5min;
constexpr const char* DOCUMENT = "document.pdf";
constexpr const char* SOUND = "sound.m4a";
constexpr const char* OFFICE = "soffice";

Rendition convertImage(const Conversion& conversion, Rendition made) {
    // The preview keeps the view's extension, so "image.png" gives "preview.png", and is scaled
    // from the finished view, not from the source.
    made.previewName = "preview." + extensionOf(made.viewName);
    scalePicture(conversion.source(), conversion.path(made.viewName), fitWithin(LARGEST_IMAGE), conversion.stop);
    scalePicture(conversion.path(made.viewName), conversion.path(made.previewName), fitWithin(PREVIEW_SIZE),
                 conversion.stop);
    const Probe probed = probe(conversion.path(made.viewName), conversion.stop);
    made.width = probed.width;
    made.height = probed.height;
    made.frames = 1;
    return made;
}

// A document's own title could imitate a field, but titles come first.
std::string lastField(const std::string& report, const std::string& name) {
    // The line break before the name keeps it from matching in the middle of a line, which is why
    // the report is given one at its front. A missing field gives an empty text.
    const std::size_t at = report.rfind("\n" + name);
    return at == std::string::npos ? std::string() : trimmed(split(report.substr(at + 1 + name.size()), "\n").front());
}

Rendition describeDocument(const Conversion& conversion, Rendition made) {
    const std::string document = conversion.path(DOCUMENT);
    const std::string report = "\n" + runProgram({"pdfinfo", document}, DOCUMENT_TIME_LIMIT, conversion.stop);
    // A size of "595.276 x 841.89 pts (A4)" splits into "595.276" and "841.89 pts (A4)", and is
    // kept as 595 by 842.
    const std::vector<std::string> size = split(lastField(report, "Page size:"), " x ");
    made.frames = toInt(parseInt(lastField(report, "Pages:")));
    made.width = toInt(roundHalfUp(parseFloat(size.front())));
    made.height = toInt(roundHalfUp(parseFloat(size.back())));
    // The size is that of the page before rotation: at 90 or 270 degrees the remainder is 90 and
    // the sides change places, at 180 it is 0 and they stay.
    if (toInt(parseInt(lastField(report, "Page rot:"))) % 180 != 0)
        std::swap(made.width, made.height);
    // With -singlefile the program adds ".jpg" to the given path and no page number, hence
    // "preview" here and "preview.jpg" below.
    runProgram({"pdftoppm", "-jpeg", "-singlefile", "-cropbox", "-scale-to", concat(PREVIEW_SIZE), document,
                conversion.path("preview")},
               DOCUMENT_TIME_LIMIT, conversion.stop);
    made.previewName = "preview.jpg";
    return made;
}

Rendition convertPdf(const Conversion& conversion, Rendition made) {
    // Making a link fails where the name is taken, so a document left by an earlier run goes
    // first. The link costs no second copy of the data.
    std::filesystem::remove(conversion.path(DOCUMENT));
    std::filesystem::create_hard_link(conversion.source(), conversion.path(DOCUMENT));
    return describeDocument(conversion, std::move(made));
}

Rendition convertOfficeDocument(const Conversion& conversion, Rendition made) {
    // With a profile of its own it runs beside any office program that the user has open.
    const std::string work = conversion.path("office");
    const std::string profile = "file://" + replaceAll(percentEncoded(work), "%2F", "/");
    runProgram({OFFICE, "-env:UserInstallation=" + profile, "--headless", "--convert-to", "pdf", "--outdir", work,
                conversion.source()},
               DOCUMENT_TIME_LIMIT, conversion.stop);
    // The program names its result after the source, so this needs a source called "source" before
    // its extension. The result must leave the work folder before that is removed.
    std::filesystem::rename(work + "/source.pdf", conversion.path(DOCUMENT));
    std::filesystem::remove_all(work);
    return describeDocument(conversion, std::move(made));
}

// The given rendition is ignored, because a video without pictures arrives here with a video's
// type and view name.
Rendition convertAudio(const Conversion& conversion, Rendition) {
    Rendition made{.type = "audio",
                   .viewName = SOUND,
                   .previewName = "preview.png",
                   .fps = AUDIO_FPS,
                   .keyframes = AUDIO_KEYFRAMES};
    ffmpeg(input(conversion.source()) + Command{"-map", "0:a:0"} + encodedSound() +
               Command{"-movflags", "+faststart", conversion.path(SOUND)},
           ENCODING_TIME_LIMIT, conversion.stop);
    ffmpeg(input(conversion.path(SOUND)) +
               Command{"-filter_complex",
                       "aresample=8000,aformat=channel_layouts=mono,showwavespic=s=480x270:colors=0x48B7F1:"
                       "scale=sqrt:draw=full",
                       "-frames:v", "1", conversion.path(made.previewName)},
           ENCODING_TIME_LIMIT, conversion.stop);
    made.duration = probe(conversion.path(SOUND), conversion.stop).duration;
    return made;
}

Rendition convertVideoOrItsSound(const Conversion& conversion, Rendition made) {
    const Probe source = probe(conversion.source(), conversion.stop);
    return source.width > 0 ? convertVideo(conversion, source) : convertAudio(conversion, std::move(made));
}

// These read the source without converting it, and throw ProgramFailure where the program refuses it.
bool readsAsMedia(const Conversion& conversion) {
    probe(conversion.source(), conversion.stop);
    return true;
}

// A picture's header is read without decoding it, and a size is only found in one that decodes.
bool readsAsPicture(const Conversion& conversion) {
    return probe(conversion.source(), conversion.stop).width > 0;
}

bool readsAsDocument(const Conversion& conversion) {
    runProgram({"pdfinfo", conversion.source()}, DOCUMENT_TIME_LIMIT, conversion.stop);
    return true;
}

struct Format {
    std::string_view extensions;
    const char* type;
    const char* viewName;
    Rendition (*convert)(const Conversion&, Rendition);
    /// None where no program short of the conversion itself can tell.
    bool (*readable)(const Conversion&) = nullptr;
    // A program without which the format counts as unknown.
    const char* needs = nullptr;
};

constexpr Format FORMATS[] = {
    {" jpg jpeg jpe ", "image", "image.jpg", convertImage, readsAsPicture},
    {" png gif bmp tif tiff webp psd svg tga pcx ppm pgm pbm pnm dpx exr jp2 ", "image", "image.png", convertImage,
     readsAsPicture},
    {" pdf ", "pdf", DOCUMENT, convertPdf, readsAsDocument},
    {" doc docx odt rtf txt xls xlsx ods csv ppt pptx pps ppsx odp odg ", "pdf", DOCUMENT, convertOfficeDocument,
     nullptr, OFFICE},
    {" mp4 m4v mov avi mkv webm flv f4v wmv mpg mpeg ts mts m2ts 3gp ogv mxf dv vob ", "video", BEST_VIDEO,
     convertVideoOrItsSound, readsAsMedia},
    {" mp3 wav m4a aac flac ogg oga opus wma aif aiff ac3 amr ", "audio", SOUND, convertAudio, readsAsMedia},
};

// Whether a program reads the source at all, which tells a broken upload from a program that fails on a sound one.
bool readsAs(const Format& format, const Conversion& conversion) {
    try {
        return format.readable(conversion);
    } catch (const ProgramFailure&) {
        return false;
    }
}

const Format* formatOf(const std::string& fileName) {
    // The spaces make whole words match: " ts " is not found in " mts ", and an empty extension
    // gives two spaces, which no list holds.
    const std::string extension = " " + extensionOf(fileName) + " ";
    for (const Format& format : FORMATS) {
        if (containsText(format.extensions, extension) && (!format.needs || isInstalled(format.needs)))
            return &format;
    }
    return nullptr;
}

} // namespace

Rendition expectedRendition(const std::string& fileName) {
    const Format* format = formatOf(fileName);
    return format ? Rendition{format->type, format->viewName} : Rendition{};
}

Rendition convert(const Conversion& conversion) {
    const Format* format = formatOf(conversion.sourceName);
    if (!format)
        return Rendition{};
    try {
        return format->convert(conversion, {format->type, format->viewName});
    } catch (const ProgramFailure& failure) {
        // The order matters: without a reader there is nothing to call, and a stopped conversion
        // says nothing about the source. The reader comes last, since it starts a program.
        if (format->readable && !conversion.stop.stop_requested() && !readsAs(*format, conversion))
            throw UnreadableSource(failure.what());
        throw;
    }
}

} // namespace qb::service

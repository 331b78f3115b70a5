/*
 * Finds the font family for a style, installing the embedded fonts on first use, and keeps one
 * QFont for each combination of family, pixel size, bold and italic. Line heights are worked out
 * separately, from measurements stored for a font one pixel high.
 */
#include "platform/text/fonts.h"

#include "base/numbers.h"
#include "embedded/body_font.h"
#include "embedded/body_font_bold.h"
#include "embedded/body_font_bold_italic.h"
#include "embedded/body_font_italic.h"
#include "embedded/title_font.h"
#include "embedded/title_font_bold.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <map>

namespace qb {
namespace {

constexpr std::string_view TITLE_FONT_NAME = "FreeSet";
constexpr double LARGEST_SIZE = 2000;

struct Family {
    QString name;
    double ascent; // of a font one pixel high
    double descent;
};

// The first file names and measures the whole family, so the regular face must come first. The
// bytes are wrapped without a copy and have to outlive the fonts.
Family install(std::initializer_list<std::string_view> files) {
    constexpr double PROBE_SIZE = 1024;
    for (const std::string_view file : files)
        QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(file.data(), std::ssize(file)));
    const QRawFont regular(QByteArray::fromRawData(files.begin()->data(), std::ssize(*files.begin())), PROBE_SIZE);
    return {regular.familyName(), regular.ascent() / PROBE_SIZE, regular.descent() / PROBE_SIZE};
}

Family deviceFamily() {
    constexpr int PROBE_SIZE = 1024;
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(PROBE_SIZE);
    const QFontMetricsF metrics(font);
    return {font.family(), metrics.ascent() / PROBE_SIZE, metrics.descent() / PROBE_SIZE};
}

// The families are static and never move, so their addresses can serve as part of the cache key.
const Family& familyOf(const TextStyle& style) {
    if (style.font == DEVICE_FONT) {
        static const Family DEVICE = deviceFamily();
        return DEVICE;
    }
    using namespace embedded;
    static const Family BODY = install({body_font(), body_font_bold(), body_font_italic(), body_font_bold_italic()});
    static const Family TITLE = install({title_font(), title_font_bold()});
    return style.font == TITLE_FONT_NAME ? TITLE : BODY;
}

double sizeOf(const TextStyle& style) {
    return clamped(style.size, 1, LARGEST_SIZE);
}

auto& knownFonts() {
    static std::map<std::tuple<const Family*, int, bool, bool>, QFont> fonts;
    // Fonts must not outlive the application.
    if (fonts.empty())
        qAddPostRoutine([] { fonts.clear(); });
    return fonts;
}

} // namespace

const QFont& fontOf(const TextStyle& style, int magnification) {
    const Family& family = familyOf(style);
    // The size is limited before it is magnified, then rounded: 12.5 gives 13 pixels at
    // magnification 1, but exactly 100 at magnification 8.
    const int pixels = std::lround(sizeOf(style) * magnification);
    // Entries of a std::map stay where they are when others are added, so references handed out
    // earlier remain valid until the map is cleared.
    const auto [entry, isNew] = knownFonts().try_emplace({&family, pixels, style.bold, style.italic});
    QFont& font = entry->second;
    if (isNew) {
        font.setFamilies({family.name, "Noto Color Emoji"});
        font.setPixelSize(pixels);
        font.setBold(style.bold);
        font.setItalic(style.italic);
        // Widths then scale with the size, and text can be painted on transparent layers.
        font.setHintingPreference(QFont::PreferVerticalHinting);
        font.setStyleStrategy(QFont::NoSubpixelAntialias);
    }
    return font;
}

FontExtent extentOf(const TextStyle& style) {
    const Family& family = familyOf(style);
    // Always unmagnified: an ascent of 0.93 at size 12 is 11.16 and becomes 11.
    return {std::round(family.ascent * sizeOf(style)), std::round(family.descent * sizeOf(style))};
}

} // namespace qb

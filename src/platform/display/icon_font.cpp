#include "platform/display/icon_font.h"

#include "base/text.h"
#include "embedded/icon_font.h"
#include "embedded/icon_font_names.h"

#include <QRawFont>
#include <QTransform>

#include <stdexcept>

namespace qb {

namespace {

// Glyphs are designed in a square of one em, of which seven eighths lie above the baseline.
constexpr double EM = 512;
constexpr double ASCENT = 448;

// The font's style sheet is its only list of names: `.mdi-pencil:before{content:"\F3EB"}`.
QChar characterOf(std::string_view name) {
    const std::string_view sheet = embedded::icon_font_names();
    const std::string rule = concat(".mdi-", name, ":before{content:\"\\");
    const size_t found = sheet.find(rule);
    if (found == std::string_view::npos)
        throw std::invalid_argument(concat("The icon font has no glyph named ", name));
    return QChar(toInt(parseInt(sheet.substr(found + rule.size(), 4), 16)));
}

} // namespace

QPainterPath glyphOutline(std::string_view name) {
    const std::string_view file = embedded::icon_font();
    const QRawFont font(QByteArray::fromRawData(file.data(), file.size()), EM, QFont::PreferNoHinting);
    const QPainterPath outline = font.pathForGlyph(font.glyphIndexesForString(characterOf(name)).value(0));
    return QTransform::fromScale(1 / EM, 1 / EM).map(outline.translated(0, ASCENT));
}

} // namespace qb

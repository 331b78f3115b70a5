/*
 * Keeps the full name, the colour and the room, and rewrites the text field from them whenever one
 * changes, so a name that was cut comes back when the room grows.
 */
#include "features/desktop/nick_lable.h"

#include "base/rich_text.h"
#include "base/text.h"
#include "ui/core/app_colors.h"
#include "ui/core/text_field.h"
#include "ui/core/text_fit.h"

namespace qb {
namespace {

constexpr double TEXT_SIZE = 16;
constexpr std::string_view CUT = "...";

} // namespace

NickLable::NickLable() {
    enableForConference = true;
    _field = add<TextField>(AppFontNames::ARIAL, TEXT_SIZE, AppColors::BRIGHT_TEXT);
    _field->setMouseEnabled(false);
}

void NickLable::setNick(const std::string& name, Color color) {
    _name = name;
    _color = color;
    fit();
}

void NickLable::setRoom(double room) {
    // `std::exchange` stores the new room and returns the old one; an unchanged room costs no new
    // fitting.
    if (std::exchange(_room, room) != room)
        fit();
}

double NickLable::narrowestWidth() const {
    return _field->measure(concat(CUT, SUFFIX)).width;
}

void NickLable::write(const std::string& name) {
    _field->setHtmlText(colored(name, _color) + colored(escaped(SUFFIX), AppColors::BRIGHT_TEXT));
}

void NickLable::fit() {
    // Candidates are measured by writing them into the field itself, which leaves the last one
    // tried there; the outer `write` then puts the chosen text in.
    write(fittedText(_name, KeptEnd::BEGINNING, [this](const std::string& name) {
        write(name);
        return _field->width() <= _room;
    }));
    setSize(_field->width(), _field->height());
}

} // namespace qb

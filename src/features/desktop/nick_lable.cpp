#include "features/desktop/nick_lable.h"

#include "base/rich_text.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double TEXT_SIZE = 16;
constexpr Color TEXT_COLOR = 0xE6E6E6;

} // namespace

NickLable::NickLable() {
    enableForConference = true;
    _field = add<TextField>(AppFontNames::ARIAL, TEXT_SIZE, TEXT_COLOR);
    _field->setMouseEnabled(false);
}

void NickLable::setNick(const std::string& name, Color color) {
    _field->setHtmlText(colored(name, color) + colored(escaped(SUFFIX), TEXT_COLOR));
    setSize(_field->width(), _field->height());
}

} // namespace qb

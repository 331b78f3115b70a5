/*
 * Shows a text and an optional Edit button in a box that follows their size. The text field and
 * the button come into being in build(), so it must run before the label is set or read. Both
 * setters end in fitContent(), which resizes the box, puts the button in its lower right corner
 * and sends RESIZE_WINDOW.
 */
#include "widgets/gantt/tooltip/gantt_tooltip_window.h"

#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/container.h"
#include "ui/core/text_field.h"

namespace qb {

namespace {

constexpr double TEXT_INSET = 7;
constexpr double TEXT_MARGIN = 15;
constexpr double BUTTON_ROOM = 40;
constexpr double BUTTON_MARGIN = 10;

Ref<Container> makeBox() {
    const auto box = make<Container>();
    box->setSize(200, 75);
    return box;
}

} // namespace

GanttTooltipWindow::GanttTooltipWindow() : Window(makeBox(), {.showBorder = true, .showCloseButton = false}) {
    _box = content().as<Container>();
}

void GanttTooltipWindow::build() {
    Window::build();
    _lableTextField = _box->add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::WHITE);
    _lableTextField->setMultiline(true);
    _lableTextField->setPosition(TEXT_INSET, TEXT_INSET);
    _editButton = _box->add<Button>("Edit");
    _editButton->setSize(60, 40);
    _editButton->setVisible(false);
    _editButton->on(MouseEvent::CLICK, this, [this] { dispatchEvent(EVENT_EDIT_CLICK); });
}

const std::string& GanttTooltipWindow::lable() const {
    return _lableTextField->text();
}

void GanttTooltipWindow::setLable(const std::string& text) {
    // Wrapping goes off first, so that the text's natural width is measured and a short text after
    // a long one shrinks the box again. A text 420 wide is then wrapped at 300.
    _lableTextField->setWordWrap(false);
    _lableTextField->setText(text);
    if (_lableTextField->width() > MAX_WIDTH) {
        _lableTextField->setWordWrap(true);
        _lableTextField->setWidth(MAX_WIDTH);
    }
    fitContent();
}

void GanttTooltipWindow::setShowEditButton(bool show) {
    // Stores the new value and compares the old one, so a repeated call sends no resize event.
    if (std::exchange(_showEditButton, show) == show)
        return;
    _editButton->setVisible(show);
    fitContent();
}

void GanttTooltipWindow::fitContent() {
    const double width = _lableTextField->width() + TEXT_MARGIN;
    // A text 20 high gives a box of 35, or 75 with the button.
    const double height = _lableTextField->height() + TEXT_MARGIN + (_showEditButton ? BUTTON_ROOM : 0);
    _box->setSize(width, height);
    _editButton->setPosition(width - _editButton->width() - BUTTON_MARGIN,
                             height - _editButton->height() - BUTTON_MARGIN);
    dispatchEvent(WindowEvent::RESIZE_WINDOW);
}

} // namespace qb

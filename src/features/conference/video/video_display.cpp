/*
 * Layers a background, a no-video text, the stream's picture and the name line. The picture covers
 * the no-video text, and dropping it uncovers the text again. setData() and setUserTextFormat()
 * rewrite the name and then draw, since fitting the name depends on the current size and on where
 * the no-video text ends. setStream() needs build() to have run, because it raises the name line
 * above the new picture.
 */
#include "features/conference/video/video_display.h"

#include "base/numbers.h"
#include "connections/user_stream.h"
#include "model/users/user.h"
#include "platform/media/video.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"
#include "ui/core/text_fit.h"

namespace qb {

namespace {

constexpr double TEXT_SIZE = 13;
constexpr double NAME_BOTTOM = 1;
constexpr std::string_view CUT = "...";

Ref<TextField> centredLine() {
    const auto line = make<TextField>(AppFontNames::FREESET, TEXT_SIZE, AppColors::TEXT, true, AutoSize::NONE);
    line->setMultiline(true);
    line->setWordWrap(true);
    line->setTextAlign(TextAlign::CENTER);
    line->setMouseEnabled(false);
    return line;
}

} // namespace

VideoDisplay::VideoDisplay()
    : _userTextFormat{.font = AppFontNames::FREESET, .size = TEXT_SIZE, .color = AppColors::TEXT, .bold = true} {
    _width = DEFAULT_WIDTH;
    _height = DEFAULT_HEIGHT;
}

void VideoDisplay::build() {
    _background = add<RectangleShape>(AppColors::GRAY_2);
    _noVideo = addChild(centredLine());
    _noVideo->setText(NO_VIDEO_TEXT);
    _name = addChild(centredLine());
    _name->setVisible(false);
    draw();
}

void VideoDisplay::draw() {
    if (!_background)
        return;
    _background->setWidth(_width);
    _background->setHeight(_height);
    _noVideo->setWidth(_width);
    _noVideo->setHeight(_noVideo->fittingHeight());
    _noVideo->setY(roundHalfUp((_height - _noVideo->height()) / 2));
    _name->setWidth(_width);
    fitName();
    _name->setY(_height - _name->height() - NAME_BOTTOM);
    if (_video) {
        _video->setWidth(_width);
        _video->setHeight(_height);
    }
}

void VideoDisplay::setData(std::any data) {
    _data = std::move(data);
    // The pointer form of any_cast yields null for an empty value or another type instead of
    // throwing. It points into _data, so the data has to be stored first.
    const Ref<User>* user = std::any_cast<Ref<User>>(&_data);
    _user = user ? *user : nullptr;
    showName();
    draw();
}

void VideoDisplay::showName() {
    if (!_name)
        return;
    _name->setVisible(bool(_user));
    if (_user)
        writeName(_user->name());
}

void VideoDisplay::writeName(const std::string& text) {
    _name->setText(text);
    _name->setTextFormat(_userTextFormat);
    // The user's colour is applied second, so that it wins over the colour in the general format.
    _name->setTextFormat({.color = _user->color()});
    _name->setHeight(_name->fittingHeight());
}

// The name wraps in the room beneath the no-video text, and takes a line at least; a name that needs more keeps its
// beginning, and its end gives way to "...".
void VideoDisplay::fitName() {
    if (!_user)
        return _name->setHeight(_name->fittingHeight());
    // Writing the dots alone measures one line. With a height of 120 and a no-video text that ends
    // at 68, the room is 120 - 1 - 68 = 51, enough for three lines of 17.
    writeName(std::string(CUT));
    const double room = std::max(_name->height(), _height - NAME_BOTTOM - (_noVideo->y() + _noVideo->height()));
    // Each trial writes its candidate into the field to measure it, so the field may be left with
    // a rejected one; the outer writeName() puts the chosen text in.
    writeName(fittedText(_user->name(), KeptEnd::BEGINNING, [&](const std::string& text) {
        writeName(text);
        return _name->height() <= room;
    }));
}

void VideoDisplay::setUserTextFormat(const TextFormat& format) {
    _userTextFormat = format;
    showName();
    draw();
}

void VideoDisplay::setStream(const Ref<UserStream>& stream) {
    dropVideo();
    _stream = stream;
    if (!_stream)
        return;
    _video = add<Video>(_width, _height);
    _video->attachNetStream(_stream);
    setChildIndex(_name, numChildren() - 1);
}

void VideoDisplay::dropVideo() {
    if (!_video)
        return;
    _video->attachNetStream({});
    _video->removeFromParent();
    _video = nullptr;
}

void VideoDisplay::remove() {
    dropVideo();
    _stream = nullptr;
    _user = nullptr;
    _data.reset();
    showName();
}

} // namespace qb

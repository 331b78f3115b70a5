/*
 * Shows the conference as one row and hides the row while there is none. build reads the
 * conference from the row's entry and hands it to setConference, which moves the event handlers
 * over, replaces the entry with a record and announces the change. remove finds the conference
 * through that record, so it relies on setConference having run.
 */
#include "features/messenger/rows/conference_renderer.h"

#include "base/text.h"
#include "features/conference/abstract_conference.h"
#include "model/events/conference_event.h"
#include "model/users/user.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/lists/list_item.h"
#include "ui/core/name_label.h"

namespace qb {
namespace {

constexpr double ICON_SCALE = 0.7;

std::string memberNames(const Ref<AbstractConference>& conference) {
    std::vector<std::string> names;
    if (conference)
        for (const Ref<User>& member : conference->members())
            names.push_back(member->name());
    return join(names, ", ");
}

} // namespace

ConferenceRenderer::ConferenceRenderer(const ListItem& item)
    : LMRenderer(item), _icon(IconAssets::CONFERENCE_ICON_EMBED, IconAssets::CONFERENCE_ICON_BLUE_EMBED) {}

void ConferenceRenderer::build() {
    LMRenderer::build();
    _icon.addTo(*this, ICON_SCALE);
    setConference(_data.as<AbstractConference>());
}

void ConferenceRenderer::setConference(const Ref<AbstractConference>& conference) {
    // The old conference is left before the field changes, so passing the same one again doesn't
    // double the handlers.
    if (_conference)
        _conference->off(this);
    _conference = conference;
    _data = Value::record({{"label", memberNames(conference)}, {"data", Value(conference)}});
    if (conference) {
        conference->on(ConferenceEvent::INCOMING_MESSAGE, this, &ConferenceRenderer::onMessage);
        conference->on(ConferenceEvent::USER_JOIN, this, &ConferenceRenderer::showCaption);
        conference->on(ConferenceEvent::USER_LEAVE, this, &ConferenceRenderer::showCaption);
    }
    showCaption();
    setVisible(conference != nullptr);
    // Sent last, so listeners find the entry, the caption and the visibility already settled.
    dispatchEvent(Event::CHANGE);
}

void ConferenceRenderer::onMessage() {
    showMessageIcon();
}

void ConferenceRenderer::showCaption() {
    _txt->setText(_conference ? CAPTION : "");
    draw();
}

// The icon is lit by selection alone.
void ConferenceRenderer::setSelected(bool selected) {
    LMRenderer::setSelected(selected);
    _icon.setLit(selected);
}

void ConferenceRenderer::overHandler() {
    LMRenderer::overHandler();
    // Set after the base handler, so this colour wins and hovering leaves the caption normal.
    _txt->setTextColor(TEXT_COLOR_NORMAL);
}

void ConferenceRenderer::outHandler() {
    LMRenderer::outHandler();
    _txt->setTextColor(TEXT_COLOR_NORMAL);
}

void ConferenceRenderer::remove() {
    if (const auto conference = _data["data"].as<AbstractConference>())
        conference->off(this);
    _conference = nullptr;
    LMRenderer::remove();
}

void ConferenceRenderer::draw() {
    _txt->setX(_icon.captionX());
    LMRenderer::draw();
    _icon.place(_baseHeight);
}

} // namespace qb

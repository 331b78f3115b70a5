/*
 * Lays out three buttons with captions under a heading, and turns a click into linking or
 * unlinking according to what linked() says at that moment. Google's path runs through this class:
 * a grant is asked for, its refresh token goes to the service, and the answer decides whether the
 * link stands. Dropbox and Box share onStore(), which opens a grant page or asks before sending a
 * removal, and their captions are refreshed by Messenger events. The view keeps no link state of
 * its own, so updateLabels() has to run after each change. close() takes off the listeners that
 * build() put on.
 */
#include "features/settings/cloud_links_view.h"

#include "base/messenger.h"
#include "base/text.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/hosts.h"
#include "features/google/google_manager.h"
#include "model/cloud/grant_page.h"
#include "model/events/event_type.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/shape.h"
#include "platform/input/mouse_event.h"
#include "platform/system/address_opener.h"
#include "platform/system/deployment.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"
#include "ui/windows/alert.h"
#include "ui/windows/dialog.h"

namespace qb {
namespace {

constexpr double HEADING_SIZE = 12;
constexpr double COLUMN_WIDTH = 100;
constexpr double COLUMN_GAP = 15;
constexpr double HEADING_GAP = 6;
constexpr double CAPTION_GAP = 6;
constexpr double HEADING_RULE_GAP = 8;
constexpr const char GOOGLE_NOT_OFFERED[] = "Linking a Google account is not set up for this service.";

// What differs between the two stores, so that one handler serves both. `grantUrl` points to a
// member of User, and the address is read from the current user only at the click.
struct Store {
    const char* question;
    const char* removal;
    std::string User::*grantUrl;
};

// The order matters: storeOf() takes Dropbox at index 0 and Box at index 1.
const std::array<Store, 2> STORES{
    {{"Remove Dropbox account?", AMFServiceMethod::REMOVE_DROPBOX_ACCOUNT, &User::dropboxGrantUrl},
     {"Remove Box account?", AMFServiceMethod::REMOVE_BOX_ACCOUNT, &User::boxGrantUrl}}};

// Anything but DROPBOX yields Box, so GOOGLE must not be passed; the click handlers pass only the
// two stores.
const Store& storeOf(CloudLinksView::Link link) {
    return STORES[link == CloudLinksView::DROPBOX ? 0 : 1];
}

} // namespace

// Google's state comes from GoogleManager, the stores' from flags on the current user. With no
// user, both stores count as not linked.
bool CloudLinksView::linked(Link link) {
    const Ref<User> user = UserInfo::user();
    switch (link) {
    case GOOGLE:
        return GoogleManager::isLinked();
    case DROPBOX:
        return user && user->is_dropbox_set;
    case BOX:
        return user && user->is_box_set;
    }
    return false;
}

void CloudLinksView::build() {
    Container::build();
    const auto heading = add<TextField>(AppFontNames::ARIAL, HEADING_SIZE, AppColors::TEXT, true);
    heading->setText("Cloud link");
    // Icons and names are indexed by Link, as are `_buttons` and `_captions`, so they must keep
    // the order of the enum: Google 0, Dropbox 1, Box 2.
    const std::array<const Icon*, 3> icons{&IconAssets::GOOGLE_ICON, &IconAssets::DROPBOX_ICON,
                                           &IconAssets::BOX_BUTTON_ICON_CLASS};
    const std::array<const char*, 3> names{"googleLink", "dropboxLink", "boxLink"};
    for (int link = GOOGLE; link <= BOX; ++link) {
        _buttons[link] = make<IconButton>(*icons[link], *icons[link]);
        _buttons[link]->useGlow = false;
        _buttons[link]->setName(names[link]);
        _captions[link] = make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::SECONDARY_TEXT);
    }
    // Centres the heading over the middle column, which starts at 100 + 15 = 115. A heading 60
    // wide lands at 115 + 20 = 135. Its text must be set before this, as the width depends on it,
    // and the rules are placed from the resulting x.
    heading->setX((COLUMN_WIDTH + COLUMN_GAP) + std::round((COLUMN_WIDTH - heading->width()) / 2));
    addHeadingRules(*heading);
    _buttons[GOOGLE]->on(MouseEvent::CLICK, this, &CloudLinksView::onGoogle);
    _buttons[DROPBOX]->on(MouseEvent::CLICK, this, [this] { onStore(DROPBOX); });
    _buttons[BOX]->on(MouseEvent::CLICK, this, [this] { onStore(BOX); });
    // Only the stores have an event here; Google's caption is refreshed by the handlers of its own
    // answers.
    Messenger::addEventListener(EventType::DROPBOX_ACCESS_MODE_CHANGE, this, &CloudLinksView::updateLabels);
    Messenger::addEventListener(EventType::BOX_ACCESS_MODE_CHANGE, this, &CloudLinksView::updateLabels);
    // Gives the captions their text before the row is measured below, since their height counts
    // towards the height of the view.
    updateLabels();
    // Under the heading, a column for each link: its button with its caption centred under it.
    std::vector<Ref<DisplayObject>> columns;
    for (int link = GOOGLE; link <= BOX; ++link) {
        const auto column = make<VBox>();
        column->setWholePixels(true);
        column->setAlign(LayoutTypes::CENTER);
        column->setFixedWidth(COLUMN_WIDTH);
        column->setGap(CAPTION_GAP);
        column->setElements({_buttons[link], _captions[link]});
        columns.push_back(column);
    }
    const auto row = add<HBox>();
    row->setGap(COLUMN_GAP);
    row->setElements(std::move(columns));
    // The row takes its preferred size explicitly, and the view's height is then derived from it.
    // The width is fixed by the columns: 3 * 100 + 2 * 15 = 330.
    const Size measure = row->preferredSize();
    row->setSize(measure.width, measure.height);
    row->setPosition(0, heading->height() + HEADING_GAP);
    setSize(3 * COLUMN_WIDTH + 2 * COLUMN_GAP, row->y() + measure.height);
}

// Two rules span the group on either side of its heading.
void CloudLinksView::addHeadingRules(const TextField& heading) {
    const double groupWidth = 3 * COLUMN_WIDTH + 2 * COLUMN_GAP;
    const double middle = std::round(heading.height() / 2);
    // With a heading 60 wide at x 135, the left rule runs from 0 to 127 and the right one from 203
    // to 330, each 127 long.
    const double rightStart = heading.x() + heading.width() + HEADING_RULE_GAP;
    for (const auto& [start, end] :
         {std::pair{0.0, heading.x() - HEADING_RULE_GAP}, std::pair{rightStart, groupWidth}}) {
        const auto rule = add<Shape>();
        rule->graphics().beginFill(AppColors::LINE).drawRect(0, 0, end - start, 1);
        rule->setPosition(start, middle);
    }
}

void CloudLinksView::updateLabels() {
    for (int link = GOOGLE; link <= BOX; ++link) {
        const Ref<TextField>& caption = _captions[link];
        // The method is public and may be called before build() has made the captions; they are
        // null until then.
        if (!caption)
            continue;
        caption->setText(linked(Link(link)) ? "Account linked" : "Select to link");
    }
}

// Unlinking is confirmed in a dialog first, while linking goes straight to the grant.
void CloudLinksView::onGoogle() {
    if (linked(GOOGLE)) {
        Dialog::show("Click Ok to unlink your Google account to this Quillbrook account?",
                     {this, &CloudLinksView::unlinkGoogle});
        return;
    }
    // Without a client of its own there is no consent page to open, only an empty window.
    if (!Deployment::current().google.isConfigured()) {
        Alert::show(GOOGLE_NOT_OFFERED);
        return;
    }
    GoogleManager::getRefreshAndAccessToken({this, &CloudLinksView::onGoogleGrant});
}

// Asks the service first. The token is revoked only once the answer is good, so a failure changes
// nothing on this side.
void CloudLinksView::unlinkGoogle() {
    amfService().addRequest(AMFServiceMethod::GOOGLE_DEL_REFRESH_TOKEN, {this, &CloudLinksView::onGoogleUnlinked}, {},
                            UserInfo::userId());
}

// A refused unlink leaves the token where it was, here and at Google.
void CloudLinksView::onGoogleUnlinked(const AMFResult& answer) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    Alert::show("Yor Google account has been unlinked");
    // Comes before updateLabels(), because linked(GOOGLE) asks GoogleManager and the caption
    // should be read after the token is given up.
    GoogleManager::revokeRefreshToken();
    updateLabels();
}

void CloudLinksView::onGoogleGrant(const GoogleGrant& grant) {
    // A grant without a refresh token leaves nothing for the service to keep, so no request is
    // sent and the caption stays as it is.
    if (grant.refreshToken.empty())
        return;
    amfService().addRequest(AMFServiceMethod::GOOGLE_SET_REFRESH_TOKEN, {this, &CloudLinksView::onGoogleLinked}, {},
                            UserInfo::userId(), grant.refreshToken);
}

// A token that the service did not keep would link this session alone, so it is given up.
void CloudLinksView::onGoogleLinked(const AMFResult& answer) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        // Refreshing the caption comes after the revocation here too, so that it shows the state
        // the refusal leaves behind.
        GoogleManager::revokeRefreshToken();
        updateLabels();
        return;
    }
    Alert::show("Yor Google account has been linked");
    updateLabels();
}

// The caption follows the service's push, not the click.
void CloudLinksView::onStore(Link link) {
    const Store& store = storeOf(link);
    if (!linked(link)) {
        const Ref<User> user = UserInfo::user();
        // The user's own grant address for this store is combined with the service's base, the
        // user id and the session id. Nothing changes here until the store's event arrives.
        openAddress(grantPageAddress((*user).*store.grantUrl, Hosts::base(), UserInfo::userId(), Hosts::sessionId()));
        return;
    }
    // The callback carries its own copy of the `removal` pointer, since it runs after this method
    // has returned. The request has no answer handler.
    Dialog::show(escaped(store.question),
                 {this, [removal = store.removal] { amfService().addRequest(removal, {}, {}); }});
}

// Messenger holds listeners bound to this view, so they must go before the view does. Buttons are
// null if build() never ran, hence the check.
void CloudLinksView::close() {
    Messenger::removeEventListeners(this);
    for (const Ref<IconButton>& button : _buttons)
        if (button)
            button->off(this);
}

} // namespace qb

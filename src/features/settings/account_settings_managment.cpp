#include "features/settings/account_settings_managment.h"

#include "features/settings/profile_form.h"
#include "features/settings/video_settings_form.h"

#include "base/messenger.h"
#include "base/text.h"
#include "base/time_zones.h"
#include "base/version.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/service_manager.h"
#include "features/conference/connection_readout_panel.h"
#include "features/workplace/time_view.h"
#include "features/workplace/workplace.h"
#include "model/events/event_type.h"
#include "model/places/account.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/shape.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/combos/combo_box_of.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/module_bg.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"
#include "ui/kit/qb_horisontal_scroll_bar.h"
#include "ui/kit/qb_vertical_scroll_bar.h"
#include "ui/windows/tool_tip_manager.h"

#include <array>

namespace qb {
namespace {

constexpr double MARGIN = 20;
constexpr double INFORMATION_TOP = -30;
constexpr double INFORMATION_GAP = 24;
/// Below the profile form.
constexpr double SETTINGS_GAP = 30;
constexpr double LABEL_GAP = 6;
constexpr double ZONE_WIDTH = 330;
constexpr double CLOCK_WIDTH = 170;
constexpr double COMBO_HEIGHT = 26;
constexpr double ROWS_APART = 90;
/// Below the profile form: a rule, then the two rows of settings.
constexpr double RULE_GAP = 15;
/// The settings of a row stand apart by what the page's width leaves, and never closer than this.
constexpr double LEAST_SETTING_GAP = 25;
/// What the page's width beyond this goes to the gaps.
constexpr double SETTINGS_WIDTH = 650;
/// The profile form's bottom row gets a fifth of what the page's width leaves, and a little more.
constexpr double PROFILE_GAP_SHARE = 5;
constexpr double PROFILE_LEAST_GAP = 7;
constexpr double HEADING_SIZE = 14;

constexpr std::array<const char*, 2> CLOCK_FORMATS{"12 hour (9:30pm)", "24 hour (21:30)"};

} // namespace

AccountSettingsManagment::AccountSettingsManagment(const Ref<Account>& account) : _account(account) {}

void AccountSettingsManagment::build() {
    TabContent::build();
    _background = add<ModuleBg>();
    buildInformationLine();
    _content = add<Sprite>();
    _rule = _content->add<Shape>();
    _profile = _content->add<ProfileForm>();
    _profile->setPosition(MARGIN, MARGIN);
    buildZones();
    buildClock();
    buildEncryption();
    _personal = _content->add<VideoSettingsForm>();
    _vertical = add<QbVerticalScrollBar>(_content, Rect{0, 0, CONTENT_WIDTH, CONTENT_HEIGHT});
    _horizontal = add<QbHorisontalScrollBar>(_content, Rect{0, 0, CONTENT_WIDTH, CONTENT_HEIGHT});
    for (const Ref<ScrollBar>& bar : {Ref<ScrollBar>(_vertical), Ref<ScrollBar>(_horizontal)})
        bar->setAutoVisible(true);
}

// A setting of the page's own is a column of its heading and, a gap below it, its control.
Ref<VBox> AccountSettingsManagment::addSetting(const std::string& heading, const Ref<DisplayObject>& control) {
    const auto label = make<TextField>(AppFontNames::ARIAL, HEADING_SIZE, AppColors::TEXT, true);
    label->setText(heading);
    const auto column = _content->add<VBox>();
    column->setWholePixels(true);
    column->setElements({label, EmptySpace::getHSpace(LABEL_GAP), control});
    return column;
}

// The e-mail address, the connection readout and the version, in a row.
void AccountSettingsManagment::buildInformationLine() {
    const auto email = make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::SECONDARY_TEXT);
    email->setText(UserInfo::user()->email);
    const auto readout = make<ConnectionReadoutPanel>();
    readout->setType(ServiceManager::connectionReadout);
    const auto version = make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::SECONDARY_TEXT);
    version->setText(concat("Version ", versionNumber()));
    const auto line = add<HBox>();
    line->setWholePixels(true);
    line->setGap(INFORMATION_GAP);
    line->setElements({email, readout, version});
    const Size measure = line->preferredSize();
    line->setSize(measure.width, measure.height);
    _information = line;
}

void AccountSettingsManagment::buildZones() {
    _zones = make<ComboBoxOf<std::string, ComboBox>>();
    for (const TimeZoneOption& zone : TimeZones::listZones())
        _zones->addItem(zone.label(), std::string(zone.value));
    _zones->setSize(ZONE_WIDTH, COMBO_HEIGHT);
    _zoneSetting = addSetting("Account timezone", _zones);
    showAccountZone(true);
    _zones->on(Event::CHANGE, this, &AccountSettingsManagment::onZoneChosen);
}

// Several entries share a zone: the last of them shows the account's, and the first is put back after a failure.
void AccountSettingsManagment::showAccountZone(bool lastMatch) {
    int found = -1;
    for (int index = 0; index < _zones->length(); ++index) {
        if (_zones->itemAt(index) != _account->timezone)
            continue;
        found = index;
        if (!lastMatch)
            break;
    }
    if (found >= 0)
        _zones->setSelectedIndex(found);
}

void AccountSettingsManagment::buildClock() {
    _clock = make<ComboBoxOf<int, ComboBox>>();
    for (int index = 0; index < int(CLOCK_FORMATS.size()); ++index)
        _clock->addItem(CLOCK_FORMATS[index], index);
    _clock->setSize(CLOCK_WIDTH, COMBO_HEIGHT);
    _clockSetting = addSetting("Time display", _clock);
    _clock->setSelectedItem(int(_account->timeFormat));
    _clock->on(Event::CHANGE, this, &AccountSettingsManagment::onClockChosen);
}

void AccountSettingsManagment::buildEncryption() {
    _encryption = make<Checkbox>();
    _encryption->setSelected(_account->isHttps);
    _encryption->on(Event::SELECT, this, &AccountSettingsManagment::onEncryptionTicked);
    const auto words = make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    words->setText("256bit");
    // The words stand a gap after the box, centred on it.
    const auto row = make<HBox>();
    row->setWholePixels(true);
    row->setGap(int(LABEL_GAP));
    row->setAlign(LayoutTypes::CENTER);
    row->setElements({_encryption, words});
    row->setSize(row->preferredSize().width, row->preferredSize().height);
    _encryptionSetting = addSetting("Upload encryption", row);
}

void AccountSettingsManagment::onZoneChosen() {
    const std::optional<std::string> zone = _zones->selectedItem();
    if (!zone)
        return;
    amfService().addRequestWithCompleteParams(
        AMFServiceMethod::SET_ACCOUNT_TIMEZONE, {this, &AccountSettingsManagment::onZoneAnswer},
        {this, &AccountSettingsManagment::onZoneFailed}, Value(*zone), _account->id, *zone);
}

// The account follows the answer even when the page has been rebuilt meanwhile; only the controls are gone then.
void AccountSettingsManagment::onZoneAnswer(const AMFResult& answer, const Value& zone) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    _account->timezone = zone.text();
    _account->setOffset(answer.data["offset"].toNumber());
    Messenger::dispatchEvent(EventType::TIME_FORMAT_CHANGED);
    const Workplace* workplace = Workplace::current();
    if (const Ref<TimeView> local = workplace ? workplace->timeViewLocal() : nullptr)
        ToolTipManager::registerToolTip(local, concat(zone.text(), " time"));
}

void AccountSettingsManagment::onZoneFailed() {
    if (_zones)
        showAccountZone(false);
}

void AccountSettingsManagment::onClockChosen() {
    const std::optional<int> format = _clock->selectedItem();
    if (!format)
        return;
    amfService().addRequestWithCompleteParams(AMFServiceMethod::SET_TIME_FORMAT,
                                              {this, &AccountSettingsManagment::onClockAnswer}, {}, Value(*format),
                                              _account->id, *format);
}

void AccountSettingsManagment::onClockAnswer(const AMFResult& answer, const Value& format) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    _account->timeFormat = TimeFormatType(int(format.toNumber()));
    Messenger::dispatchEvent(EventType::TIME_FORMAT_CHANGED);
}

void AccountSettingsManagment::onEncryptionTicked() {
    const bool wanted = _encryption->selected();
    _account->isHttps = wanted;
    amfService().addRequestWithCompleteParams(
        AMFServiceMethod::SET_ACCOUNT_HTTPS, {this, &AccountSettingsManagment::onEncryptionAnswer},
        {this, &AccountSettingsManagment::onEncryptionFailed}, Value(wanted), _account->id, wanted);
}

void AccountSettingsManagment::onEncryptionAnswer(const AMFResult& answer, const Value& wanted) {
    if (answer.ok())
        return;
    AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
    onEncryptionFailed({}, wanted);
}

void AccountSettingsManagment::onEncryptionFailed(const Value&, const Value& wanted) {
    _account->isHttps = !wanted.truthy();
    if (_encryption)
        _encryption->setSelected(_account->isHttps);
}

// The gaps take what the width leaves beyond the settings themselves, and a page too small for the content scrolls.
void AccountSettingsManagment::draw() {
    const double width = std::max(_width, CONTENT_WIDTH);
    if (_width > CONTENT_WIDTH || !_active) {
        const double spare = width - SETTINGS_WIDTH;
        _profile->setVerticalGap(unsigned(spare / PROFILE_GAP_SHARE + PROFILE_LEAST_GAP), unsigned(width - MARGIN));
        layOutRows(width);
    }
    _background->setSize(_width, _height);
    placeInformationLine();
    placeScrollBars();
}

void AccountSettingsManagment::setInformationLeftmost(double x) {
    _informationLeftmost = x;
    if (_information)
        placeInformationLine();
}

// Right-aligned, but never over the sub-tab headers: on a page too narrow for both, the line is cut at its edge.
void AccountSettingsManagment::placeInformationLine() {
    const double x = std::max(_informationLeftmost, std::round(_width - MARGIN - _information->width()));
    _information->setPosition(x, INFORMATION_TOP);
    const Rect line = _information->getBounds(_information.get());
    _information->setClipRect(Rect{line.x, line.y, std::max(0.0, _width - x - line.x), line.height});
}

// Row one: zone, video quality, e-mail; row two: clock, how positions show, encryption; the key frames stand under
// how positions show. The rows share their columns.
void AccountSettingsManagment::layOutRows(double width) {
    const double firstRow = _profile->y() + _profile->height() + SETTINGS_GAP;
    const double secondRow = firstRow + ROWS_APART;
    const double secondWidth = std::max(_personal->qualityBox()->width(), _personal->frameTypeBox()->width());
    const double room = width - 2 * MARGIN - ZONE_WIDTH - secondWidth - CLOCK_WIDTH;
    const double spacing =
        std::max(LEAST_SETTING_GAP, std::min(std::floor((width - SETTINGS_WIDTH) / 2), std::floor(room / 2)));
    const double second = MARGIN + ZONE_WIDTH + spacing;
    const double third = std::round(second + secondWidth + spacing);

    _rule->graphics().clear().beginFill(AppColors::LINE).drawRect(0, 0, third + CLOCK_WIDTH - MARGIN, 1);
    _rule->setPosition(MARGIN, firstRow - RULE_GAP);
    _zoneSetting->setPosition(MARGIN, firstRow);
    _personal->qualityBox()->setPosition(second, firstRow);
    _personal->emailFrequencyBox()->setPosition(third, firstRow);

    _clockSetting->setPosition(MARGIN, secondRow);
    _personal->frameTypeBox()->setPosition(second, secondRow);
    _encryptionSetting->setPosition(third, secondRow);
    const Ref<Sprite>& keyframes = _personal->keyframesBox();
    keyframes->setPosition(second, secondRow + ROWS_APART);
    // The key frames stand below the rest, and the scrolled content ends a margin under them, not at their edge.
    const double bottom = std::max(CONTENT_HEIGHT, keyframes->y() + keyframes->height() + MARGIN);
    _content->graphics().clear().beginFill(AppColors::BLACK, 0).drawRect(0, 0, CONTENT_WIDTH, bottom);
}

void AccountSettingsManagment::placeScrollBars() {
    _vertical->setPosition(_width - SCROLL_BAR_THICKNESS, 0);
    _vertical->setWidth(SCROLL_BAR_THICKNESS);
    _vertical->setHeight(_height);
    _horizontal->setPosition(0, _height - SCROLL_BAR_THICKNESS);
    _horizontal->setWidth(_width);
    _horizontal->setHeight(SCROLL_BAR_THICKNESS);
    for (const Ref<ScrollBar>& bar : {Ref<ScrollBar>(_vertical), Ref<ScrollBar>(_horizontal)}) {
        bar->setScrollRect({0, 0, _width, _height});
        bar->update();
    }
}

void AccountSettingsManagment::close() {
    deactivate();
    if (!_zones)
        return;
    _zones->off(Event::CHANGE, this);
    _encryption->off(Event::SELECT, this);
    _profile->close();
    _vertical->kill();
    _horizontal->kill();
    removeChildren();
    _zones = nullptr;
    _clock = nullptr;
    _encryption = nullptr;
}

} // namespace qb

#pragma once

#include "platform/display/icon.h"
#include "ui/panels/up_panel.h"

namespace qb {

class IconButton;
class RangeSelector;
class TextField;
class TextInput;
class ToggleIconButton;

/// The activity page's toolbar: the up button, the five filters (today, 7 days, 14 days, a range, transfers) and the
/// range's date box. Each choice, and each confirmed range, is announced as `CHANGE_TYPE` with the filter word.
class ActivityUpPanel : public UpPanel {
public:
    static constexpr EventName<std::string> CHANGE_TYPE{"change_type"};

    static constexpr std::string_view TODAY = "today";
    static constexpr std::string_view LAST_7_DAYS = "last7days";
    static constexpr std::string_view LAST_14_DAYS = "last14days";
    static constexpr std::string_view RANGE = "range";
    static constexpr std::string_view UPLOAD_DOWNLOAD = "uploadDownload";

    static const Icon IMAGE_BTN_TODAY_CLASS, IMAGE_BTN_TODAY_BLUE_CLASS, IMAGE_BTN_LAST7DAYS_CLASS,
        IMAGE_BTN_LAST7DAYS_BLUE_CLASS, IMAGE_BTN_LAST14DAYS_CLASS, IMAGE_BTN_LASY14DAYS_BLUE_CLASS,
        IMAGE_BTN_RANGE_CLASS, IMAGE_BTN_RANGE_BLUE_CLASS, IMAGE_BTN_UPDOWNLOADING_CLASS,
        IMAGE_BTN_UPDOWNLOADING_BLUE_CLASS;

    const std::string& type() const { return _type; }
    /// Changes no button.
    void setType(std::string type) { _type = std::move(type); }
    /// The local midnights of the range's first and last day, in milliseconds.
    double startDateNumber() const;
    double endDateNumber() const;
    const Ref<IconButton>& btnUp() const { return _btnUp; }
    const std::string& role() const { return _role; }
    /// "viewer" hides the transfers filter; the chosen word stays.
    void setRole(std::string role);
    void showRange(bool show);
    void hideRange();

    /// The filter buttons, left to right.
    std::vector<Ref<ToggleIconButton>> filterButtons() const;
    std::string fromText() const;
    std::string toText() const;
    bool rangeShown() const;
    const Ref<RangeSelector>& rangeSelector() const { return _rangeSelector; }

protected:
    void build() override;

private:
    Ref<ToggleIconButton> addFilter(const Icon& icon, const Icon& chosen, std::string_view word,
                                    const std::string& toolTip);
    Ref<Container> makeDateBox();
    Ref<TextField> addCaption(Container& box, const std::string& text, double y);
    void placeTools();
    void onBtnChange(const Ref<ToggleIconButton>& button, std::string_view word);
    void openPicker();
    void onRangeSelected();
    void writeRangeTexts();

    Ref<IconButton> _btnUp;
    Ref<ToggleIconButton> _btnToday;
    Ref<ToggleIconButton> _btnLast7Days;
    Ref<ToggleIconButton> _btnLast14Days;
    Ref<ToggleIconButton> _btnRange;
    Ref<ToggleIconButton> _btnUploadDownload;
    Ref<RangeSelector> _rangeSelector;
    Ref<Container> _dateRangeContainer;
    Ref<TextInput> _fromTextInput;
    Ref<TextInput> _toTextInput;
    std::string _type{TODAY};
    std::string _role;
};

} // namespace qb

#pragma once

#include "model/fwd.h"
#include "ui/controls/accordion/tab.h"

namespace qb {

class DMRenderer;
class DMSelectedItemView;
class DMTabTitleButton;
class LevelSummary;
class TitleGesture;
class Window;

using Places = std::vector<Ref<Place>>;

/// One level of the navigator: its places in the order of their names, and the window of its add form.
class DMTab : public Tab {
public:
    /// The height of a closed tab that names its selected place.
    static constexpr double TITLE_HEIGHT_SELECTED = 60;

    /// The user picked a row, perhaps the selected one again.
    static constexpr EventName<> PICKED{"placePicked"};
    /// Just before the tab opens.
    static constexpr EventName<> OPENING{"opening"};
    static constexpr EventName<> ADD_PRESSED{"addPressed"};
    static constexpr EventName<> RENAME_TIER{"renameTier"};

    Places places() const;
    /// Lists these, and opens. Even without any the title stays enabled, for the sake of its add button.
    void setPlaces(Places places);
    /// A place that has a row already gets no second one.
    void addPlace(const Ref<Place>& place, bool blink);
    void removePlace(const Ref<Place>& place);
    /// Also disables the title.
    void removeAll() override;
    void sort();

    Ref<Place> selectedPlace() const;
    /// Selects no row for a place that has none. Announces nothing.
    void select(const Ref<Place>& place);

    DMTabTitleButton& title() const { return *_title; }
    void setEnableAdd(bool enable);
    void setAddToolTip(const std::string& text);
    /// Shows an add form until it announces `Event::COMPLETE` or `Event::CLOSE`, or the tab closes. A form that is a
    /// `Window` itself is expected to be showing already.
    void showForm(const Ref<DisplayObject>& form);

    double closedHeight() const;
    void open() override;
    void close(const Callback<>& onClosed = {}) override;

protected:
    void build() override;
    void draw() override;
    void initButton() override;
    /// The title's `TitleGesture` stands in for the plain click.
    void buttonClickHandler() override {}
    void resizeHeight() override;

private:
    Ref<IListRenderer> rowOf(const Ref<Place>& place) const;
    Ref<DMRenderer> makeRow(const Ref<Place>& place);
    void forget(Place& place);
    void onPlaceRenamed();
    void showSelectedName();
    void onTitleTapped(const Ref<DisplayObject>& releasedOn);
    void closeForm();

    Ref<DMTabTitleButton> _title;
    Ref<LevelSummary> _summary;
    Ref<TitleGesture> _gesture;
    Ref<DMSelectedItemView> _selectedName;
    Weak<Window> _formWindow;
};

} // namespace qb

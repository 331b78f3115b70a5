#pragma once

#include "model/fwd.h"
#include "model/view_modes.h"
#include "ui/core/container.h"

namespace qb {

class ArrowButton;
class DataMenu;
class GestureEvent;
class OMPanel;

/// The navigation column: the navigator under its caption, or a narrow strip while it is folded. It starts folded.
/// Tab reads it whole, as a column of its own (`Sprite::tabColumn`).
///
/// It announces `EventType::CHANGE_VIEW`, on which the workplace slides it.
class OperatingMenu : public Container {
public:
    static constexpr ColumnView VIEW_NORMAL = ColumnView::NORMAL;
    static constexpr ColumnView VIEW_PANEL = ColumnView::PANEL;
    static constexpr double PANEL_WIDTH = 40;

    explicit OperatingMenu(Accounts items);

    const Ref<DataMenu>& dataMenu() const { return _dataMenu; }
    const Ref<OMPanel>& panel() const { return _panel; }

    ColumnView view() const { return _view; }
    /// Only stores the view.
    void setView(ColumnView view) { _view = view; }
    /// Folds or unfolds.
    void changeView(bool useEffect = true);
    /// Also for swipes that the workplace catches elsewhere.
    void swipeHandler(const GestureEvent& swipe);

    /// Selects the start place: the service's one-time start directory, else the saved place.
    void selectSaved();
    void close();

protected:
    void build() override;
    void draw() override;

private:
    void addArrows();
    void toggle() { changeView(); }
    void fold(bool useEffect);
    void unfold(bool useEffect);
    void crossFade(const Ref<DisplayObject>& from, const Ref<DisplayObject>& to, bool useEffect);
    void placeArrows();

    Accounts _accounts;
    ColumnView _view = VIEW_NORMAL;
    Ref<Sprite> _content;
    Ref<DataMenu> _dataMenu;
    Ref<OMPanel> _panel;
    Ref<Sprite> _upperArea;
    Ref<ArrowButton> _upperArrow;
    Ref<ArrowButton> _lowerArrow;
};

} // namespace qb

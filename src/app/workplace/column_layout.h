#pragma once

#include "base/clock.h"
#include "model/view_modes.h"
#include "platform/tween/tween.h"
#include "ui/core/container.h"

namespace qb {

struct ColumnViewChange;

/// A column at one side of the workplace. Its node announces `EventType::CHANGE_VIEW` whenever its view changes.
struct SideColumn {
    Ref<Container> node;
    ColumnView view = ColumnView::NORMAL;
    /// Collapses the open column without animation.
    Callback<> collapse;
    /// Called when the column has slid out of sight, to go on in a window.
    Callback<> showWindow;
};

/// Lays the module tabs out between the two side columns, and slides those in and out.
class ColumnLayout : public Container {
public:
    static constexpr double HEADER_HEIGHT = 50;
    /// A column has arrived at its new place.
    static constexpr EventName<> SETTLED{"columnSettled"};

    explicit ColumnLayout(Ref<Container> tabs);

    void setNavigation(SideColumn column) { adopt(_navigation, std::move(column)); }
    /// Without one, the tabs reach to the right edge.
    void setMessenger(SideColumn column) { adopt(_messenger, std::move(column)); }

    /// Collapses the open columns, as every turn of the device does.
    void collapseSoon();
    void close();

protected:
    void draw() override;

private:
    struct Side : SideColumn {
        Ref<Sprite> clip;
        Tween slide;
        /// The user chose the view after the collapse was scheduled, so it is not snatched away.
        bool chosen = false;
    };

    void adopt(Side& side, SideColumn column);
    void changeView(Side& side, const ColumnViewChange& change);
    void arrive(Side& side);
    double restingX(const Side& side) const;
    void placeTabs();
    void collapse();

    Side _navigation;
    Ref<Container> _tabs;
    Side _messenger;
    DelayedCall _collapse;
};

} // namespace qb

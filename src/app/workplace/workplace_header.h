#pragma once

#include "model/selection.h"
#include "ui/core/container.h"

#include <functional>
#include <limits>

namespace qb {

class MouseEvent;
class TextField;
class TimeView;
class Window;

/// The workplace's upper right corner: the user's name with his card, the selected account's name, and two clocks.
class WorkplaceHeader : public Container {
public:
    /// Makes the card that opens under the user's name.
    std::function<Ref<DisplayObject>()> makeUserCard;

    const Ref<TimeView>& timeViewLocal() const { return _timeViewLocal; }
    /// The labels stay right of this x, in the header's own coordinates, and a longer name is cut off.
    void setLeftmost(double x);
    void close();

protected:
    void build() override;
    void draw() override;

private:
    void placeLabel(TextField& label, double right, double y) const;
    void showUser();
    void showAccount(const Selection& selection);
    void openUserCard();
    void closeUserCardAwayFrom(const MouseEvent& event);
    void closeUserCard();

    Ref<TimeView> _timeViewLocal;
    Ref<TimeView> _timeViewAccount;
    Ref<TextField> _userLabel;
    Ref<TextField> _accountLabel;
    Ref<Window> _userCard;
    double _leftmost = std::numeric_limits<double>::lowest();
};

} // namespace qb

#pragma once

#include "model/selection.h"
#include "ui/core/container.h"

#include <functional>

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
    void close();

protected:
    void build() override;
    void draw() override;

private:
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
};

} // namespace qb

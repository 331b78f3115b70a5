#pragma once

#include "base/callback.h"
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
    /// Writes the label with so many characters of its text, and "..." for the rest, if any.
    void placeLabel(TextField& label, std::size_t length, const Callback<std::size_t>& write, double right,
                    double y) const;
    static std::string userCompany();
    std::size_t userLength() const;
    void writeUser(std::size_t kept);
    void writeAccount(std::size_t kept);
    void showUser();
    void showAccount(const Selection& selection);
    void openUserCard();
    void closeUserCardAwayFrom(const MouseEvent& event);
    void closeUserCard();

    Ref<TimeView> _timeViewLocal;
    Ref<TimeView> _timeViewAccount;
    Ref<TextField> _userLabel;
    Ref<TextField> _accountLabel;
    std::string _accountName;
    Ref<Window> _userCard;
    double _leftmost = std::numeric_limits<double>::lowest();
};

} // namespace qb

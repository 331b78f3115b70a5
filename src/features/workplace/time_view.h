#pragma once

#include "base/date.h"
#include "model/selection.h"
#include "platform/display/sprite.h"

namespace qb {

class TextField;
class Timer;

/// A one-line clock of the header. It announces `Event::RESIZE` after every refresh.
class TimeView : public Sprite {
public:
    enum class Kind { LOCAL, ACCOUNT };

    explicit TimeView(Kind kind = Kind::LOCAL);

    /// As of the last refresh. The account clock's shows the account's wall time when it is read in UTC.
    Date date() const { return _date; }
    void close();

protected:
    void build() override;

private:
    void refresh();
    void onSelection(const Selection& selection);
    void observe(const Ref<Account>& account);

    const Kind _kind;
    Date _date;
    Ref<TextField> _text;
    Ref<Timer> _timer;
    Ref<Account> _observed;
};

} // namespace qb

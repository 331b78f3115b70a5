#pragma once

#include "features/messenger/rows/lm_renderer.h"
#include "features/messenger/rows/row_icon.h"

namespace qb {

class AbstractConference;

/// The row of the running conference in the USERS tab, shown only while it has a conference.
class ConferenceRenderer : public LMRenderer {
public:
    static constexpr const char* CAPTION = "Conference";

    explicit ConferenceRenderer(const ListItem& item);

    const Ref<AbstractConference>& conference() const { return _conference; }
    /// Also makes the row's entry the record of the members' names and the conference.
    void setConference(const Ref<AbstractConference>& conference);
    void setSelected(bool selected) override;
    void remove() override;

protected:
    void build() override;
    void draw() override;
    void overHandler() override;
    void outHandler() override;

private:
    void onMessage();
    void showCaption();

    Ref<AbstractConference> _conference;
    RowIcon _icon;
};

} // namespace qb

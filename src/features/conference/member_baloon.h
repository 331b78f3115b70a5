#pragma once

#include "base/clock.h"
#include "ui/windows/baloon.h"

namespace qb {

class Portrait;
class User;

/// A balloon about a conference member. Making one shows it, as soon as his picture is there.
class MemberBaloon : public Baloon {
public:
    /// A picture that has not come by then counts as one that could not be loaded: the icon takes its place.
    static constexpr double PICTURE_PATIENCE = 3000;

protected:
    /// The text follows the user's name.
    MemberBaloon(const Ref<User>& user, const RichText& text, TextAlign align);

    void build() override;
    void draw() override;
    void addedToStageHandler() override;
    void removedFromStageHandler() override;

private:
    void appear();

    Ref<Portrait> _portrait;
    DelayedCall _patience;
};

} // namespace qb

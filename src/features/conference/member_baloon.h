#pragma once

#include "ui/windows/baloon.h"

namespace qb {

class Portrait;
class User;

/// A balloon about a conference member. Making one shows it, as soon as his picture is there.
class MemberBaloon : public Baloon {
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
};

} // namespace qb

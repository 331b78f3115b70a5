#pragma once

#include "ui/core/container.h"

#include <array>

namespace qb {

class IconButton;
class TextField;
struct AMFResult;
struct GoogleGrant;

/// The links of the PROFILE page to Google, Dropbox and Box: a button each, with a caption that says whether the
/// account is linked. Google links here; the two stores link on their grant pages and report back by push.
class CloudLinksView : public Container {
public:
    enum Link { GOOGLE, DROPBOX, BOX };

    const Ref<IconButton>& button(Link link) const { return _buttons[link]; }
    const Ref<TextField>& caption(Link link) const { return _captions[link]; }
    static bool linked(Link link);
    void updateLabels();
    void close();

protected:
    void build() override;

private:
    void addHeadingRules(const TextField& heading);
    void onGoogle();
    void unlinkGoogle();
    void onGoogleUnlinked(const AMFResult& answer);
    void onGoogleGrant(const GoogleGrant& grant);
    void onGoogleLinked(const AMFResult& answer);
    void onStore(Link link);

    std::array<Ref<IconButton>, 3> _buttons;
    std::array<Ref<TextField>, 3> _captions;
};

} // namespace qb

// What a person does in the contacts column: opening it, picking a row there, and calling someone from it.
#pragma once

#include "support/journey.h"

namespace qb::test {

struct ContactSteps {
    static constexpr double FADE = 500;
    /// A click on a row takes effect when its double-click window has passed.
    static constexpr double CLICK_WINDOW = 500;
    static constexpr int MOST_NOTCHES = 10;

    static void openContacts(Client& client) {
        client.click(tip("Open Contacts"));
        client.advanceClock(FADE);
        client.sees("FRIENDS");
    }

    /// During a call the Video tab leaves the others less room: a row below their fold is scrolled to first.
    static void pick(Client& client, const std::string& name, const char* tab = "friendsTab") {
        const Target row = Target(name).in(tab);
        for (int notch = 0; notch < MOST_NOTCHES && !client.shows(row); ++notch)
            client.wheel(named(tab), 1);
        client.click(row);
        client.advanceClock(CLICK_WINDOW);
    }

    /// The caller picks the callee among his friends and calls; the callee accepts.
    static void call(Client& caller, Client& callee, const std::string& calleeName) {
        openContacts(caller);
        pick(caller, calleeName);
        caller.click(tip("Call"));
        callee.sees(part("Incoming call from"));
        callee.click("Accept");
        callee.sees(icon("HANGUP_ICON_COLOR"));
    }
};

} // namespace qb::test

// What a person does in the contacts column: opening it, picking a row there, chatting, and calling someone from it.
#pragma once

#include "support/journey.h"

#include <initializer_list>

namespace qb::test {

struct ContactSteps {
    static constexpr double FADE = 500;
    /// A click on a row takes effect when its double-click window has passed.
    static constexpr double CLICK_WINDOW = 500;
    static constexpr double SEND_DELAY = 200;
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

    /// Opens the column and the conversation with one of the friends.
    static void openChatWith(Client& client, const std::string& name) {
        openContacts(client);
        pick(client, name);
    }

    static void write(Client& client, const std::string& text) {
        client.click(named("chatInput"));
        client.type(text);
        client.key("enter");
        client.advanceClock(SEND_DELAY);
    }

    /// The caller calls the contact that he has picked, and it rings for the callee.
    static void ring(Client& caller, Client& callee) {
        caller.click(tip("Call"));
        callee.sees(part("Incoming call from"));
    }

    /// The callee takes the call that rings for him, and is in it.
    static void accept(Client& callee) {
        callee.click("Accept");
        callee.sees(icon("HANGUP_ICON_COLOR"));
    }

    /// The caller picks the callee among his friends and calls; the callee accepts.
    static void call(Client& caller, Client& callee, const std::string& calleeName) {
        openChatWith(caller, calleeName);
        ring(caller, callee);
        accept(callee);
    }

    /// The caller picks another contact and adds him to the call under way, which rings for him.
    static void ringIntoCall(Client& caller, Client& member, const std::string& memberName) {
        pick(caller, memberName);
        caller.click(tip("Add user to conference call"));
        member.sees(part("Incoming call from"));
    }

    /// The leader drives the conference, which each member is told.
    static void drive(Client& leader, std::initializer_list<Client*> members) {
        leader.click(tip("Drive conference"));
        for (Client* member : members)
            member->sees(part("is driving conference."));
    }
};

} // namespace qb::test

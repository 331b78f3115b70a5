// Ten people in real clients on one file of a studio's busy project, while the simulated users work around them. One of
// them comments, and each comment's delay to the others is read from their own trace logs, from the author's call going
// out to the push reaching each of them, so that the driver's looking at the screens does not count.
#pragma once

#include "load/studio_load.h"
#include "support/client.h"

#include <chrono>
#include <list>

namespace qb::load {

/// How long after the author's call a comment's push reached one of the others.
struct HeardAfter {
    std::string name;
    double ms = 0;
};

class StudioClients {
public:
    static constexpr const char* PEOPLE[] = {"Ann", "Bob", "Cat", "Dan", "Eve", "Fay", "Gus", "Hal", "Ida", "Jon"};

    /// Makes the people members of the studio's busy project, beside a file of its owner's there that nobody else
    /// comments on, and starts a traced client for each; seeding, so before anybody signs in.
    explicit StudioClients(test::ServiceProcess& service, const Studio& studio);

    /// Each signs in and opens that file.
    void signInAndOpen();

    /// Returns once each of them has heard that every one of so many simulated users, who sign in after them, came
    /// online, and is free again; throws when one has not heard within the patience.
    void awaitArrivals(std::size_t users, std::chrono::seconds patience);

    /// The first of them posts the comment, and this returns once each of the others shows it: for each of them, how
    /// long the push took. Throws when a trace log lacks the call or a push.
    std::vector<HeardAfter> post(const std::string& text);

private:
    test::ServiceProcess& _service;
    test::TemporaryFolder _folder;
    std::vector<test::TestUser> _people;
    std::list<test::Client> _clients;
    /// The comment posted last.
    std::string _previous;
};

} // namespace qb::load

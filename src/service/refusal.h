// A call that the service will not carry out. Throwing one undoes the call and becomes its answer.
#pragma once

#include <stdexcept>
#include <string>

namespace qb::service {

/// Clients show a fixed text for 400, 401 and 403, and the message for every other status.
class Refusal : public std::runtime_error {
public:
    Refusal(int status, const std::string& message) : std::runtime_error(message), _status(status) {}

    static Refusal wrongLogin() { return {400, "Incorrect login or password"}; }
    static Refusal sessionExpired() { return {401, "Your session has expired."}; }
    static Refusal forbidden() { return {403, "You have no permissions for this action"}; }
    static Refusal gone() { return {410, "This item no longer exists."}; }
    static Refusal invalid(const std::string& message) { return {422, message}; }
    static Refusal longList(std::size_t most) {
        return invalid("The list is longer than " + std::to_string(most) + " items.");
    }
    /// `wait` is a text such as "5 minutes".
    static Refusal tooManyGuesses(const std::string& wait) {
        return {429, "Too many wrong passwords. Please try again in " + wait + "."};
    }
    /// For checks of passwords sent in requests of a form that holds a request worker while they wait.
    static Refusal tooManyAtOnce() { return {429, "Too many requests at once. Please try again in 1 second."}; }
    static Refusal tooManySignUps(const std::string& wait) {
        return {429, "Too many new accounts from this network. Please try again in " + wait + "."};
    }
    static Refusal tooManyInvitations(const std::string& wait) {
        return {429, "Too many invitations. Please try again in " + wait + "."};
    }

    int status() const { return _status; }

private:
    int _status;
};

} // namespace qb::service

/*
 * Holds the current system for the whole process. A `Scope` saves both values before changing them
 * and puts them back at its end, so nested scopes must end in reverse order.
 */
#include "platform/system/platform.h"

#include <utility>

namespace qb {
namespace {

std::string currentWord = "LNX";
Platform::Host currentHost = Platform::Host::INSTALLED;

} // namespace

Platform::Scope::Scope(std::string word, Host host) : _word(currentWord), _host(currentHost) {
    set(std::move(word), host);
}

Platform::Scope::~Scope() {
    set(std::move(_word), _host);
}

const std::string& Platform::word() {
    return currentWord;
}

void Platform::set(std::string word, Host host) {
    currentWord = std::move(word);
    currentHost = host;
}

bool Platform::isHostedInPage() {
    return currentHost == Host::WEB_PAGE;
}

} // namespace qb

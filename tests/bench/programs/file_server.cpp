// Serves a folder of its own over HTTP from a process apart, so that figures which play from it count none of the
// serving. It writes the folder's path and then the address that serves it, a line each, and ends with its input.
#include "support/file_server.h"

#include <csignal>
#include <iostream>

int main() {
    std::signal(SIGPIPE, SIG_IGN);
    const qb::test::FileServer server;
    std::cout << server.path("") << '\n' << server.url("") << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
}

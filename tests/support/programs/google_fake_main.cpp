// Runs the fake of Google's endpoints on its own, so that a service and clients can be tried by hand:
//     quillbrook-google-fake FILE    writes the settings for the service's "--google FILE", and serves until Enter.

#include "support/google_fake.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: quillbrook-google-fake SETTINGS-FILE\n");
        return 2;
    }
    qb::test::GoogleFake google;
    google.writeSettings(argv[1]);
    std::printf("Google's fake serves %s; the account is %s. Press Enter to stop.\n", google.url().c_str(),
                qb::test::GoogleFake::Account{}.email.c_str());
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}

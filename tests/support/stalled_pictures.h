// The host of the users' pictures for a test, with "face.png", which holds its answers until it is let go.
#pragma once

#include "connections/hosts.h"
#include "platform/system/deployment.h"
#include "support/file_server.h"
#include "support/sample_media.h"

#include <filesystem>

namespace qb::test {

struct StalledPictures {
    StalledPictures() {
        server.sendOnly(0);
        std::filesystem::create_directories(server.path("m"));
        makeImage(server.path("m/face.png"), 100, 100);
        Deployment here;
        here.pictureHost = server.url("");
        Hosts::config(here);
    }
    StalledPictures(const StalledPictures&) = delete;
    StalledPictures& operator=(const StalledPictures&) = delete;
    ~StalledPictures() { Hosts::config(Deployment::current()); }

    void letGo() { server.sendOnly(1); }

    FileServer server;
};

} // namespace qb::test

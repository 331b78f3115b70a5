// Video encodings that wait until the journey lets them go, so that it sees a film "Encoding" for as long as it looks,
// however fast or busy the machine, and a short film then finishes soon.
#pragma once

#include "base/text.h"
#include "support/environment.h"
#include "support/service_process.h"

#include <cstdlib>
#include <filesystem>

namespace qb::test {

/// The service is started again with a folder first on its path that holds a stand-in for ffmpeg: it runs the real
/// one, but an encoding into H.264, which only a video's conversion asks for, first waits for the release. Pictures,
/// sounds and probes go through at once.
struct HeldConversions {
    HeldConversions(ServiceProcess& service, const TemporaryFolder& folder)
        : programs(folder / "held-programs"), released(folder / "conversions-released") {
        std::filesystem::create_directories(programs);
        const std::string stand = programs + "/ffmpeg";
        writeFile(stand, concat("#!/bin/sh\n"
                                "case \" $* \" in *\" libx264 \"*)\n"
                                "    while [ ! -e '",
                                released,
                                "' ]; do sleep 0.05; done ;;\n"
                                "esac\n"
                                "exec '",
                                realProgram("ffmpeg"), "' \"$@\"\n"));
        std::filesystem::permissions(stand, std::filesystem::perms::owner_all);
        service.restartWith({}, {{"PATH", programs + ":" + searchPath()}});
    }

    /// Lets every encoding go, those waiting now and those to come until the next hold.
    void release() const { writeFile(released, ""); }
    /// Encodings that start from now on wait again; one under way goes on.
    void hold() const { std::filesystem::remove(released); }

    static std::string searchPath() {
        const char* path = std::getenv("PATH");
        return path ? path : "/usr/bin:/bin";
    }

    static std::string realProgram(const std::string& name) {
        for (const std::string& folder : split(searchPath(), ":"))
            if (std::filesystem::exists(folder + "/" + name))
                return folder + "/" + name;
        throw std::runtime_error(name + " is not installed");
    }

    std::string programs;
    std::string released;
};

} // namespace qb::test

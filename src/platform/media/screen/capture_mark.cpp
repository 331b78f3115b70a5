#include "platform/media/screen/capture_mark.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace qb {

namespace {

/// The parent of a process of this machine, or 0 when there is no such process.
pid_t parentOf(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    std::getline(status, line);
    // "pid (name) state parent ...", where the name may hold spaces and brackets of its own.
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos)
        return 0;
    std::istringstream rest(line.substr(nameEnd + 1));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

} // namespace

CaptureMark::CaptureMark(pid_t client)
    : _client(client),
      _file(std::filesystem::temp_directory_path() /
            ("quillbrook-capture-" + std::to_string(getuid()) + "-" + std::to_string(client) + ".pid")) {}

void CaptureMark::claim() const {
    std::ofstream(_file, std::ios::trunc) << getpid() << '\n';
}

void CaptureMark::release() const {
    if (marked() == getpid())
        std::filesystem::remove(_file);
}

pid_t CaptureMark::marked() const {
    pid_t process = 0;
    std::ifstream(_file) >> process;
    return process;
}

// A capture that died without a word leaves its mark, and its number may belong to any process by now; the client's
// own children are its captures.
bool CaptureMark::endMarked() const {
    const pid_t process = marked();
    std::error_code ignored;
    std::filesystem::remove(_file, ignored);
    return process > 0 && parentOf(process) == _client && kill(process, SIGTERM) == 0;
}

} // namespace qb

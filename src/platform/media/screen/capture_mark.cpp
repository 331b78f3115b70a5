#include "platform/media/screen/capture_mark.h"

#include <csignal>
#include <fstream>
#include <string>
#include <unistd.h>

namespace qb {

CaptureMark::CaptureMark(pid_t client)
    : _file(std::filesystem::temp_directory_path() /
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

bool CaptureMark::endMarked() const {
    const pid_t process = marked();
    std::error_code ignored;
    std::filesystem::remove(_file, ignored);
    return process > 0 && kill(process, SIGTERM) == 0;
}

} // namespace qb

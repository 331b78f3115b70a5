// Serves a temporary folder over HTTP, and can stall or break off its answers. A video asked for with "?start="
// and a second is answered from that second on.
#pragma once

#include "support/environment.h"

#include <memory>

namespace qb::test {

class FileServer {
public:
    FileServer();
    ~FileServer();

    /// Where to put a file, and where it is then found.
    std::string path(const std::string& name) const { return _folder / name; }
    std::string url(const std::string& name) const;

    /// Answers stall after this share of their bytes, until it is raised.
    void sendOnly(double share);
    /// Stalled answers lose their connection.
    void breakOff();
    /// How many requests it has begun to answer.
    std::size_t answers() const;

private:
    struct Server;

    TemporaryFolder _folder;
    std::unique_ptr<Server> _server;
};

} // namespace qb::test

// A connection as the library reads a request from it and writes an answer to it, on a worker thread.
#pragma once

#include "service/http/connection.h"

#include <httplib.h>

namespace qb::service {

class ConnectionStream : public httplib::Stream {
public:
    /// A body's sender, or a reader of the answer, that stays silent for `silenceMs` loses the connection.
    ConnectionStream(Connection& connection, int silenceMs) : _connection(connection), _silenceMs(silenceMs) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* data, std::size_t size) override;
    /// Kept until enough is waiting; the loop writes what is left after the answer.
    ssize_t write(const char* data, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return _connection.transport->socket(); }

private:
    bool flush();
    bool fill();

    Connection& _connection;
    const int _silenceMs;
};

} // namespace qb::service

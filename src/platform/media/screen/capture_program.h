// The screen capture program: publishes this display as a live stream, or ends the capture that its client started.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace qb {

/// The streaming server's address ("rtmp://host:port/screen") and the publishing token come as two lines on the
/// standard input, so that no other user of the machine sees them in the argument list. Tells on `report` what it
/// does and why it cannot; returns the exit code.
int runCapture(const std::vector<std::string>& arguments, std::istream& input, std::ostream& report);

} // namespace qb

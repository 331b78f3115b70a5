#pragma once

namespace qb {

/// A tool that tells its toolbar whether it may be used while a conference leader drives the view.
class IConferenceTool {
public:
    bool enableForConference = false;

protected:
    ~IConferenceTool() = default;
};

} // namespace qb

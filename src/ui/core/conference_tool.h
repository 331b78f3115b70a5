#pragma once

namespace qb {

/// A tool that tells its toolbar whether it may be used while a conference leader drives the view.
class IConferenceTool {
public:
    bool enableForConference = false;
    /// Its text inputs take the keys that the lock keeps from the rest of the screen while a leader drives.
    bool writableInConference = false;

protected:
    ~IConferenceTool() = default;
};

} // namespace qb

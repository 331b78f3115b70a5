#pragma once

#include "platform/system/local_file.h"

namespace qb {

/// The folders that the client knows by their purpose.
class Folders {
public:
    Folders() = delete;

    /// Moves the private storage into this folder, so that a second user can work on the same machine. Empty undoes it.
    static void setProfile(LocalFile folder);
    /// Puts another folder in the place of the user's documents. Empty undoes it.
    static void setDocuments(LocalFile folder);

    /// The client's private storage; made on first use, open to its owner only.
    static LocalFile storage();
    static LocalFile documents();
    static LocalFile home();
    /// Where the client's programs lie.
    static LocalFile application();
    /// Makes a new, empty folder among the temporary files. Removing it is the caller's business.
    static LocalFile createTemporary();
};

} // namespace qb

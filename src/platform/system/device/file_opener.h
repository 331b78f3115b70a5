#pragma once

#include "platform/system/facility.h"
#include "platform/system/local_file.h"

namespace qb {

/// A tablet's way of handing a saved file to another application, which the user picks.
class FileOpener : public Facility<FileOpener> {
public:
    virtual void open(const LocalFile& file) = 0;
};

} // namespace qb

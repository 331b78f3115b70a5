#pragma once

#include "base/callback.h"
#include "base/value.h"
#include "platform/system/facility.h"

namespace qb {

/// The way to the web page that hosts the client. An installed client has none.
class PageBridge : public Facility<PageBridge> {
public:
    /// Calls a function of the page, such as "dl". A call that fails is ignored.
    virtual void call(const std::string& function, const std::vector<Value>& arguments = {}) = 0;
    /// Lets the page call the client under that name.
    virtual void addCallback(const std::string& name, Callback<> callback) = 0;
    /// Posts a document to a script, addressed relative to the page, which returns it to the browser as a download.
    virtual void postForDownload(const std::string& script, const Bytes& document, const std::string& fileName) = 0;
};

} // namespace qb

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
    /// The disposition under which a script hands a posted document back: to be saved, not shown.
    static constexpr const char* ATTACHMENT = "attachment";

    /// Posts a document to a script, addressed relative to the page, with the name and the disposition that the
    /// script returns it to the browser under.
    virtual void postForDownload(const std::string& script, const Bytes& document, const std::string& fileName,
                                 const std::string& disposition) = 0;
};

} // namespace qb

/*
 * Turns plain text into rich text whose addresses are anchors. replaceURLWithHTMLLinks chooses one
 * of two patterns, and withAnchors rebuilds the text from the matches, calling the anchor function
 * that goes with that pattern.
 */
#include "model/utils/text_utils.h"

#include "base/pattern.h"

namespace qb {
namespace {

using Anchor = RichText (*)(const Pattern::Match& address);

RichText webAnchor(const std::string& target, const std::string& shown) {
    return rich(R"(<a href="{}" target="_blank">{}</a>)", target, shown);
}

RichText fullAddressAnchor(const Pattern::Match& address) {
    return webAnchor(address[0], address[0]);
}

RichText shortAddressAnchor(const Pattern::Match& address) {
    const bool isMail = !address[1].empty();
    if (isMail)
        return rich(R"(<a href="mailto:{}">{}</a>)", address[0], address[0]);
    return webAnchor("http://" + address[0], address[0]);
}

RichText withAnchors(std::string_view text, const std::vector<Pattern::Match>& addresses, Anchor anchor) {
    RichText linked;
    std::size_t done = 0;
    for (const Pattern::Match& address : addresses) {
        // Each gap runs from the end of the previous match, so matches must be in ascending order
        // and must not overlap.
        linked += escaped(text.substr(done, address.begin - done)) + anchor(address);
        done = address.end;
    }
    return linked + escaped(text.substr(done));
}

} // namespace

// Addresses are sought in the plain text, in one pass, so that none can swallow an entity or land inside an anchor.
RichText TextUtils::replaceURLWithHTMLLinks(std::string_view text) {
    // The final character class lacks ? ! : , . and ; so that punctuation closing a sentence stays
    // outside the link.
    static const Pattern FULL_ADDRESS(R"(\b(?:https?|ftp)://[-a-z0-9+&@#/%?=~_|!:,.;]*[-a-z0-9+&@#/%=~_|])",
                                      Pattern::Case::IGNORED);
    static const Pattern MAIL_OR_WWW(R"(((?<![\w.+-])[\w.+-]+@(?:[\w-]+\.)+[a-z]{2,})|(?<!/)www\.[^\s<>"]+\b)",
                                     Pattern::Case::IGNORED);

    if (const auto addresses = FULL_ADDRESS.findAll(text); !addresses.empty())
        return withAnchors(text, addresses, fullAddressAnchor);
    return withAnchors(text, MAIL_OR_WWW.findAll(text), shortAddressAnchor);
}

} // namespace qb

/*
 * Checks the scheme, and for web addresses that a host is named, then passes the address to the
 * installed opener or else to the desktop.
 */
#include "platform/system/address_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace qb {

bool openAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address));
    const bool isWeb = (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
    if (!url.isValid() || !(isWeb || url.scheme() == "mailto"))
        return false;
    AddressOpener* opener = AddressOpener::installed();
    return opener ? opener->open(address) : QDesktopServices::openUrl(url);
}

} // namespace qb

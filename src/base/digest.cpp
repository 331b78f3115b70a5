/*
 * Wraps Qt's hashing, Base64 and random numbers in functions that take and return standard
 * strings, handing input to Qt without copying it.
 */
#include "base/digest.h"

#include "base/numbers.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace qb {

static QByteArray viewOf(std::string_view data) {
    // The array only borrows the bytes, so it must not outlive `data`; the callers here use it up
    // within one expression.
    return QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size()));
}

std::string md5Hex(std::string_view data) {
    return QCryptographicHash::hash(viewOf(data), QCryptographicHash::Md5).toHex().toStdString();
}

std::string sha256Hex(std::string_view data) {
    return QCryptographicHash::hash(viewOf(data), QCryptographicHash::Sha256).toHex().toStdString();
}

std::string hmacSha256Hex(std::string_view key, std::string_view data) {
    // Qt takes the message first and the key second, the reverse of this function's order.
    return QMessageAuthenticationCode::hash(viewOf(data), viewOf(key), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::string toBase64(std::string_view data) {
    return viewOf(data).toBase64().toStdString();
}

std::string fromBase64(std::string_view text) {
    return QByteArray::fromBase64(viewOf(text)).toStdString();
}

std::string randomHex(std::size_t byteCount) {
    std::string digits;
    // Each byte from 0 to 255 adds two digits, so 16 bytes give 32.
    while (digits.size() < 2 * byteCount)
        digits += hexText(QRandomGenerator::system()->bounded(256), 2);
    return digits;
}

} // namespace qb

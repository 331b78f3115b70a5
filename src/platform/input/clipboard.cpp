/*
 * Moves plain text between UTF-8 strings and Qt's clipboard, which needs a QGuiApplication to
 * exist first.
 */
#include "platform/input/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qb {

std::string Clipboard::text() {
    return QGuiApplication::clipboard()->text().toStdString();
}

void Clipboard::setText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

} // namespace qb

/*
 * Carries out the file operations on a path that the constructor has made absolute and clean.
 * Every query asks the file system again, so two calls in a row may differ. Failures come back as
 * false, an empty list or `nullopt`. A full write goes through `PendingFile`, which itself relies
 * on `createDirectory`, `moveTo` and `remove` from here.
 */
#include "platform/system/local_file.h"

#include "base/text.h"
#include "platform/system/pending_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <filesystem>

namespace qb {
namespace {

QString qtPath(const LocalFile& file) {
    return QString::fromStdString(file.path());
}

QFileInfo info(const LocalFile& file) {
    return QFileInfo(qtPath(file));
}

// Copies the bytes without decoding them. An empty file gives an empty buffer, which differs from
// the `nullopt` of a failure.
template <class Buffer> std::optional<Buffer> readWhole(const LocalFile& source) {
    QFile file(qtPath(source));
    if (!source || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    // `readAll` has no failure result of its own, so this check keeps a partly read file from
    // passing as whole.
    if (file.error() != QFile::NoError)
        return std::nullopt;
    return Buffer(content.begin(), content.end());
}

} // namespace

// A relative path is resolved against the working directory of this moment: in "/home/u",
// "a/../b.txt" becomes "/home/u/b.txt". An empty path must stay empty, since it would otherwise
// turn into the working directory. Symbolic links are not resolved, so two paths to one file can
// compare as different.
LocalFile::LocalFile(std::string_view path) {
    if (!path.empty())
        _path = QDir::cleanPath(QDir().absoluteFilePath(QString::fromStdString(std::string(path)))).toStdString();
}

// An empty folder has no children; without the check, "x" would land in the root as "/x". Under
// the root itself, the doubled slash of "//x" is cleaned away by the constructor.
LocalFile LocalFile::child(std::string_view name) const {
    return *this ? LocalFile(_path + '/' + safeFileName(name)) : LocalFile();
}

// Qt gives the root as its own parent, so without the check a walk upwards would never end.
LocalFile LocalFile::parent() const {
    if (!*this || info(*this).isRoot())
        return {};
    return LocalFile(info(*this).path().toStdString());
}

std::string LocalFile::url() const {
    return QUrl::fromLocalFile(qtPath(*this)).toEncoded().toStdString();
}

std::string LocalFile::name() const {
    return info(*this).fileName().toStdString();
}

std::string LocalFile::extension() const {
    return info(*this).suffix().toStdString();
}

bool LocalFile::exists() const {
    return info(*this).exists();
}

bool LocalFile::isDirectory() const {
    return info(*this).isDir();
}

bool LocalFile::isHidden() const {
    return info(*this).isHidden();
}

bool LocalFile::isReadable() const {
    return info(*this).isReadable();
}

std::int64_t LocalFile::size() const {
    return info(*this).size();
}

double LocalFile::creationTime() const {
    const QDateTime birth = info(*this).birthTime();
    return birth.isValid() ? static_cast<double>(birth.toMSecsSinceEpoch()) : modificationTime();
}

double LocalFile::modificationTime() const {
    return static_cast<double>(info(*this).lastModified().toMSecsSinceEpoch());
}

std::vector<LocalFile> LocalFile::list() const {
    if (!isDirectory())
        return {};
    std::vector<LocalFile> entries;
    // `AllEntries` does not cover what Qt calls system files, so sockets and devices are left out.
    for (const QFileInfo& entry :
         QDir(qtPath(*this)).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        entries.emplace_back(entry.filePath().toStdString());
    return entries;
}

std::optional<std::vector<std::uint8_t>> LocalFile::readBytes() const {
    return readWhole<std::vector<std::uint8_t>>(*this);
}

std::optional<std::string> LocalFile::readText() const {
    return readWhole<std::string>(*this);
}

bool LocalFile::write(std::span<const std::uint8_t> bytes) const {
    return write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool LocalFile::write(std::string_view text) const {
    PendingFile file(*this);
    // `commit` runs only when every byte was accepted. Otherwise the destructor of `file` discards
    // the temporary file.
    return file.append(text) && file.commit();
}

bool LocalFile::append(std::string_view text) const {
    // Also refuses the root, whose parent is empty.
    if (!*this || !parent().createDirectory())
        return false;
    QFile file(qtPath(*this));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // A short count is a failure, but unlike with `write`, part of the text may stay in the file.
    return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

// Makes missing parents too, and succeeds when the folder is already there, so callers need not
// look first.
bool LocalFile::createDirectory() const {
    return *this && QDir().mkpath(qtPath(*this));
}

// A rename works only within one file system, and the target's folder must exist.
bool LocalFile::moveTo(const LocalFile& target) const {
    std::error_code error;
    std::filesystem::rename(_path, target._path, error);
    return !error;
}

// Removing what is not there counts as success, on which `PendingFile` relies after a commit. A
// symbolic link is removed itself, not what it points to.
bool LocalFile::remove() const {
    std::error_code error;
    std::filesystem::remove_all(_path, error);
    return !error;
}

} // namespace qb

/*
 * Finds the path for each purpose at the moment of the call. A folder set by `setProfile` or
 * `setDocuments` goes before Qt's standard location and holds for the whole process, but paths
 * handed out earlier do not change.
 */
#include "platform/system/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace qb {
namespace {

LocalFile profileFolder;
LocalFile documentsFolder;

LocalFile standard(QStandardPaths::StandardLocation location) {
    return LocalFile(QStandardPaths::writableLocation(location).toStdString());
}

} // namespace

void Folders::setProfile(LocalFile folder) {
    profileFolder = std::move(folder);
}

void Folders::setDocuments(LocalFile folder) {
    documentsFolder = std::move(folder);
}

LocalFile Folders::storage() {
    // A profile folder is used as it is, while the standard data folder gets a subfolder of our
    // own.
    LocalFile folder =
        profileFolder ? profileFolder : standard(QStandardPaths::GenericDataLocation).child("quillbrook");
    // Permissions are set only on a folder made here; one that exists keeps its own. If making it
    // fails, the path is returned all the same.
    if (!folder.exists() && folder.createDirectory())
        QFile::setPermissions(QString::fromStdString(folder.path()),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

LocalFile Folders::documents() {
    return documentsFolder ? documentsFolder : standard(QStandardPaths::DocumentsLocation);
}

LocalFile Folders::home() {
    return standard(QStandardPaths::HomeLocation);
}

LocalFile Folders::application() {
    return LocalFile(QCoreApplication::applicationDirPath().toStdString());
}

LocalFile Folders::createTemporary() {
    QTemporaryDir folder(QDir::temp().filePath("quillbrook-XXXXXX"));
    // Otherwise the folder would be deleted at the end of this function.
    folder.setAutoRemove(false);
    return LocalFile(folder.path().toStdString());
}

} // namespace qb

/*
 * Keeps a stored file in two halves: its bytes in a media folder found by a random token, and a
 * `contents` row under the same token, which `media` rows refer to. Attaching lays the bytes first
 * and writes the rows after; copying only adds a media row with the same token, so several
 * versions may share one content. Conversion later fills in the row, and `dropUnusedContents`
 * deletes rows that no media refers to, leaving their folders to its caller.
 */
#include "service/media/contents.h"

#include "base/text.h"
#include "service/state_folder.h"
#include "service/store/database.h"
#include "service/store/items.h"
#include "service/system/crypto.h"
#include "service/system/files.h"

#include <filesystem>

namespace qb::service {
namespace {

namespace fs = std::filesystem;

void lay(const std::string& from, const std::string& to, SourceFile source) {
    if (source == SourceFile::Outside)
        return copyWhole(from, to);
    std::error_code onAnotherDisk;
    // A link copies no bytes, and the file outlives the removal of its first name, as when
    // `attachUpload` removes the upload. Whatever error the link meets, a copy is tried next, and
    // that one throws if it fails.
    fs::create_hard_link(from, to, onAnotherDisk);
    if (onAnotherDisk)
        fs::copy_file(from, to);
}

Id createMedia(Database& db, Id version, Id creator, const std::string& name, const std::string& token) {
    removeItem(db, childOf(db, version, Kind::Media));
    const Id media = createItem(db, Kind::Media, version, name, creator);
    db.run("INSERT INTO media VALUES (?, ?)", media, token);
    return media;
}

} // namespace

LaidSource laySource(const StateFolder& folder, const std::string& fileName, const std::string& path,
                     SourceFile source) {
    const std::string token = randomToken();
    const std::string extension = extensionOf(fileName);
    // Only the extension is taken from the user's name: "clip.mov" is laid as "source.mov".
    const std::string sourceName = extension.empty() ? "source" : "source." + extension;
    fs::create_directory(folder.media(token));
    const std::string laid = folder.media(token) + "/" + sourceName;
    try {
        lay(path, laid, source);
    } catch (...) {
        // A copy that could not be made whole is not left for the sweep: the quota counts none.
        removeLaid(folder, {token, sourceName, 0});
        throw;
    }
    return {token, sourceName, fs::file_size(laid)};
}

// Uses only the token, so `laySource` can call it before a size is known. It swallows file errors,
// so that the failure which led here is the one reported.
void removeLaid(const StateFolder& folder, const LaidSource& source) {
    std::error_code ignored;
    fs::remove_all(folder.media(source.token), ignored);
}

Id attachLaid(Database& db, Id version, Id creator, const std::string& fileName, const LaidSource& source) {
    const Rendition expected = expectedRendition(fileName);
    // The row starts with the creator's own `keyframes` setting, read from `users` in the same
    // statement. The expected type matters before any conversion, since the queue picks its worker
    // by it.
    db.run("INSERT INTO contents (token, source_name, size, status, type, view_name, keyframes) "
           "SELECT ?, ?, ?, ?, ?, ?, keyframes FROM users WHERE id = ?",
           source.token, source.sourceName, source.size, MediaStatus::Waiting, expected.type, expected.viewName,
           creator);
    return createMedia(db, version, creator, safeFileName(fileName), source.token);
}

Id attachMedia(Database& db, const StateFolder& folder, Id version, Id creator, const std::string& fileName,
               const std::string& path) {
    return attachLaid(db, version, creator, fileName, laySource(folder, fileName, path, SourceFile::Own));
}

Id copyMedia(Database& db, Id media, Id version) {
    const Item original = getItem(db, media);
    return createMedia(db, version, original.creator, original.name, tokenOf(db, media));
}

std::int64_t usedSpace(Database& db, Id place) {
    // Walks from the place down through all its children, the place itself included. Sizes are
    // summed per media and not per content: a file of 10 MB and its copy in the same account use
    // 20 MB.
    return db
        .row("WITH RECURSIVE inside (id) AS (SELECT ? UNION SELECT items.id FROM items JOIN inside "
             "ON parent_id = inside.id) "
             "SELECT sum(size) AS used FROM inside JOIN media USING (id) JOIN contents USING (token)",
             place)
        ->integer("used");
}

std::string tokenOf(Database& db, Id media) {
    const std::optional<Row> row = db.row("SELECT token FROM media WHERE id = ?", media);
    return row ? row->text("token") : std::string();
}

void setMediaStatus(Database& db, const std::string& token, MediaStatus status) {
    db.run("UPDATE contents SET status = ? WHERE token = ?", status, token);
}

Conversion conversionOf(const StateFolder& folder, const Row& content) {
    return {folder.media(content.text("token")), content.text("source_name"),
            static_cast<int>(content.integer("keyframes"))};
}

Rendition renditionOf(const Row& content) {
    const auto count = [&](std::string_view column) { return static_cast<int>(content.integer(column)); };
    return {.type = content.text("type"),
            .viewName = content.text("view_name"),
            .previewName = content.text("preview_name"),
            .width = count("width"),
            .height = count("height"),
            .frames = count("frames"),
            .fps = content.number("fps"),
            .duration = content.number("duration"),
            .keyframes = count("keyframes"),
            .qualities = count("qualities"),
            .details = content.text("details")};
}

// The status changes in the same statement as the results, so no reader finds a converted content
// with its old fields. Values are bound by position and must keep the order of the columns.
void storeRendition(Database& db, const std::string& token, const Rendition& made) {
    db.run("UPDATE contents SET status = ?, type = ?, view_name = ?, preview_name = ?, width = ?, height = ?, "
           "frames = ?, fps = ?, duration = ?, keyframes = ?, qualities = ?, details = ? WHERE token = ?",
           MediaStatus::Converted, made.type, made.viewName, made.previewName, made.width, made.height, made.frames,
           made.fps, made.duration, made.keyframes, made.qualities, made.details, token);
}

std::vector<std::string> dropUnusedContents(Database& db) {
    std::vector<std::string> tokens;
    // A content being converted is spared even when unused, because a worker is still reading its
    // folder; once its status has changed, a later call drops it.
    for (const Row& row : db.rows("DELETE FROM contents WHERE status <> ? AND token NOT IN (SELECT token FROM media) "
                                  "RETURNING token",
                                  MediaStatus::Converting))
        tokens.push_back(row.text("token"));
    return tokens;
}

} // namespace qb::service

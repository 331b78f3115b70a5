// Media in the store: giving a version its file, and keeping what conversion made of it.
#pragma once

#include "base/value.h"
#include "service/media/rendition.h"

namespace qb::service {

class Database;
class Row;
class StateFolder;

/// The numbers are stored and sent.
enum class MediaStatus { Converted = 0, Waiting = 1, Converting = 2, Failed = 3 };

/// Makes the service's own file at `path` the media of a version, in place of any other, waiting for conversion.
/// `fileName` is what users see; its extension decides how the file is converted.
Id attachMedia(Database& db, const StateFolder& folder, Id version, Id creator, const std::string& fileName,
               const std::string& path);
/// Where a file to lay comes from. The service's own files (an upload, a sample that it wrote) are never written again,
/// so the media folder may take them by a link; a file from outside, such as one of a linked cloud folder, is copied,
/// since its owner may change it in place, and a stored version's bytes never change. Its path is its real one, which
/// is refused if a link has been put anywhere on it since (`copyWhole`).
enum class SourceFile { Own, Outside };
/// A file laid in the media folder, in a folder of its own, for a version to take. Laying it needs no store, so it may
/// be done before the writer is taken: until a row names it, the sweep removes it after a day.
struct LaidSource {
    std::string token;
    std::string sourceName;
    std::uintmax_t size = 0;
};
LaidSource laySource(const StateFolder& folder, const std::string& fileName, const std::string& path,
                     SourceFile source);
/// Takes back a file laid for a version that was refused.
void removeLaid(const StateFolder& folder, const LaidSource& source);
/// As `attachMedia`, for a file already laid.
Id attachLaid(Database& db, Id version, Id creator, const std::string& fileName, const LaidSource& source);
/// Shares the content; annotations are not copied.
Id copyMedia(Database& db, Id media, Id version);
/// The bytes of all uploads under an account, workspace or project.
std::int64_t usedSpace(Database& db, Id place);

std::string tokenOf(Database& db, Id media);
void setMediaStatus(Database& db, const std::string& token, MediaStatus status);
/// These take a row of `contents`.
Conversion conversionOf(const StateFolder& folder, const Row& content);
Rendition renditionOf(const Row& content);
/// Also marks the content as converted.
void storeRendition(Database& db, const std::string& token, const Rendition& rendition);

/// Forgets the contents that no media uses, and returns their tokens.
std::vector<std::string> dropUnusedContents(Database& db);

} // namespace qb::service

#include "base/digest.h"
#include "base/numbers.h"
#include "base/text.h"
#include "service/api/api.h"
#include "service/api/backend.h"
#include "service/api/call.h"
#include "service/cloud/cloud_folder.h"
#include "service/handlers/handlers.h"
#include "service/handlers/place_pushes.h"
#include "service/handlers/task_pushes.h"
#include "service/media/bucket.h"
#include "service/media/contents.h"
#include "service/media/conversion_queue.h"
#include "service/state_folder.h"
#include "service/store/places.h"
#include "service/store/sessions.h"
#include "service/store/tasks.h"
#include "service/system/files.h"
#include "service/system/time.h"

#include <cmath>
#include <span>
#include <unordered_set>

namespace qb::service {
namespace {

constexpr int NO_ACCESS = 15401;
constexpr std::size_t BOX_ID_LENGTH = 16;
// A listing comes back as the files of an import.
static_assert(CloudFolder::MOST_ENTRIES <= Call::LONGEST_LIST);

/// What sets the two cloud stores apart.
struct Store {
    const char* word;
    const char* label;
    std::string Site::*folder;
    const char* top;
};

constexpr Store DROPBOX{"dropbox", "Dropbox", &Site::dropboxFolder, "/"};
constexpr Store BOX{"box", "Box", &Site::boxFolder, "//"};

std::string grantPath(const Store& store) {
    return concat("/", store.word, "/grant");
}

bool hasAccess(Call& call, const Store& store) {
    return call.db.exists("SELECT 1 FROM cloud_links WHERE user_id = ? AND store = ? AND (expires = 0 OR expires > ?)",
                          call.user(), store.word, nowMs());
}

/// Empty when the store may be read; otherwise the answer that sends the user to the grant page.
std::optional<Value> askForGrant(Call& call, const Store& store) {
    if ((call.site.*store.folder).empty())
        throw Refusal::invalid(concat(store.label, " is not offered here."));
    if (hasAccess(call, store))
        return std::nullopt;
    call.statusCode = NO_ACCESS;
    call.statusMessage = concat("Please allow Quillbrook to read your ", store.label, " files.");
    return Value::record({{"grantUrl", grantPath(store)}});
}

CloudFolder folderOf(const Call& call, const Store& store) {
    return {call.site.*store.folder, store.top};
}

void requireAccess(Call& call, const Store& store) {
    if (askForGrant(call, store))
        throw Refusal(NO_ACCESS, call.statusMessage);
}

std::string sizeText(std::int64_t bytes) {
    static constexpr const char* UNITS[] = {"bytes", "KB", "MB", "GB", "TB"};
    double size = static_cast<double>(bytes);
    std::size_t unit = 0;
    for (; size >= 1024 && unit + 1 < std::size(UNITS); ++unit)
        size /= 1024;
    return unit == 0 ? concat(bytes, " bytes") : concat(std::round(size * 10) / 10, " ", UNITS[unit]);
}

Value dropboxRecord(const CloudEntry& entry) {
    return Value::record({{"path", entry.path},
                          {"is_dir", entry.isDirectory},
                          {"bytes", static_cast<double>(entry.bytes)},
                          {"size", sizeText(entry.bytes)},
                          {"icon", entry.isDirectory ? "folder" : "page_white"},
                          {"modified", utcText(entry.modified * 1000, "%a, %d %b %Y %H:%M:%S +0000")},
                          {"rev", concat(entry.modified)},
                          {"revision", static_cast<double>(entry.modified)},
                          {"root", "dropbox"}});
}

Value boxRecord(const CloudEntry& entry) {
    return Value::record({{"name", entry.name},
                          {"path", entry.path},
                          {"id", sha256Hex(entry.path).substr(0, BOX_ID_LENGTH)},
                          {"size", static_cast<double>(entry.bytes)},
                          {"created", static_cast<double>(entry.modified)},
                          {"updated", static_cast<double>(entry.modified)},
                          {"is_dir", entry.isDirectory}});
}

Value dropboxContents(Call& call) {
    if (auto grant = askForGrant(call, DROPBOX))
        return *grant;
    const CloudFolder folder = folderOf(call, DROPBOX);
    const CloudEntry shown = folder.entry(call.text(0));
    Value record = dropboxRecord(shown);
    Value contents = Value::list();
    if (shown.isDirectory)
        for (const CloudEntry& entry : folder.list(shown))
            contents.push(dropboxRecord(entry));
    record.set("contents", contents);
    return Value::record({{"folderContents", record}});
}

// With the subfolder flag, a Box listing holds the files of the whole tree.
Value boxContents(Call& call) {
    if (auto grant = askForGrant(call, BOX))
        return *grant;
    const CloudFolder folder = folderOf(call, BOX);
    const CloudEntry shown = folder.entry(call.text(0));
    Value contents = Value::list();
    for (const CloudEntry& entry : folder.list(shown, call[1].isSet()))
        contents.push(boxRecord(entry));
    return Value::record({{"name", shown.name}, {"path", shown.path}, {"folderContents", contents}});
}

Value addCloudProject(Call& call, const Store& store) {
    requireAccess(call, store);
    const Item company = call.require(Right::ManageProjects, Kind::Company, call.id(0));
    const Id project = createProject(call.db, company.id, call.user(), call.name(1, "a name"));
    call.db.run("UPDATE projects SET folder_type = ? WHERE id = ?", store.word, project);
    return announceNewPlace(call, getItem(call.db, project));
}

/// The files that the entries name, each once however often it is named: a folder counts only with `wholeFolders`,
/// and then with its whole tree. So an import is bounded by the files that the folder holds, and all that it meets,
/// the entries named included, by `CloudFolder::MOST_ENTRIES`.
std::vector<CloudEntry> filesNamed(const CloudFolder& folder, const Value& entries, bool wholeFolders) {
    if (!entries.isList())
        throw Refusal::invalid("No files were named.");
    std::vector<CloudEntry> files;
    std::unordered_set<std::string> named;
    std::size_t allowance = CloudFolder::MOST_ENTRIES;
    const auto add = [&](const CloudEntry& file) {
        if (named.insert(file.local.string()).second)
            files.push_back(file);
    };
    for (const Value& record : entries.items()) {
        CloudFolder::meet(allowance);
        const CloudEntry entry = folder.entry(record["path"].text());
        if (!entry.isDirectory)
            add(entry);
        else if (wholeFolders)
            std::ranges::for_each(folder.list(entry, true, allowance), add);
    }
    return files;
}

/// What an import names, as its store's method reads it from the arguments.
using Naming = std::vector<CloudEntry> (*)(Call& call);

std::vector<CloudEntry> namedInDropbox(Call& call) {
    const CloudFolder folder = folderOf(call, DROPBOX);
    folder.entry(call.text(1));
    return filesNamed(folder, call[2], call[3].isSet());
}

std::vector<CloudEntry> namedInBox(Call& call) {
    return filesNamed(folderOf(call, BOX), call[1], false);
}

/// The caller, by his session, with the arguments of his call.
void asCaller(Call& call, const Preparation& preparation) {
    call.session = sessionWithSecret(call.sessions, call.db, preparation.sessionSecret);
    if (!call.user())
        throw Refusal::sessionExpired();
    call.arguments = preparation.arguments;
}

Item importedInto(Call& call, const Store& store) {
    requireAccess(call, store);
    return call.require(Right::ManageFiles, Kind::Project, call.id(0));
}

std::uintmax_t bytesOf(std::span<const CloudEntry> files) {
    std::uintmax_t total = 0;
    for (const CloudEntry& file : files)
        total += file.bytes;
    return total;
}

std::uintmax_t bytesOf(std::span<const LaidSource> sources) {
    std::uintmax_t total = 0;
    for (const LaidSource& source : sources)
        total += source.size;
    return total;
}

/// A file that its owner made unreadable since it was named, or put a link on the way to, is his to mend: the import
/// is refused as any other import of what is not in his storage.
LaidSource layCopy(const StateFolder& folder, const CloudEntry& file) {
    try {
        return laySource(folder, file.name, file.local.string(), SourceFile::Outside);
    } catch (const UnreadableFile&) {
        throw Refusal::invalid(concat("The file \"", file.name, "\" cannot be read in your storage."));
    }
}

/// An import of thousands of files holds the writer for a share of them at a time, and the others write in between:
/// as one write it held them all for seconds. Each file comes whole in one share, its item, version and media, and
/// goes out to the others with its share's commit; the rights and the quota are asked again for each share. The
/// sources are laid in the media folder before the writer is taken for them. So the answer, built once every share is
/// in, holds all the files; a refusal midway keeps the shares before it, which the others have been told of, and takes
/// back the sources laid for its own; and a stop midway, even a `kill -9`, keeps the shares committed, with the sources
/// laid for the next one left to the sweep.
constexpr std::size_t FILES_A_WRITE = 50;

Value importInShares(const Preparation& preparation, const Store& store, Naming naming) {
    std::vector<CloudEntry> files;
    preparation.backend.serve(concat("import from ", store.word), [&](Call& call) {
        asCaller(call, preparation);
        const Item project = importedInto(call, store);
        files = naming(call);
        requireRoom(call.db, project.account, bytesOf(files));
    });
    for (std::size_t first = 0; first < files.size(); first += FILES_A_WRITE) {
        const std::span<const CloudEntry> share =
            std::span(files).subspan(first, std::min(FILES_A_WRITE, files.size() - first));
        std::vector<LaidSource> laid;
        // Copies, which the quota does not count: a day of refused shares, or of shares with a file that could not
        // be copied, would hold any number of them.
        const auto takeBack = [&] {
            for (const LaidSource& source : laid)
                removeLaid(preparation.site().folder, source);
        };
        try {
            for (const CloudEntry& file : share)
                laid.push_back(layCopy(preparation.site().folder, file));
        } catch (...) {
            takeBack();
            throw;
        }
        try {
            preparation.backend.transact([&](Call& call) {
                asCaller(call, preparation);
                const Item project = importedInto(call, store);
                // What was copied, which its owner may have written on since the listing.
                requireRoom(call.db, project.account, bytesOf(laid));
                for (std::size_t index = 0; index < share.size(); ++index) {
                    const CreatedTask task = createTask(call.db, project.id, call.user(), share[index].name);
                    queueConversion(call,
                                    attachLaid(call.db, task.version, call.user(), share[index].name, laid[index]));
                    announceNewTask(call, task.task);
                }
            });
        } catch (const Refusal&) {
            takeBack();
            throw;
        }
    }
    return {};
}

Value imported(Call& call) {
    return call.records().project(call.require(Right::ManageFiles, Kind::Project, call.id(0)).id);
}

} // namespace

void addCloudHandlers(Api& api) {
    api.method("Service_Dropbox.getFolderContents", dropboxContents);
    api.method("Service_Dropbox.addFolder", [](Call& call) { return addCloudProject(call, DROPBOX); });
    api.method("Service_Dropbox.addFilesToFolder", imported, {.prepare = [](const Preparation& preparation) {
                   return importInShares(preparation, DROPBOX, namedInDropbox);
               }});
    api.method("Service_Box.getFolderContents", boxContents);
    api.method("Service_Box.addFolder", [](Call& call) { return addCloudProject(call, BOX); });
    api.method("Service_Box.addFilesToFolder", imported, {.prepare = [](const Preparation& preparation) {
                   return importInShares(preparation, BOX, namedInBox);
               }});
}

} // namespace qb::service

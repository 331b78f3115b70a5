#include "base/digest.h"
#include "base/numbers.h"
#include "base/text.h"
#include "service/api/api.h"
#include "service/api/call.h"
#include "service/cloud/cloud_folder.h"
#include "service/handlers/handlers.h"
#include "service/handlers/place_pushes.h"
#include "service/handlers/task_pushes.h"
#include "service/media/bucket.h"
#include "service/media/contents.h"
#include "service/media/conversion_queue.h"
#include "service/store/places.h"
#include "service/store/tasks.h"
#include "service/system/time.h"

#include <cmath>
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

Value importFiles(Call& call, const Item& project, const std::vector<CloudEntry>& files) {
    std::int64_t total = 0;
    for (const CloudEntry& file : files)
        total += file.bytes;
    requireRoom(call.db, project.account, static_cast<std::uintmax_t>(total));
    for (const CloudEntry& file : files) {
        const CreatedTask task = createTask(call.db, project.id, call.user(), file.name);
        queueConversion(
            call, attachMedia(call.db, call.site.folder, task.version, call.user(), file.name, file.local.string()));
        announceNewTask(call, task.task);
    }
    return call.records().project(project.id);
}

Value addDropboxFiles(Call& call) {
    requireAccess(call, DROPBOX);
    const Item project = call.require(Right::ManageFiles, Kind::Project, call.id(0));
    const CloudFolder folder = folderOf(call, DROPBOX);
    folder.entry(call.text(1));
    return importFiles(call, project, filesNamed(folder, call[2], call[3].isSet()));
}

Value addBoxFiles(Call& call) {
    requireAccess(call, BOX);
    const Item project = call.require(Right::ManageFiles, Kind::Project, call.id(0));
    return importFiles(call, project, filesNamed(folderOf(call, BOX), call[1], false));
}

} // namespace

void addCloudHandlers(Api& api) {
    api.method("Service_Dropbox.getFolderContents", dropboxContents);
    api.method("Service_Dropbox.addFolder", [](Call& call) { return addCloudProject(call, DROPBOX); });
    api.method("Service_Dropbox.addFilesToFolder", addDropboxFiles);
    api.method("Service_Box.getFolderContents", boxContents);
    api.method("Service_Box.addFolder", [](Call& call) { return addCloudProject(call, BOX); });
    api.method("Service_Box.addFilesToFolder", addBoxFiles);
}

} // namespace qb::service

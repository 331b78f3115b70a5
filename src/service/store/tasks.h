// Creating file items and what hangs on them. Nothing here checks rights.
#pragma once

#include "base/value.h"

#include <string>

namespace qb::service {

class Database;

/// The numbers are stored and sent.
enum class UploadStatus { None = 0, Waiting = 1, Uploading = 2 };

struct CreatedTask {
    Id task = 0;
    Id version = 0;
};

/// A file item with its one version, which has no media yet.
CreatedTask createTask(Database& db, Id project, Id creator, const std::string& name,
                       const std::string& description = {});
void setUploadStatus(Database& db, Id task, UploadStatus status, int progress = 0);
bool isUploadPending(Database& db, Id task);
/// Lists the user among the file item's participants. False when he was one already.
bool addResponder(Database& db, Id task, Id user);
/// `parent` is a version, or the comment that is answered.
Id createComment(Database& db, Id parent, Id creator, const std::string& text, int frame = 0);
/// How many comments the thread holds from this one up to the version: 1 for a comment on the version itself.
int commentDepth(Database& db, Id comment);

} // namespace qb::service

#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

struct AMFResult;

/// The chain of calls that imports ticked Dropbox entries, as they stood when "Upload" was pressed. It lives on, held
/// by its calls, after the form has gone.
class DropboxImport : public Object {
public:
    /// Without a target project every ticked folder becomes a project, and the ticked files one more.
    DropboxImport(Ref<Company> company, Ref<Project> target, bool subfolders);

    void importFolder(const Value& folder);
    /// `path` and `name` are those of the folder that holds the files.
    void importFiles(const std::string& path, const std::string& name, const Value& files);

private:
    void createProject(const std::string& name, const Value& step);
    void onProject(const AMFResult& answer, const Value& step);
    void list(const Value& step);
    void onListing(const AMFResult& answer, const Value& step);
    void addFiles(const Value& step, const Value& files, bool subfolders);
    void onFilesAdded(const AMFResult& answer, const Value& step);

    Ref<Company> _company;
    Ref<Project> _target;
    bool _subfolders;
};

} // namespace qb

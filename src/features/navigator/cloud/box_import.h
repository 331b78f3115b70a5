#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

struct AMFResult;

/// The chain of calls that imports ticked Box entries, as they stood when "Upload" was pressed. It lives on, held by
/// its calls, after the form has gone. The subfolder option travels with the listing of a ticked folder, and only the
/// files of that listing are sent on.
class BoxImport : public Object {
public:
    /// Without a target project every ticked folder becomes a project, and the ticked files one more.
    BoxImport(Ref<Company> company, Ref<Project> target, bool subfolders);

    void importFolder(const std::string& path, const std::string& name);
    void importFiles(const std::string& name, const Value& files);

private:
    void createProject(const std::string& name, const Value& step);
    void onProject(const AMFResult& answer, const Value& step);
    void list(const Value& step);
    void onListing(const AMFResult& answer, const Value& step);
    void addFiles(Id project, const Value& files);
    void onFilesAdded(const AMFResult& answer, const Value& step);

    Ref<Company> _company;
    Ref<Project> _target;
    bool _subfolders;
};

} // namespace qb

#pragma once

#include "base/callback.h"
#include "platform/system/facility.h"
#include "platform/system/local_file.h"

namespace qb {

struct FileFilter {
    std::string description;
    /// Such as "*.jpg; *.png".
    std::string patterns;
};

/// The system's dialogs for choosing files and folders. Each returns at once; one of its callbacks follows later.
class FileDialogs : public Facility<FileDialogs> {
public:
    using Files = std::vector<LocalFile>;
    enum class Kind { OPEN_FILE, OPEN_FILES, SAVE_FILE, CHOOSE_FOLDER };

    struct Question {
        Kind kind = Kind::OPEN_FILE;
        std::string title;
        /// The folder to start in; for saving, the proposed file.
        LocalFile start;
        std::vector<FileFilter> filters;
    };

    static void openFile(std::vector<FileFilter> filters, Callback<const LocalFile&> onSelect,
                         Callback<> onCancel = {});
    static void openFiles(std::vector<FileFilter> filters, Callback<const Files&> onSelect, Callback<> onCancel = {});
    static void saveFile(std::string title, LocalFile proposed, Callback<const LocalFile&> onSelect,
                         Callback<> onCancel = {});
    static void chooseFolder(std::string title, LocalFile start, Callback<const LocalFile&> onSelect,
                             Callback<> onCancel = {});

    /// Answers once, in a later turn; with no files when the dialog was dismissed.
    virtual void ask(const Question& question, Callback<const Files&> answer) = 0;
};

} // namespace qb

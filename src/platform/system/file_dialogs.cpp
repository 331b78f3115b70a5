/*
 * Turns each static request into a `Question`, hands it to the installed implementation or else to
 * Qt's own dialogs, and splits the single answer into a selection or a cancellation. Along this
 * whole path an empty list of files means that the user cancelled. The Qt dialogs are shown
 * without blocking: `ask` returns at once, and `_open` keeps the dialog alive until the turn after
 * it finishes. In that turn the dialog is destroyed first and the answer is given second.
 */
#include "platform/system/file_dialogs.h"

#include "base/event_loop.h"
#include "platform/system/folders.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QWindow>

namespace qb {
namespace {

using Files = FileDialogs::Files;
using Kind = FileDialogs::Kind;

QFileDialog::FileMode modeOf(Kind kind) {
    switch (kind) {
    case Kind::OPEN_FILE:
        return QFileDialog::ExistingFile;
    case Kind::OPEN_FILES:
        return QFileDialog::ExistingFiles;
    case Kind::CHOOSE_FOLDER:
        return QFileDialog::Directory;
    // Only `AnyFile` accepts a name that does not exist yet, which a new file needs.
    case Kind::SAVE_FILE:
        break;
    }
    return QFileDialog::AnyFile;
}

// Qt expects the patterns in parentheses with spaces between them. "Images" with "*.jpg; *.png"
// first becomes "Images (*.jpg; *.png)", then the semicolon turns into a space and `simplified`
// joins the double space: "Images (*.jpg *.png)".
QStringList nameFilters(const std::vector<FileFilter>& filters) {
    QStringList lines;
    for (const auto& [description, patterns] : filters)
        lines << QString::fromStdString(description + " (" + patterns + ")").replace(';', ' ').simplified();
    return lines;
}

Files chosenFiles(const QFileDialog& dialog) {
    Files files;
    for (const QString& path : dialog.selectedFiles())
        files.emplace_back(path.toStdString());
    return files;
}

class DesktopFileDialogs : public FileDialogs {
public:
    // The dialog has no parent widget, so `_open` is what owns it once this function returns.
    void ask(const Question& question, Callback<const Files&> answer) override {
        auto dialog = std::make_shared<QFileDialog>(nullptr, QString::fromStdString(question.title));
        configure(*dialog, question);
        _open.push_back(dialog);
        // The dialog goes in a later turn, when it is no longer inside its own signal.
        QObject::connect(dialog.get(), &QDialog::finished, [this, shown = dialog.get(), answer](int result) {
            // The files are read here, while the dialog still exists. The result must be checked
            // first, because `selectedFiles` can name something, such as the current folder, even
            // in a dialog that was dismissed.
            EventLoop::post([this, shown, answer, files = result == QDialog::Accepted ? chosenFiles(*shown) : Files()] {
                // `shown` is only compared and never followed, so it does no harm if `_open` was
                // emptied in the meantime.
                std::erase_if(_open, [shown](const auto& open) { return open.get() == shown; });
                answer(files);
            });
        });
        // Creates the native window; until then `windowHandle` returns null.
        dialog->winId();
        // Ties the dialog to the window the user was working in. It must happen before `show`,
        // after which the dialog itself may have the focus.
        dialog->windowHandle()->setTransientParent(QGuiApplication::focusWindow());
        dialog->show();
    }

    static DesktopFileDialogs& instance() {
        static DesktopFileDialogs dialogs;
        return dialogs;
    }

private:
    DesktopFileDialogs() {
        // Widgets must not outlive the application.
        qAddPostRoutine([] { instance()._open.clear(); });
    }

    static void configure(QFileDialog& dialog, const Question& question) {
        const bool saving = question.kind == Kind::SAVE_FILE;
        // `show` does not block, so this is what keeps the user from working in the other windows
        // meanwhile.
        dialog.setWindowModality(Qt::ApplicationModal);
        // Closing the dialog must not count as closing the last window, which could end the
        // application.
        dialog.setAttribute(Qt::WA_QuitOnClose, false);
        dialog.setFileMode(modeOf(question.kind));
        dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setOption(QFileDialog::ShowDirsOnly, question.kind == Kind::CHOOSE_FOLDER);
        if (!question.filters.empty()) {
            // Shows "Images" instead of "Images (*.jpg *.png)"; the patterns still apply.
            dialog.setOption(QFileDialog::HideNameFilterDetails);
            dialog.setNameFilters(nameFilters(question.filters));
        }
        // For saving, `start` is a file, so the dialog opens in its parent. An empty start leaves
        // the folder to Qt, and one that is no existing folder gives way to the home folder: for
        // "/data/out/a.pdf" without "/data/out", the dialog opens at home and still proposes
        // "a.pdf".
        if (const LocalFile folder = saving ? question.start.parent() : question.start)
            dialog.setDirectory(QString::fromStdString((folder.isDirectory() ? folder : Folders::home()).path()));
        if (saving)
            dialog.selectFile(QString::fromStdString(question.start.name()));
    }

    std::vector<std::shared_ptr<QFileDialog>> _open;
};

void askForMany(const FileDialogs::Question& question, const Callback<const Files&>& onSelect,
                const Callback<>& onCancel) {
    // Chosen anew for each question, so a `Scope` takes effect at once. The Qt dialogs are not
    // even created while another implementation is installed.
    FileDialogs& dialogs = FileDialogs::installed() ? *FileDialogs::installed() : DesktopFileDialogs::instance();
    // The answer comes after the caller has returned, so the lambda holds what `retained` gives
    // and not the references.
    dialogs.ask(question, [onSelect = onSelect.retained(), onCancel = onCancel.retained()](const Files& files) {
        files.empty() ? onCancel() : onSelect(files);
    });
}

void askForOne(const FileDialogs::Question& question, const Callback<const LocalFile&>& onSelect,
               const Callback<>& onCancel) {
    // `front` is valid because `askForMany` sends an empty list to `onCancel` and never here.
    askForMany(
        question, [onSelect = onSelect.retained()](const Files& files) { onSelect(files.front()); }, onCancel);
}

} // namespace

void FileDialogs::openFile(std::vector<FileFilter> filters, Callback<const LocalFile&> onSelect, Callback<> onCancel) {
    askForOne({Kind::OPEN_FILE, "Select file", {}, std::move(filters)}, onSelect, onCancel);
}

void FileDialogs::openFiles(std::vector<FileFilter> filters, Callback<const Files&> onSelect, Callback<> onCancel) {
    askForMany({Kind::OPEN_FILES, "Select files", {}, std::move(filters)}, onSelect, onCancel);
}

void FileDialogs::saveFile(std::string title, LocalFile proposed, Callback<const LocalFile&> onSelect,
                           Callback<> onCancel) {
    askForOne({Kind::SAVE_FILE, std::move(title), std::move(proposed)}, onSelect, onCancel);
}

void FileDialogs::chooseFolder(std::string title, LocalFile start, Callback<const LocalFile&> onSelect,
                               Callback<> onCancel) {
    askForOne({Kind::CHOOSE_FOLDER, std::move(title), std::move(start)}, onSelect, onCancel);
}

} // namespace qb

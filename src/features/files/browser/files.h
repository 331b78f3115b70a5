#pragma once

#include "features/files/browser/file_browser_page.h"
#include "features/files/browser/file_period.h"
#include "model/view_modes.h"

#include <optional>

namespace qb {

class ActionPanel;
class ComplexList;
class CopyMoveActionPanel;
class HBox;
class DateComplexListCheckRenderer;
class FileListRenderer;
class IconButton;
class RangeSelector;
class Separator;
class TextField;
class Timer;
class ToggleIconButton;
struct AMFResult;
template <class T, class Base> class ComboBoxOf;
class ComboBox;

/// The FILES page that lists what is stored under a place: the accounts, the workspaces of an account, or the files of
/// a workspace or project by day or month for a chosen period. Its modes delete, copy and move.
class Files : public FileBrowserPage {
public:
    using Level = GalleryPlace::Level;

    explicit Files(const ModuleLocation& location);

    Level level() const { return _place.level; }

    void activate() override;
    void deactivate() override;
    void close() override;
    /// Asks for the list again; does nothing while the page is not shown.
    void reload();

    GalleryMode mode() const { return _mode; }
    void setMode(GalleryMode mode);
    FilePeriod period() const;
    void setPeriod(FilePeriod period);

    /// The rows of the list made so far: groups, accounts or workspaces. The groups are made as the list shows them,
    /// and a group's file rows with it.
    std::vector<Ref<DateComplexListCheckRenderer>> rows() const;
    std::vector<Ref<FileListRenderer>> fileRows() const;

    /// Fills the list from the records of a file list, as the service answers them.
    void showFiles(const Value& records);

    /// What the live model tells the page; each asks for the list again when the file lies under the place.
    void fileAdded(const Ref<Task>& file);
    void fileRemoved(const Ref<Task>& file);

protected:
    void build() override;
    void draw() override;

private:
    void buildToolbar();
    void buildDateSelector();
    void fillPlaces();
    void onFilesAnswer(const AMFResult& answer);
    void emptyList();
    /// A file row in view, and how far below the view's top it stands.
    struct ShownFile {
        Id taskId = 0;
        double offset = 0;
    };
    /// What the list shows: the file rows in view and how far it is scrolled.
    struct View {
        std::vector<ShownFile> files;
        double top = 0;
    };
    View view() const;
    void keepInView(const View& view);
    void scrollListTo(double top);
    /// Another period or range is another list, whose answer shows its top.
    void startAtTop();
    Ref<DateComplexListCheckRenderer> makeGroupRow(const FileGroup& group);
    void addPlaceRow(const Ref<Place>& item);
    void applyModeToRows();

    void changeMode(GalleryMode mode);
    bool showsPanel() const;
    void layOutToolbar();
    void onMarksChanged();
    int recount();

    void goToTaskHandler(const Ref<FileListRenderer>& row);
    void onGoToPlace(const Ref<Place>& item);
    void onPeriodChanged();
    void onRangeFieldsClick();
    void onRangeSelected();
    void showRange();

    std::vector<Ref<Place>> markedItems() const;
    void onDoAction();
    void deleteMarked(const std::vector<Ref<Place>>& items);
    void copyMarked(const std::vector<Ref<Place>>& items);
    void sendPicked(bool move);
    void onDownloadCheck();
    bool lies(const Ref<Task>& file) const;

    GalleryMode _mode = GalleryMode::NORMAL;
    int _downloadChecks = 0;

    Ref<ComplexList> _list;
    /// What the list shows at the workspace and the project, made into rows or not.
    std::vector<FileGroup> _groups;
    /// As it was when the list was emptied for a reload, to be shown again by the answer.
    std::optional<View> _viewToKeep;
    Ref<ToggleIconButton> _btnTrash;
    Ref<ToggleIconButton> _btnCopyMove;
    Ref<HBox> _dateSelector;
    Ref<ComboBoxOf<FilePeriod, ComboBox>> _period;
    Ref<Sprite> _rangeFields;
    Ref<TextField> _rangeStart;
    Ref<TextField> _rangeEnd;
    Ref<RangeSelector> _rangeSelector;
    Ref<Timer> _downloadCheck;
};

} // namespace qb

#pragma once

#include "features/files/browser/file_period.h"
#include "features/workplace/module_location.h"
#include "ui/core/tab_content.h"

#include <vector>

namespace qb {

class BlogContent;
class BlogHeader;
class Button;
class ComplexList;
class DateSelector;
class FileListRenderer;
class Scroller;
class ThumbButton;
class ToggleIconButton;
struct AMFResult;
template <class T, class Base> class ComboBoxOf;
class ComboBox;

/// One page that holds the FILES tab's contents in one: a place's thumbnails, its stored files by date, the page of
/// one file, or the placeholder. A switch turns any of them into the list and back.
class NewFiles : public TabContent {
public:
    /// The module type under which a tab would show this page.
    static constexpr const char* NEW_FILES = "newFiles";
    enum class View { BLOG, THUMB_GALLERY, BLOG_CAP, FILES };
    /// The choices of the list's period box, in its order.
    static constexpr FilePeriod PERIODS[] = {FilePeriod::DAYS_7,   FilePeriod::DAYS_30, FilePeriod::MONTHS_3,
                                             FilePeriod::MONTHS_6, FilePeriod::YEAR,    FilePeriod::RANGE};

    explicit NewFiles(ModuleLocation data);

    View activeModule() const { return _activeModule; }
    /// The file of the file page; empty for a place.
    const Ref<Task>& task() const { return _data.task; }
    /// The file page's header and body, while they are shown.
    const Ref<BlogHeader>& header() const { return _header; }
    const Ref<BlogContent>& content() const { return _content; }

    void activate() override;
    void deactivate() override;
    void close() override;
    /// Refreshes the view that is shown.
    void reload();

    const std::vector<Ref<ThumbButton>>& thumbs() const { return _thumbs; }
    std::vector<Ref<FileListRenderer>> fileRows() const;
    /// Whether "Range" would group the files by day.
    static bool groupsByDay(FilePeriod period, Date from, Date to);

protected:
    void build() override;
    void draw() override;

private:
    View chosenView() const;
    void onSwitch();
    void showView(View view);
    void activateFilePage();
    void tearDown();

    void buildThumbs();
    void addThumb(const Ref<Place>& item, int index);
    void layOutThumbs();
    void onThumbClick(const Ref<Place>& item);
    void onUp();

    void buildList();
    void reloadList();
    FilePeriod period() const;
    void onPeriodChanged();
    void onDateChosen(const Ref<DateSelector>& chosen, const Ref<DateSelector>& other);
    void onFilesAnswer(const AMFResult& answer);
    void onGoToTask(Id taskId);
    void downloadSelected();

    void onNavigatorChange();

    ModuleLocation _data;
    View _activeModule = View::BLOG_CAP;
    Ref<ToggleIconButton> _switch;
    Ref<Sprite> _view;

    Ref<Place> _parent;
    std::vector<Ref<Place>> _entities;
    std::vector<Ref<ThumbButton>> _thumbs;
    Ref<Sprite> _thumbArea;
    Ref<Scroller> _scroller;

    Ref<ComboBoxOf<FilePeriod, ComboBox>> _period;
    Ref<Sprite> _rangeControls;
    Ref<DateSelector> _from;
    Ref<DateSelector> _to;
    Ref<ComplexList> _list;
    Ref<Button> _download;

    Ref<BlogHeader> _header;
    Ref<BlogContent> _content;
    Ref<TabContent> _cap;
};

} // namespace qb

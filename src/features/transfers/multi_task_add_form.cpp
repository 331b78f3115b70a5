#include "features/transfers/multi_task_add_form.h"

#include "base/clock.h"
#include "base/lists.h"
#include "features/transfers/pickers/file_browser_factory.h"
#include "features/transfers/pickers/form_parts.h"
#include "features/transfers/pickers/photos.h"
#include "features/transfers/quotas_controller.h"
#include "features/transfers/task_create_manager.h"
#include "features/transfers/upload/admission.h"
#include "features/transfers/upload/file_upload_list_renderer.h"
#include "model/places/project.h"
#include "model/places/stub_task.h"
#include "model/utils/string_utils.h"
#include "platform/system/platform.h"
#include "ui/controls/button.h"
#include "ui/controls/lists/list.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/separator.h"
#include "ui/core/text_container.h"
#include "ui/core/v_box.h"
#include "ui/windows/dialog.h"
#include "ui/windows/window_manager.h"

namespace qb {

namespace {
constexpr int MARGIN = 10;
constexpr int GAP = 5;
constexpr double SELECT_WIDTH = 150;
constexpr double FULL_SCREEN_DELAY = 1000;
} // namespace

Ref<MultiTaskAddForm> MultiTaskAddForm::open(const Ref<Project>& project) {
    const auto form = make<MultiTaskAddForm>();
    form->setProject(project);
    const Ref<Window> window = WindowManager::createWindow(form);
    form->on(Event::CLOSE, window.get(), [shown = window.get()] { WindowManager::removeWindow(shown); });
    return form;
}

void MultiTaskAddForm::build() {
    DataContainer::build();
    _fileList = make<List>();
    _fileList->setHAlign(LayoutTypes::JUSTIFY);
    _fileList->setVAlign(LayoutTypes::JUSTIFY);
    _fileList->on(FileUploadListRenderer::REMOVE, this, &MultiTaskAddForm::onRemove);

    _upload = makeFormButton("Upload");
    _upload->on(MouseEvent::CLICK, this, &MultiTaskAddForm::upload);
    const auto cancel = makeFormButton("Cancel");
    cancel->on(MouseEvent::CLICK, this, &MultiTaskAddForm::close);

    _layout = add<VBox>();
    _layout->setPadding(MARGIN);
    _layout->setGap(GAP);
    _layout->setElements({createHeader(), make<Separator>(), _fileList, make<Separator>(),
                          makeFormRow(BUTTON_ROW_HEIGHT, {make<EmptySpace>(), _upload, cancel})});
    setSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    validateQuota();
}

Ref<DisplayObject> MultiTaskAddForm::createHeader() {
    const auto select = makeFormButton("Select files...", SELECT_WIDTH);
    select->on(MouseEvent::CLICK, this, &MultiTaskAddForm::selectFiles);
    _quotaMessage = make<TextContainer>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::WARNING);
    _quotaMessage->setTextAlign(TextAlign::RIGHT);
    _quotaMessage->setText(" ");
    _quotaMessage->setHAlign(LayoutTypes::JUSTIFY);
    return makeFormRow(BUTTON_ROW_HEIGHT, {select, _quotaMessage});
}

void MultiTaskAddForm::draw() {
    _layout->setSize(_width, _height);
}

void MultiTaskAddForm::setWindow(const Ref<Window>& window) {
    IWindowContent::setWindow(window);
    if (window)
        window->on(Window::REMOVED, this, &MultiTaskAddForm::clear);
}

void MultiTaskAddForm::setProject(const Ref<Project>& project) {
    if (project != _project)
        clear();
    if (_quotas)
        _quotas->off(this);
    _project = project;
    _quotas = refreshedQuotasOf(project);
    if (_quotas)
        _quotas->on(QuotasControllerEvent::UPDATE, this, &MultiTaskAddForm::validateQuota);
}

void MultiTaskAddForm::selectFiles() {
    if (!Platform::isIOS())
        return browse(false);
    WindowManager::removeWindow(_typeQuestion);
    _typeQuestion = Dialog::show("Choose files type:", {this, [this] { browse(true); }},
                                 {this, [this] { browse(false); }}, {.okLabel = "Video", .cancelLabel = "Images"});
}

void MultiTaskAddForm::browse(bool video) {
    if (_browser)
        _browser->off(this);
    _browser = FileBrowserFactory::getFileBrowser(video);
    _browser->on(Event::SELECT, this, &MultiTaskAddForm::onPicked);
    _browser->on(Event::CANCEL, this, &MultiTaskAddForm::onPickCancelled);
    _browser->browse();
}

void MultiTaskAddForm::onPicked() {
    for (const CameraRollAsset& asset : _browser->assets())
        addAsset(asset);
    for (const LocalFile& file : _browser->fileList())
        addFile(file);
    validateQuota();
    if (Platform::isIOS())
        delay(FULL_SCREEN_DELAY, {this, [this] {
                                      if (stage())
                                          restoreFullScreen();
                                  }});
}

void MultiTaskAddForm::onPickCancelled() {
    restoreFullScreen();
    validateQuota();
}

void MultiTaskAddForm::addAsset(const CameraRollAsset& asset) {
    if (admitSize(asset.size))
        addEntry({make<StubTask>(asset.fileName, _project, PhotoLibrary::installed()->fileOf(asset)), asset.size});
}

void MultiTaskAddForm::addFile(const LocalFile& file) {
    const std::string key =
        concat(file.name(), "/", file.size(), "/", file.creationTime(), "/", file.modificationTime());
    if (std::ranges::count(_entries, key, &Entry::key) == 0 && admitFile(file))
        addEntry({make<StubTask>(file.name(), _project, file), file.size(), key});
}

void MultiTaskAddForm::addEntry(Entry entry) {
    entry.row = make<FileUploadListRenderer>(entry.stub);
    _fileList->addRow(entry.row);
    if (_quotas)
        _quotas->addEstimate(entry.size);
    _entries.push_back(std::move(entry));
}

void MultiTaskAddForm::onRemove(DataEvent<Ref<StubTask>>& event) {
    event.stopPropagation();
    const auto entry = std::ranges::find(_entries, event.data, &Entry::stub);
    if (entry == _entries.end())
        return;
    _fileList->removeItem(entry->row);
    if (_quotas)
        _quotas->removeEstimate(entry->size);
    _entries.erase(entry);
    validateQuota();
}

void MultiTaskAddForm::validateQuota() {
    const double overrun = _quotas ? -_quotas->estimateFreeSpace() : 0;
    const bool isOver = overrun > 0;
    _quotaMessage->setVisible(isOver);
    if (isOver)
        _quotaMessage->setText("Your account run out of available storage (over " +
                               StringUtils::bytesToString(toInt64(overrun)) + " )");
    _upload->setEnabled(!isOver && !_entries.empty());
}

void MultiTaskAddForm::upload() {
    if (_project) {
        TaskCreateManager::getInstance()->addTasks(mapped(_entries, &Entry::stub));
        TaskCreateManager::getInstance()->resume();
    }
    close();
}

void MultiTaskAddForm::clear() {
    for (const Entry& entry : std::exchange(_entries, {}))
        if (_quotas)
            _quotas->removeEstimate(entry.size);
    // A pick that is still open must not fill the closed form.
    if (_browser)
        std::exchange(_browser, {})->off(this);
    _fileList->removeAll();
    validateQuota();
}

void MultiTaskAddForm::close() {
    clear();
    dispatchEvent(Event::CLOSE);
}

} // namespace qb

#pragma once

#include "model/fwd.h"
#include "ui/core/data_container.h"
#include "ui/windows/i_title_provider.h"
#include "ui/windows/i_window_content.h"

namespace qb {

class Button;
class FileBrowser;
class FileUploadListRenderer;
class List;
class LocalFile;
class QuotasController;
class StubTask;
class TextContainer;
class VBox;
struct CameraRollAsset;

/// The "Add files" form of a project. It announces `Event::CLOSE`, on which its opener removes the window, and is
/// empty again whenever it has closed.
class MultiTaskAddForm : public DataContainer, public ITitleProvider, public IWindowContent {
public:
    static constexpr double DEFAULT_WIDTH = 600;
    static constexpr double DEFAULT_HEIGHT = 430;

    /// Opens a new form in a window that closes with it.
    static Ref<MultiTaskAddForm> open(const Ref<Project>& project);

    std::string title() const override { return "Add files"; }
    void setWindow(const Ref<Window>& window) override;
    void setProject(const Ref<Project>& project);
    void close();

protected:
    void build() override;
    void draw() override;

private:
    struct Entry {
        Ref<StubTask> stub;
        std::int64_t size = 0;
        /// Tells a file that is picked again; empty for one that may be listed twice.
        std::string key;
        Ref<FileUploadListRenderer> row;
    };

    Ref<DisplayObject> createHeader();
    void selectFiles();
    void browse(bool video);
    void onPicked();
    void onPickCancelled();
    void addFile(const LocalFile& file);
    void addAsset(const CameraRollAsset& asset);
    void addEntry(Entry entry);
    void onRemove(DataEvent<Ref<StubTask>>& event);
    void clear();
    void validateQuota();
    void upload();

    Ref<Project> _project;
    Ref<QuotasController> _quotas;
    std::vector<Entry> _entries;
    Ref<FileBrowser> _browser;
    Weak<Window> _typeQuestion;
    Ref<VBox> _layout;
    Ref<List> _fileList;
    Ref<TextContainer> _quotaMessage;
    Ref<Button> _upload;
};

} // namespace qb

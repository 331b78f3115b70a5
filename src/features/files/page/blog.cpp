#include "features/files/page/blog.h"

#include "base/messenger.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/files/file_page_events.h"
#include "features/files/page/blog_content.h"
#include "features/navigator/data_menu.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "ui/windows/dialog.h"

#include <cmath>

namespace qb {

Blog::Blog(Ref<Task> task) : _task(std::move(task)) {}

void Blog::build() {
    setName("filePage");
    _content = add<BlogContent>(_task);
    _upPanel = addChild(_content->getUpPanel());
    _content->on(FilePageEvents::SHOWN_VERSION_CHANGE, this, &Blog::showToolBar);
    Messenger::addEventListener(FilePageEvents::DELETE_ITEM, this, &Blog::askToDelete);
    on(FilePageEvents::MOVE_UP, this, &Blog::goUp);
}

void Blog::draw() {
    _upPanel->setPosition(0, 0);
    _upPanel->setWidth(_width);
    const double top = std::round(_upPanel->height());
    _content->setPosition(0, top);
    _content->setSize(_width, std::max(0.0, _height - top));
}

// The tool bar of the version shown now; one that its viewer has taken over the whole screen is not there to go.
void Blog::showToolBar() {
    if (_upPanel->parent() == this)
        removeChild(_upPanel);
    _upPanel = addChild(_content->getUpPanel());
    draw();
}

void Blog::activate() {
    const bool changed = !_active;
    TabContent::activate();
    if (changed)
        _content->activate();
}

void Blog::deactivate() {
    const bool changed = _active;
    TabContent::deactivate();
    if (changed)
        _content->deactivate();
}

// Whatever item the request names, the page deletes its own file; one question at a time.
void Blog::askToDelete() {
    if (_question.lock())
        return;
    _question = Dialog::show(
        DELETE_QUESTION,
        {this, [this] {
             amfService().addRequest(AMFServiceMethod::REMOVE_TASK, {this, &Blog::onDeleted}, {}, _task->id);
         }});
}

// A file that the service kept stays in the client.
void Blog::onDeleted(const AMFResult& answer) {
    if (!AMFServiceStatus::accepted(answer))
        return;
    const Ref<DataMenu> navigator = DataMenu::current();
    if (!navigator)
        return;
    const Ref<Project> project = _task->project.lock();
    navigator->removeData(_task);
    if (project)
        navigator->setSelectedProject(project);
}

void Blog::goUp() {
    const Ref<DataMenu> navigator = DataMenu::current();
    if (const Ref<Project> project = _task->project.lock(); navigator && project)
        navigator->setSelectedProject(project);
}

void Blog::close() {
    Messenger::removeEventListeners(this);
    off(this);
    _content->off(this);
    _content->close();
    removeChild(_content);
}

} // namespace qb

#pragma once

#include "model/fwd.h"
#include "ui/core/tab_content.h"

namespace qb {

class BlogContent;
class Window;
struct AMFResult;

/// The page of one file in the FILES tab: the tool bar of its content above the content itself. It deletes its file
/// on request, and goes back to the file's project.
class Blog : public TabContent {
public:
    static constexpr char DELETE_QUESTION[] = "Do you want remove items?";

    explicit Blog(Ref<Task> task);

    const Ref<Task>& task() const { return _task; }
    const Ref<BlogContent>& content() const { return _content; }

    void activate() override;
    void deactivate() override;
    void close() override;

protected:
    void build() override;
    void draw() override;

private:
    void askToDelete();
    void onDeleted(const AMFResult& answer);
    void goUp();
    void showToolBar();

    Ref<Task> _task;
    Ref<BlogContent> _content;
    Ref<DisplayObject> _upPanel;
    Weak<Window> _question;
};

} // namespace qb

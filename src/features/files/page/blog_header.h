#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class HBox;
class IconButton;
class ProgressBar;
class TextField;

/// The strip over a file page: the way up to its project, who made the file, how far it is completed, and when.
class BlogHeader : public Container {
public:
    static constexpr double HEIGHT = 40;
    static constexpr char COMPLETED[] = "Completed: ";

    explicit BlogHeader(Ref<Task> task);

    const Ref<Task>& task() const { return _task; }
    const Ref<IconButton>& btnUp() const { return _btnUp; }
    const Ref<TextField>& creatorText() const { return _creator; }
    const Ref<ProgressBar>& progressBar() const { return _progress; }
    const Ref<TextField>& dateText() const { return _date; }
    /// Stops following the file.
    void close();

protected:
    void build() override;
    void draw() override;

private:
    void goUp();
    void onProgress();

    Ref<Task> _task;
    Ref<HBox> _row;
    Ref<IconButton> _btnUp;
    Ref<TextField> _creator;
    Ref<ProgressBar> _progress;
    Ref<TextField> _date;
    Ref<DisplayObject> _line;
};

} // namespace qb

#pragma once

#include "base/rich_text.h"
#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class TextField;

/// The size, the resolution and, for a video, the frame rate of a file's media, at the right of the file's title.
/// A playing video's readout joins the frame-rate line as it comes.
class FileInfoView : public Container {
public:
    static constexpr double WIDTH = 200;
    static constexpr double HEIGHT = 20;
    static constexpr Color VALUE_COLOR = 0xB5B9BF;

    ~FileInfoView() override;

    const Ref<Task>& data() const { return _data; }
    /// No task, or one without media, leaves the lines as they are.
    void setData(const Ref<Task>& task);
    void setInfo(const Ref<Task>& task, const RichText& frameRate = {});
    const Ref<TextField>& textField() const { return _text; }

protected:
    void build() override;

private:
    void onFrameRate(const RichText& readout);

    Ref<Task> _data;
    Ref<TextField> _text;
};

} // namespace qb

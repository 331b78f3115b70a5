#pragma once

#include "base/value.h"
#include "ui/core/app_colors.h"
#include "ui/core/container.h"

namespace qb {

class BusyRingMc;
class Canvas;
class IconButton;
class TextField;

/// Stands in the place of a version's viewer while its media is not viewable: being encoded, with a busy ring, or
/// failed, in red with a button that has the service convert it again. The page sets each new status that is pushed.
class MediaStatusView : public Container {
public:
    static constexpr const char* ENCODED = "Media file is encoded.";
    static constexpr const char* ENCODING = "Media file is being encoded.";
    static constexpr const char* FAILED =
        "Whoops! Quillbrook' robots were unable to convert the file for collaboration. Would you like them to try "
        "again?";
    static constexpr const char* FAILED_NOTE =
        "PS...Some files are unable to be converted right now for collaboration. Even though we can't convert the "
        "file, you can still download the file to your computer.\nNew files types are coming soon.";
    static constexpr Color TEXT_COLOR = AppColors::TEXT;
    static constexpr Color FAILED_COLOR = AppColors::WARNING;
    static constexpr double WIDTH = 200;
    static constexpr double HEIGHT = 100;
    static constexpr double MISSING_HEIGHT = 250;

    explicit MediaStatusView(unsigned status, Id fileId = 0);

    unsigned status() const { return _status; }
    void setStatus(unsigned status);
    void setFileId(Id fileId) { _fileId = fileId; }
    const Ref<TextField>& message() const { return _message; }
    const Ref<TextField>& subText() const { return _subText; }
    /// Each is there only while its status lasts.
    const Ref<BusyRingMc>& ring() const { return _ring; }
    const Ref<IconButton>& retryButton() const { return _retry; }
    void remove();

protected:
    void build() override;
    void draw() override;

private:
    void showRing(bool shown);
    void showRetry(bool shown);
    void retry();

    unsigned _status;
    Id _fileId;
    /// The height that the status asks for; a failure's note may need more.
    double _baseHeight = HEIGHT;
    Ref<Canvas> _bg;
    Ref<TextField> _message;
    Ref<TextField> _subText;
    Ref<BusyRingMc> _ring;
    Ref<IconButton> _retry;
};

} // namespace qb

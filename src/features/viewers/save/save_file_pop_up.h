#pragma once

#include "ui/core/container.h"
#include "ui/core/default_sizes.h"
#include "ui/windows/i_window_content.h"

namespace qb {

class Button;

/// The pop-up behind an annotated viewer's download button: the file itself, the annotated frames, or the annotated
/// frames with their notes. A choice announces its `SaveFilePopUpEvent` and closes the window.
class SaveFilePopUp : public Container, public IWindowContent {
public:
    static constexpr double WIDTH = 190;
    static constexpr double HEIGHT = 200;
    static constexpr double BUTTON_WIDTH = 150;
    static constexpr double BUTTON_HEIGHT = DefaultSizes::BUTTON_HEIGHT;
    static constexpr double MARGIN = 20;
    static constexpr double GAP = 10;
    /// What the pop-up loses when only the download is offered.
    static constexpr double SAVING_HEIGHT = 110;

    const Ref<Button>& btnDownload() const { return _btnDownload; }
    const Ref<Button>& btnSaveDrawing() const { return _btnSaveDrawing; }
    const Ref<Button>& btnSaveDrawingAndText() const { return _btnSaveDrawingAndText; }

    /// Leaves only "Download file", in a shorter pop-up.
    void offerDownloadOnly();

protected:
    void build() override;
    void draw() override;

private:
    Ref<Button> addChoice(const std::string& label, const EventName<>& choice);

    Ref<Button> _btnDownload;
    Ref<Button> _btnSaveDrawing;
    Ref<Button> _btnSaveDrawingAndText;
};

} // namespace qb

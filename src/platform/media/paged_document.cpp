/*
 * Paints the last finished rendering, `_shown`, and has a worker make the next. `paint` notices
 * that page or size no longer match and calls `render`; the result replaces `_shown` and
 * invalidates the node, and the painting that follows compares again.
 */
#include "platform/media/paged_document.h"

#include "platform/display/renderer.h"
#include "platform/media/picture/painting.h"
#include "platform/media/picture/pdf_file.h"
#include "platform/system/worker.h"

#include <QPainter>

namespace qb {

namespace {

// About 16.8 million pixels, which take 64 MiB at four bytes each.
constexpr double MAX_PIXELS = 4096 * 4096;

} // namespace

struct PagedDocument::Rendering {
    // Matches no page, so the first painting asks for a rendering.
    int page = -1;
    QSize size;
    QImage image;
};

PagedDocument::PagedDocument(std::shared_ptr<PdfFile> file)
    : _file(std::move(file)), _shown(std::make_unique<Rendering>()) {}

PagedDocument::~PagedDocument() = default;

int PagedDocument::pageCount() const {
    return _file->pageCount();
}

void PagedDocument::setPage(int page) {
    page = std::clamp(page, 0, pageCount() - 1);
    if (std::exchange(_page, page) != page)
        invalidate();
}

Rect PagedDocument::contentBounds() const {
    return {0, 0, _file->size().width, _file->size().height};
}

void PagedDocument::paint(QPainter& painter) const {
    const Size area = _file->size();
    const QSize size = deviceSize(painter, area, MAX_PIXELS);
    if (_shown->page != _page || _shown->size != size) {
        // Outside the stage's painting there is no later painting to wait for, so the page is
        // rendered here and now, and `_shown` stays as it is.
        if (!Renderer::isPaintingStage())
            return paintFitted(painter, _file->render(_page, size), area);
        // Only painting knows the size that is needed.
        const_cast<PagedDocument*>(this)->render({_page, size});
    }
    if (_shown->image.isNull())
        painter.fillRect(QRectF(0, 0, area.width, area.height), Qt::white);
    else
        paintFitted(painter, _shown->image, area);
}

// One at a time: the painting that follows asks for whatever is wanted by then, so fast paging skips pages.
void PagedDocument::render(const Rendering& wanted) {
    if (std::exchange(_rendering, true))
        return;
    Worker::run(
        [file = _file, wanted] {
            // The job shares ownership of the file, which therefore outlives the node if need be.
            return Rendering{wanted.page, wanted.size, file->render(wanted.page, wanted.size)};
        },
        {this, [this](const Rendering& done) {
             *_shown = done;
             // Cleared before the next painting, which could not start a job otherwise. If page 2
             // was being rendered while the user went on to 5, page 2 shows briefly and that
             // painting asks for 5.
             _rendering = false;
             invalidate();
         }});
}

} // namespace qb

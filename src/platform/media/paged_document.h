// Shows one page of a PDF document, as sharp as the screen allows at any zoom. Its size is that of the first page in
// points. Pages are rendered on a worker, and the page before stays until then; a snapshot always has the current one.
#pragma once

#include "platform/display/display_object.h"

namespace qb {

class PdfFile;

class PagedDocument : public DisplayObject {
public:
    explicit PagedDocument(std::shared_ptr<PdfFile> file);
    ~PagedDocument() override;

    int pageCount() const;
    /// Counted from 0. A page beyond either end means that end.
    int page() const { return _page; }
    void setPage(int page);
    /// Whether the screen is still waiting for the current page at its current size.
    bool rendering() const { return _rendering; }

protected:
    void paint(QPainter& painter) const override;
    Rect contentBounds() const override;

private:
    struct Rendering;

    void render(const Rendering& wanted);

    std::shared_ptr<PdfFile> _file;
    int _page = 0;
    bool _rendering = false;
    std::unique_ptr<Rendering> _shown;
};

} // namespace qb

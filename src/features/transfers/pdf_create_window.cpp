/*
 * Puts the share done into words: 0.5 reads as "Progress: 50%", and exactly 1 as "Complete".
 */
#include "features/transfers/pdf_create_window.h"

#include "base/numbers.h"
#include "base/text.h"

namespace qb {

void PDFCreateWindow::setProgress(double share) {
    ScreenshotMakerLocker::setProgress(share);
    setMessage(share == 1 ? RichText("Complete") : rich("Progress: {}%", toInt(share * 100)));
}

} // namespace qb

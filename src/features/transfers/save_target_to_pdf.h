#pragma once

#include "base/callback.h"
#include "base/geometry.h"
#include "base/ref.h"
#include "base/value.h"

#include <optional>
#include <string>

namespace qb {

class BitmapData;
class DisplayObject;
class PDFCreateWindow;

/// Makes a PDF of one page from what an object shows, and offers it for saving. Once made, it keeps itself alive
/// until its box closes: `make<SaveTargetToPDF>(chart, "gantt");`
class SaveTargetToPDF : public Object {
public:
    /// `fileName` has no extension. `area` is in the target's own coordinates.
    SaveTargetToPDF(const Ref<DisplayObject>& target, const std::string& fileName,
                    const std::optional<std::string>& pageText = {}, std::optional<Rect> area = {});

    /// White where nothing is drawn.
    static Ref<BitmapData> getScreenshot(const Ref<DisplayObject>& target, std::optional<Rect> area = {});
    /// Saves any finished PDF in the way of this platform. `onDone` is called when its box should close: once the
    /// document is on its way to the chosen place, or when it could not be written. Where it can be saved again, a
    /// saved document leaves the box open.
    static void save(const Bytes& pdf, const std::string& fileName, const Callback<>& onDone);
    static void killAll();

    void kill();

protected:
    void build() override;

private:
    Bytes _pdf;
    std::string _fileName;
    Ref<PDFCreateWindow> _window;
};

} // namespace qb

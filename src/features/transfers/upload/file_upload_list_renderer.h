#pragma once

#include "features/transfers/pickers/file_row.h"

namespace qb {

class StubTask;

/// One picked file in the "Add files" form: its name, its size, and a button that takes it off the list.
class FileUploadListRenderer : public FileRow {
public:
    static constexpr EventName<Ref<StubTask>> REMOVE{"remove", Bubbles::YES};

    explicit FileUploadListRenderer(Ref<StubTask> stub) : task(std::move(stub)) {}

    bool selected() const override { return _selected; }
    void setSelected(bool selected) override;

    const Ref<StubTask> task;

protected:
    void build() override;

private:
    bool _selected = false;
};

} // namespace qb

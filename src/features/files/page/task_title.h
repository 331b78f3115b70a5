#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class FileInfoView;
class TextField;

/// The strip at the top of a file page: the file's name and its participants, and at the right what its media is.
/// Participants that the room left of the summary does not take give way to "...".
class TaskTitle : public Container {
public:
    static constexpr double HEIGHT = 50;
    static constexpr std::size_t LONGEST_NAME = 34;

    const Ref<Task>& task() const { return _task; }
    /// Writes the name and the participants anew.
    void setTask(const Ref<Task>& task);
    const Ref<TextField>& participants() const { return _participants; }
    const Ref<FileInfoView>& info() const { return _info; }

protected:
    void build() override;
    void draw() override;

private:
    void writeParticipants();

    Ref<Task> _task;
    Ref<TextField> _name;
    Ref<TextField> _participants;
    Ref<FileInfoView> _info;
};

} // namespace qb

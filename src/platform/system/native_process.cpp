/*
 * Runs a program through a `QProcess` and passes its signals on as events, each posted to a later
 * turn. The `QProcess` can outlast the `NativeProcess`, because a program that was asked to end
 * needs time for it. Two things keep late signals from a destroyed object: the connections end
 * with `listener`, and events already posted check a weak reference.
 */
#include "platform/system/native_process.h"

#include "base/event_loop.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>

namespace qb {

constexpr int GRACE_MILLISECONDS = 3000;

/// The `QProcess` belongs to the application and deletes itself after its end, so nobody ever waits for a program.
struct NativeProcess::Child {
    // Becomes null once the process has deleted itself, hence the checks before each use.
    QPointer<QProcess> process = new QProcess(QCoreApplication::instance());
    /// Our connections end with this.
    QObject listener;
};

NativeProcess::NativeProcess(const LocalFile& program, const std::vector<std::string>& arguments)
    : _child(std::make_unique<Child>()) {
    QProcess* process = _child->process;
    const auto later = [self = Weak<NativeProcess>(this)](auto event) {
        EventLoop::post([self, event] {
            if (self)
                event(*self);
        });
    };
    QObject::connect(process, &QProcess::readyReadStandardOutput, &_child->listener, [this, later] {
        // One signal may bring several lines or a piece of one. Of "a\nb\nc", "a" and "b" are
        // sent, while "c" stays buffered until its line break arrives.
        while (_child->process->canReadLine())
            later([line = _child->process->readLine().chopped(1).toStdString()](NativeProcess& self) {
                self.dispatchEvent(OUTPUT_LINE, line);
            });
    });
    QObject::connect(process, &QProcess::finished, &_child->listener, [later](int code, QProcess::ExitStatus status) {
        // After a crash the code has no meaning, so `FAILED` takes its place.
        later(
            [code = status == QProcess::NormalExit ? code : FAILED](NativeProcess& self) { self.announceExit(code); });
    });
    QObject::connect(process, &QProcess::errorOccurred, &_child->listener, [later](QProcess::ProcessError error) {
        // Qt sends no `finished` after a failed start, so the exit is announced here. A crash is
        // followed by `finished`, and announcing it here as well would send `EXIT` twice.
        if (error == QProcess::FailedToStart)
            later([](NativeProcess& self) { self.announceExit(FAILED); });
    });
    // Not tied to `listener`, since it must still work when the `NativeProcess` is gone. It also
    // covers a failed start.
    QObject::connect(process, &QProcess::stateChanged, [process](QProcess::ProcessState state) {
        if (state == QProcess::NotRunning)
            process->deleteLater();
    });

    QStringList words;
    for (const std::string& argument : arguments)
        words << QString::fromStdString(argument);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child before the program starts: Linux sends it SIGTERM when the thread that
    // started it ends.
    process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Comes after all connections, as a failure may be reported during this very call.
    process->start(QString::fromStdString(program.path()), words);
}

NativeProcess::~NativeProcess() {
    terminate();
}

void NativeProcess::write(std::string_view input) {
    if (_child->process && _child->process->isWritable())
        _child->process->write(input.data(), static_cast<qint64>(input.size()));
}

void NativeProcess::closeInput() {
    if (_child->process)
        _child->process->closeWriteChannel();
}

void NativeProcess::terminate() {
    QProcess* process = _child->process;
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    // The timer is bound to the process: if the program ends after one second, the process deletes
    // itself and the kill never happens.
    QTimer::singleShot(GRACE_MILLISECONDS, process, &QProcess::kill);
}

void NativeProcess::announceExit(int code) {
    // Set before the event, so that listeners already see `running` as false.
    _running = false;
    dispatchEvent(EXIT, code);
}

} // namespace qb

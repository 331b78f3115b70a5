#include "service/service.h"

#include "base/text.h"
#include "base/version.h"
#include "service/api/backend.h"
#include "service/api/channel_wiring.h"
#include "service/backup/state_backup.h"
#include "service/demo/demo.h"
#include "service/handlers/handlers.h"
#include "service/http/connection_loop.h"
#include "service/http/http_server.h"
#include "service/http/routes.h"
#include "service/installation.h"
#include "service/mail/mail_courier.h"
#include "service/media/conversion_queue.h"
#include "service/options.h"
#include "service/system/log.h"
#include "service/system/service_manager.h"

#include <cmath>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qb::service {
namespace {

constexpr int EXIT_USAGE = 2;

/// The members stop in reverse order: first the ports, then the conversions, last the store.
class Service {
public:
    Service(const Options& options, const StateFolder& folder)
        : _lock(lockStateFolder(folder)), _site(installSite(folder, options)), _api(completeApi()),
          _backend(_site, _api), _conversions(_backend), _arrivals(channelArrivals(_backend)),
          _channel(channelRules(_backend, _arrivals)), _secure(_site.certificatePath, _site.privateKeyPath),
          _sessionSweepInterval(options.sessionSweepSeconds) {
        addRoutes();
        _channel.limitConnectionsPerAddress(options.rtmpPerAddress);
        const ConnectionLimits limits{.perAddress = options.httpPerAddress};
        _secure.setLimits(limits);
        _plain.setLimits(limits);
        // The channel accepts as soon as it listens, so it comes last, when the site's addresses are known.
        Ports ports = wantedPorts(folder, options);
        ports.https = takePort(ports.https, "https", [&](int port) { return _secure.listen(options.listen, port); });
        ports.http = takePort(ports.http, "http", [&](int port) { return _plain.listen(options.listen, port); });
        _site.secureUrl = concat("https://", options.host, ":", ports.https);
        _site.plainUrl = concat("http://", options.host, ":", ports.http);
        ports.rtmp = takePort(ports.rtmp, "rtmp", [&](int port) { return listenForChannels(options.listen, port); });
        writeDeployment(_site, options.host, ports);
    }

    void reloadCertificate() { _secure.reloadCertificate(); }

    void addDemo() {
        std::vector<DemoLogin> logins;
        _backend.transact([&](Call& call) { logins = setUpDemo(call); });
        std::printf("Demo users:\n");
        for (const DemoLogin& login : logins)
            std::printf("  %-18s password %s  (%s)\n", login.email.c_str(), login.password.c_str(), login.role.c_str());
    }

    void start() {
        _conversions.start();
        _secure.start();
        _plain.start();
        if (_site.courier) {
            _site.courier->start();
            const MailRelay& relay = _site.courier->relay();
            std::printf("Mail goes through the relay %s:%d\n", relay.host.c_str(), relay.portOrDefault());
        } else {
            std::printf("Mail is written to %s\n", _site.folder.mail().c_str());
        }
        _sessionSweep = std::jthread([this](const std::stop_token& stop) { sweepSessions(stop); });
        std::puts(concat(READY_LINE, _site.folder.deployment()).c_str());
        std::fflush(stdout);
        tellServiceManager("READY=1");
    }

private:
    void addRoutes() {
        addOperations(_channel, _backend, _arrivals);
        for (const auto route : {routeGateway, routeBucket, routeMedia, routePictureUploads, routeCloudGrants,
                                 routeInvitations, routeInstallers})
            route(_secure.routes(), _backend);
        for (const auto route : {routeBucket, routePictures})
            route(_plain.routes(), _backend);
    }

    // A session ends by time with nobody there to end it, and its channel would go on hearing what is pushed.
    void sweepSessions(const std::stop_token& stop) {
        std::mutex lock;
        std::condition_variable_any stopped;
        std::unique_lock held(lock);
        while (!stopped.wait_for(held, stop, _sessionSweepInterval, [&] { return stop.stop_requested(); })) {
            try {
                _backend.transact([](Call& call) { call.presence.dropRunOutSessions(call); });
            } catch (const std::exception& error) {
                logFailure("the session sweep", error.what());
            }
        }
    }

    bool listenForChannels(const std::string& address, int port) {
        try {
            return _channel.listen(address, port) == port;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    Descriptor _lock;
    Site _site;
    Api _api;
    Backend _backend;
    ConversionQueue _conversions;
    std::shared_ptr<ChannelArrivals> _arrivals;
    ChannelServer _channel;
    HttpServer _secure;
    HttpServer _plain;
    const std::chrono::seconds _sessionSweepInterval;
    /// Stops first, while the store and the channel are there.
    std::jthread _sessionSweep;
};

/// " (name)" of a process that is still there.
std::string nameOf(pid_t process) {
    std::string name;
    std::getline(std::ifstream(concat("/proc/", process, "/comm")), name);
    return name.empty() ? name : concat(" (", name, ")");
}

// Whoever started the service may stop it; a stop from anywhere else is worth a line, since its clients see no more
// than their connections closing.
void reportStop(const siginfo_t& stop) {
    if (stop.si_pid != ::getppid())
        std::fprintf(stderr, "quillbrook-service: stopped by signal %d from process %d%s\n", stop.si_signo,
                     static_cast<int>(stop.si_pid), nameOf(stop.si_pid).c_str());
}

void serveUntilStopped(const Options& options) {
    // Blocked before any thread starts, so that only the wait below takes them.
    sigset_t awaited;
    sigemptyset(&awaited);
    sigaddset(&awaited, SIGTERM);
    sigaddset(&awaited, SIGINT);
    // Taken too so that it does not end the service by its default action: `systemctl reload` sends it to have the
    // certificate files read again.
    sigaddset(&awaited, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &awaited, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    ::umask(S_IRWXG | S_IRWXO);

    Service service(options, StateFolder(options.stateFolder));
    if (options.demo)
        service.addDemo();
    service.start();
    siginfo_t stop{};
    while (sigwaitinfo(&awaited, &stop) < 0 || stop.si_signo == SIGHUP) {
        if (stop.si_signo == SIGHUP)
            service.reloadCertificate();
        stop = {};
    }
    tellServiceManager("STOPPING=1");
    reportStop(stop);
}

std::string megabytes(std::int64_t bytes) {
    constexpr double MEGABYTE = 1 << 20;
    return concat(std::round(static_cast<double>(bytes) / MEGABYTE * 10) / 10, " MiB");
}

// What it writes is the service's own, readable by its user alone; it keeps keys.
void backUpOrRestore(const Options& options) {
    ::umask(S_IRWXG | S_IRWXO);
    const StateFolder folder(options.stateFolder);
    if (!options.backupFile.empty()) {
        const BackupSize size = backUp(folder, options.backupFile);
        std::printf("Backed up the store and %lld files, %s, to %s\n", static_cast<long long>(size.files - 1),
                    megabytes(size.bytes).c_str(), options.backupFile.c_str());
    } else {
        const BackupSize size = restore(folder, options.restoreFile);
        std::printf("Restored %lld files, %s, from %s into %s\n", static_cast<long long>(size.files),
                    megabytes(size.bytes).c_str(), options.restoreFile.c_str(), folder.root().c_str());
    }
}

} // namespace

int runService(const std::vector<std::string>& arguments) {
    try {
        const Options options = Options::parse(arguments);
        if (options.help)
            std::fputs(Options::usage().c_str(), stdout);
        else if (options.version)
            std::printf("quillbrook-service %s\n", versionNumber().c_str());
        else if (!options.backupFile.empty() || !options.restoreFile.empty())
            backUpOrRestore(options);
        else
            serveUntilStopped(options);
        return EXIT_SUCCESS;
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "quillbrook-service: %s. See --help.\n", error.what());
        return EXIT_USAGE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillbrook-service: %s\n", error.what());
        return EXIT_FAILURE;
    }
}

} // namespace qb::service

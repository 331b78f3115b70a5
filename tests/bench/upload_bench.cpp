/*
 * Measures how fast the program's own HTTP upload is beside curl, and how much memory one upload
 * adds to the client and to the service. Both figures build an Uploads, which starts a service,
 * makes it the current deployment and creates the file to send. Each send asks the service for a
 * new form and posts the file with it to the deployment's upload URL. The memory figure has to
 * reset the kernel's peak counters before it sends, or earlier peaks would hide the growth.
 */
#include "base/digest.h"
#include "base/text.h"
#include "bench/figure.h"
#include "platform/net/http.h"
#include "platform/system/deployment.h"
#include "service/system/program.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <filesystem>

namespace qb::bench {
namespace {

constexpr std::uintmax_t MEBIBYTE = 1 << 20;
constexpr std::chrono::seconds TIME_LIMIT(300);

/// Posts one large file to the bucket of a real service.
class Uploads {
public:
    explicit Uploads(std::uintmax_t size) {
        Deployment::setCurrent(Deployment::load(LocalFile(_service.deploymentPath())));
        test::writeFile(_file.path(), "");
        // Growing an empty file writes no data; the added bytes read back as zeros.
        std::filesystem::resize_file(_file.path(), size);
    }

    int serviceId() const { return _service.processId(); }

    void byClient() {
        std::optional<HttpResponse> answer;
        Http::upload(Deployment::current().uploadUrl, {fields(), _file},
                     [&](const HttpResponse& response) { answer = response; });
        // The loop ends with the answer or at the time limit; in the latter case value() throws on
        // the empty optional.
        EventLoop::runUntil([&] { return answer.has_value(); }, std::chrono::milliseconds(TIME_LIMIT).count());
        if (!answer.value().ok())
            throw std::runtime_error(answer->error);
    }

    void byCurl() {
        std::vector<std::string> command{
            "curl", "--fail", "--silent", "--noproxy", "*", "--cacert", _service.stateFolder() + "/certificate.pem"};
        // With --form-string curl takes a value literally, where --form would treat a leading @ or
        // < as a file to read.
        for (const auto& [name, value] : fields())
            command.insert(command.end(), {"--form-string", name + '=' + value});
        command.insert(command.end(), {"--form", "file=@" + _file.path(), Deployment::current().uploadUrl});
        service::runProgram(command, TIME_LIMIT);
    }

private:
    HttpFields fields() {
        // A new random name for every send keeps repeated runs from asking for the same key.
        const Value form = _client.uploadForm(zeroPadded(_user.account, 3) + '/' + randomHex(16));
        HttpFields fields;
        for (const auto& [name, value] : form.fields())
            fields.emplace_back(name, value.text());
        return fields;
    }

    // The order matters: the file lies in the folder, the user is added to the service, and the
    // client needs both service and user.
    test::TemporaryFolder _folder;
    LocalFile _file{_folder / "large.bin"};
    test::ServiceProcess _service;
    test::TestUser _user = _service.addUser("Ann");
    test::ServiceClient _client{_service, _user};
};

double peakMebibytes(const std::string& process) {
    const std::string status = test::readFile("/proc/" + process + "/status");
    // The kernel gives the peak resident size in kB, so 262144 becomes 256; stod skips the blanks
    // before the number and stops at the unit.
    return std::stod(split(status, "VmHWM:").at(1)) / 1024;
}

/// Forgets the peak so far, and gives what the process holds now.
double resetPeak(const std::string& process) {
    // Linux sets the peak back to the present resident size on this write, so the read that
    // follows gives a baseline.
    test::writeFile("/proc/" + process + "/clear_refs", "5");
    return peakMebibytes(process);
}

// The two take turns: a machine that grows busier, or a disk that falls behind with the uploads stored so far, would
// otherwise weigh on whichever went second.
const Figure SPEED("upload_speed", 0.8, [] {
    constexpr int RUNS = 5;
    Uploads uploads(256 * MEBIBYTE);
    std::vector<double> byCurl;
    std::vector<double> byClient;
    for (int run = 0; run < RUNS; ++run) {
        byCurl.push_back(medianSeconds(1, [&] { uploads.byCurl(); }));
        byClient.push_back(medianSeconds(1, [&] { uploads.byClient(); }));
    }
    // Curl's time is on top, so a higher figure means a faster client: 4 s for curl and 5 s for
    // the client give 0.8.
    return median(byCurl) / median(byClient);
});

const Figure MEMORY("upload_memory_mb", 32, [] {
    Uploads uploads(1024 * MEBIBYTE);
    const std::string service = std::to_string(uploads.serviceId());
    const double clientBefore = resetPeak("self");
    const double serviceBefore = resetPeak(service);
    uploads.byClient();
    // The side that grew more counts. One that held the whole file in memory would show about 1024
    // here.
    return std::max(peakMebibytes("self") - clientBefore, peakMebibytes(service) - serviceBefore);
});

} // namespace
} // namespace qb::bench

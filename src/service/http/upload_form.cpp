/*
 * Reads a multipart form piece by piece: fields gather in memory, while the part "file" goes to an
 * `IncomingFile` as it arrives. `receiveForm` feeds the library's callbacks into a `FormReader`,
 * which asks the admission for a size limit when the file part begins. The first exception is held
 * in `failure`, ends the reading and is thrown again once the reader has returned.
 */
#include "service/http/upload_form.h"

#include "base/text.h"
#include "service/refusal.h"

namespace qb::service {
namespace {

constexpr std::size_t MOST_FIELD_BYTES = 64 * 1024;

class FormReader {
public:
    FormReader(const FormAdmission& admit, IncomingFile& file) : _admit(admit), _file(file) {}

    void beginPart(const std::string& name) {
        _part = name;
        // The extra byte makes even a part without a name cost something, which bounds the number
        // of parts too: "key" counts 4.
        countFieldBytes(name.size() + 1);
        if (name != "file") {
            // A repeated field would be read as the two joined, which no condition of the policy saw.
            if (!_fields.try_emplace(name).second)
                throw Refusal(400, concat("The form repeats the field ", name, "."));
            return;
        }
        if (std::exchange(_sawFile, true))
            throw Refusal(400, "The form has more than one file.");
        // The admission sees only the fields received so far, so one that it needs must come
        // before the file.
        _limit = _admit(_fields);
    }

    // The size is tested before the bytes are appended, so the file never grows past its limit:
    // with a limit of 10 and 8 held, 2 more pass and 3 are refused.
    void add(std::string_view data) {
        if (_part != "file") {
            countFieldBytes(data.size());
            _fields[_part] += data;
        } else if (_file.size() + data.size() > _limit.largest) {
            if (_limit.byQuota)
                throw FormRefusal(413, FormRefusal::QUOTA_EXCEEDED,
                                  "The account does not have enough free space for this file.");
            throw FormRefusal(413, "EntityTooLarge", "The file is too large.");
        } else {
            _file.append(data);
        }
    }

    bool sawFile() const { return _sawFile; }

private:
    void countFieldBytes(std::size_t count) {
        if ((_fieldBytes += count) > MOST_FIELD_BYTES)
            throw Refusal(413, "The form's fields are too large.");
    }

    const FormAdmission& _admit;
    IncomingFile& _file;
    FileLimit _limit;
    FormFields _fields;
    std::string _part;
    std::size_t _fieldBytes = 0;
    bool _sawFile = false;
};

} // namespace

void receiveForm(const httplib::Request& request, const httplib::ContentReader& read, const FormAdmission& admit,
                 IncomingFile& file) {
    if (!request.is_multipart_form_data())
        throw Refusal(400, "A multipart form is expected.");

    // A failure stops the reading: the refusal is answered at once, and the connection closes after it, so that the
    // rest of a refused body is neither read nor taken for requests.
    std::exception_ptr failure;
    const auto attempt = [&](const auto& step) {
        try {
            if (!failure)
                step();
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        return !failure;
    };
    FormReader form(admit, file);
    const bool whole =
        read([&](const httplib::MultipartFormData& part) { return attempt([&] { form.beginPart(part.name); }); },
             [&](const char* data, std::size_t size) { return attempt([&] {
                                                           form.add({data, size});
                                                       }); });
    // Tested before `whole`, since a reading stopped by a failure would otherwise be reported as
    // an incomplete form.
    if (failure)
        std::rethrow_exception(failure);
    if (!whole || !form.sawFile())
        throw Refusal(400, "The form is incomplete.");
    file.finish();
}

} // namespace qb::service

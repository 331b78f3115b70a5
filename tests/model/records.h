#pragma once

#include "base/json.h"
#include "base/observable.h"
#include "model/converter.h"
#include "model/data_base.h"

#include <gmock/gmock.h>

/// Server records for the model's tests, written as JSON.
namespace qb::test {

inline Value converted(std::string_view json) {
    return Converter::convert(parseJson(json));
}

template <class T> Ref<T> built(std::string_view json) {
    return make<T>(converted(json));
}

/// Notes which of the named fields an object announces.
class Announcements : public Object {
public:
    Announcements(IObservable& observed, const std::vector<std::string>& fields) {
        for (const std::string& field : fields)
            observed.addHandler(
                this, [this, field] { _heard.push_back(field); }, field);
    }

    std::vector<std::string> take() { return std::exchange(_heard, {}); }

private:
    std::vector<std::string> _heard;
};

/// Leaves the store empty for the next test.
class StoreTest : public testing::Test {
protected:
    void TearDown() override { DataBase::clear(); }
};

} // namespace qb::test

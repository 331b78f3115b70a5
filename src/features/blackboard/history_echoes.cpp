#include "features/blackboard/history_echoes.h"

#include <algorithm>

namespace qb {

void HistoryEchoes::expect(Id creator, std::string text) {
    _expected[creator].push_back(std::move(text));
}

bool HistoryEchoes::repeats(Id creator, const std::string& text) {
    const auto expected = _expected.find(creator);
    if (expected == _expected.end())
        return false;
    std::deque<std::string>& texts = expected->second;
    const auto repeated = std::ranges::find(texts, text);
    if (repeated == texts.end()) {
        _expected.erase(expected);
        return false;
    }
    texts.erase(texts.begin(), std::next(repeated));
    return true;
}

void HistoryEchoes::forget(Id creator) {
    _expected.erase(creator);
}

void HistoryEchoes::clear() {
    _expected.clear();
}

} // namespace qb

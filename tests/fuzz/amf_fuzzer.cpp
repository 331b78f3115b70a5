// Any input either throws WireError or gives values that survive being written and read again.
#include "wire/remoting.h"

#include <cstdlib>

using namespace qb;

namespace {

template <class Decode> void check(Decode decode) {
    Value value;
    try {
        value = decode();
    } catch (const WireError&) {
        return;
    }
    // Compares bytes written, not the input, which may encode the same value differently. This
    // part is outside the try, so a WireError from reading back our own output also ends the run.
    const Bytes written = encodeAmf3(value);
    if (encodeAmf3(decodeAmf3(written)) != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteView input(data, size);
    check([&] { return decodeAmf3(input); });
    // Only the last value is written again, and an empty list checks a default Value.
    check([&] {
        const std::vector<Value> values = decodeAmf0(input);
        return values.empty() ? Value() : values.back();
    });
    check([&] {
        const RemotingPacket packet = decodeRemoting(input);
        return packet.messages.empty() ? Value() : packet.messages.back().body;
    });
    return 0;
}

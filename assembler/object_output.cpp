#include "object_output.h"

namespace okra {

void ObjectOutput::emit(std::uint8_t byte) {
    if (state_.pass == 2) {
        if (line_count_ < listed_bytes)
            line_[line_count_++] = byte;
        record_[count_++] = byte;
    }
    ++state_.location;
    if (count_ == record_size)
        flush();
}

void ObjectOutput::flush() {
    if (state_.pass != 2)
        return;
    if (count_ != 0) {
        auto length = static_cast<std::uint8_t>(count_ + 3);
        auto high = static_cast<std::uint8_t>(record_address_ >> 8);
        auto low = static_cast<std::uint8_t>(record_address_);
        unsigned sum = length + high + low;
        object_.put("S1");
        object_.hex2_upper(length);
        object_.hex2_upper(high);
        object_.hex2_upper(low);
        for (std::size_t i = 0; i < count_; ++i) {
            object_.hex2_upper(record_[i]);
            sum += record_[i];
        }
        object_.hex2_upper(static_cast<std::uint8_t>(~sum));
        object_.put("\r\n");
        count_ = 0;
    }
    record_address_ = state_.location;
}

void ObjectOutput::write_end_record() {
    object_.put("S9030000FC\r\n");
}

} // namespace okra

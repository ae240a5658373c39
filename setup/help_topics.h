// Byte offsets of the help topics in LUMERA.HLP, topic 0 first. The terminal program carries
// the same table; a help file with other texts needs the table regenerated to match it
// (examples/help/make_help.py lays the sample file out at these offsets).
#pragma once

#include <array>
#include <cstdint>

namespace vintrel {

inline constexpr std::array<std::uint32_t, 37> kHelpTopicOffsets = {
    1,     478,   2263,  2935,  3911,  4755,  5602,  7117,  8065,  9463,  9915,  11920, 13028,
    14047, 14326, 15171, 15661, 16579, 19848, 21233, 25104, 26302, 28114, 30798, 32637, 34215,
    35563, 37834, 38214, 40623, 41613, 43644, 45302, 46310, 47275, 49377, 50508};

} // namespace vintrel

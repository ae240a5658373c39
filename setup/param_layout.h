// Byte offsets of the 1190-byte parameter block that the setup screens and services use by name.
// Every field a page edits is named in option_pages.cpp; this file holds what code refers to.
#pragma once

#include <array>
#include <cstddef>

namespace vintrel {

inline constexpr std::size_t kBlockSize = 1190;
inline constexpr std::size_t kHeaderSize = 10; // never written to the file

namespace off {
inline constexpr std::size_t kStatusLineColour = 18;
inline constexpr std::size_t kBlockCheckType = 70; // stored 1-3, edited 0-2
inline constexpr std::size_t kSoundEffects = 98;
inline constexpr std::size_t kExplodingWindows = 106;
inline constexpr std::size_t kAlarmSound = 108;
inline constexpr std::size_t kSnowRemoval = 124;
inline constexpr std::size_t kDownloadPath = 258;
inline constexpr std::size_t kResultMessages = 730;
inline constexpr std::size_t kPortBases = 896;
inline constexpr std::size_t kPortIrqs = 912;
inline constexpr std::size_t kHostUploadDir = 1046;
inline constexpr std::size_t kHostDownloadDir = 1111;
inline constexpr std::size_t kEnhancedKbSpeedup = 1176;
inline constexpr std::size_t kNormalColour = 1180;
inline constexpr std::size_t kHighColour = 1182;
inline constexpr std::size_t kLowColour = 1184;
inline constexpr std::size_t kReverseColour = 1186;
inline constexpr std::size_t kUnderlineColour = 1188;
} // namespace off

// Single-byte items edited through 16-bit variables: BS translation and four Kermit characters.
inline constexpr std::array<std::size_t, 5> kByteItems = {48, 66, 67, 68, 69};

inline constexpr std::size_t kResultCount = 10;
inline constexpr std::size_t kResultSlot = 16; // stored slot and caret buffer alike

// Directory texts that get the trailing backslash before every pack.
inline constexpr std::array<std::size_t, 3> kDirectoryTexts = {
    off::kDownloadPath, off::kHostUploadDir, off::kHostDownloadDir};
inline constexpr std::size_t kDirectorySlot = 65;

} // namespace vintrel

/*
 * Describes the ten option pages as constant field tables. Each Field places a letter and a label
 * on the screen and carries a descriptor. The descriptor says how the value is shown and edited,
 * and where it lives in the editing form: a block word, a text slot, a block byte, a widened byte
 * variable or a caret buffer. The tables hold only data, and each PageTable spans an array with
 * static storage, so it stays valid for the whole run.
 */
#include "option_pages.h"

#include <array>

namespace vintrel::pages {

namespace {

// Every choice in one list is padded to the length of its longest entry, so writing ON over OFF
// leaves no stray F.
constexpr std::array<const char*, 2> kOffOn = {"OFF", "ON "};
constexpr std::array<const char*, 2> kNoYes = {"NO ", "YES"};
// kUpCr and kUpLf serve both the upload and the download translations of the ASCII transfer page.
constexpr std::array<const char*, 3> kUpCr = {"NONE  ", "STRIP ", "ADD LF"};
constexpr std::array<const char*, 3> kUpLf = {"NONE  ", "STRIP ", "ADD CR"};

// Sixteen names of eight characters each, exactly filling the inside of the emulation pop-up on
// the terminal page.
constexpr std::array<const char*, 16> kEmulations = {
    "VT52    ", "VT102   ", "ANSI    ", "HEATH 19", "IBM 3101", "ADDS VP ", "ADM 5   ", "TVI 910 ",
    "TVI 920 ", "TVI 925 ", "TVI 950 ", "TVI 955 ", "WYSE 50 ", "WYSE 100", "3270/950", "TTY     "};

// clang-format off
constexpr std::array<Field, 10> kModemFields = {{
    {{3, 2},  'A', "Initialization command ..", StringField{{3, 31}, text(583), 46, "%-46.46s"}},
    {{5, 2},  'B', "Dialing command .........", StringField{{5, 31}, text(630), 24, "%-24.24s"}},
    {{7, 2},  'C', "Dialing command suffix ..", StringField{{7, 31}, text(655), 24, "%-24.24s"}},
    {{9, 2},  'D', "Hangup command ..........", StringField{{9, 31}, text(680), 24, "%-24.24s"}},
    {{11, 2}, 'E', "Auto answer command .....", StringField{{11, 31}, text(705), 24, "%-24.24s"}},
    {{13, 2}, 'F', "Wait for connection .....     seconds", NumberField{{13, 31}, word(890), 3, 999, 0, "%-3d"}},
    {{15, 2}, 'G', "Pause between calls .....     seconds", NumberField{{15, 31}, word(892), 3, 999, 0, "%-3d"}},
    {{17, 2}, 'H', "Auto baud detect ........", ToggleField{{17, 31}, word(894), kOffOn}},
    {{19, 2}, 'I', "Drop DTR to hangup ......", ToggleField{{19, 31}, word(112), kNoYes}},
    {{21, 2}, 'J', "Send init if CD high ....", ToggleField{{21, 31}, word(1044), kNoYes}},
}};

// Result messages are edited in their caret buffers rather than in the block bytes; width 15 is
// one less than the 16-byte buffer. The modem page above lays its texts end to end, each slot one
// byte wider than its text: 583 + 47 = 630, then 655, 680 and 705, and 705 + 25 = 730, where the
// result messages begin.
constexpr std::array<Field, 10> kModemResultFields = {{
    {{3, 2},  'A', "300 baud connect message ......", StringField{{3, 37}, caret(0), 15, "%-15.15s"}},
    {{5, 2},  'B', "1200 baud connect message .....", StringField{{5, 37}, caret(1), 15, "%-15.15s"}},
    {{7, 2},  'C', "2400 baud connect message .....", StringField{{7, 37}, caret(2), 15, "%-15.15s"}},
    {{9, 2},  'D', "4800 baud connect message .....", StringField{{9, 37}, caret(3), 15, "%-15.15s"}},
    {{11, 2}, 'E', "9600 baud connect message .....", StringField{{11, 37}, caret(4), 15, "%-15.15s"}},
    {{13, 2}, 'F', "19200 baud connect message ....", StringField{{13, 37}, caret(5), 15, "%-15.15s"}},
    {{15, 2}, 'G', "No connect message 1 ..........", StringField{{15, 37}, caret(6), 15, "%-15.15s"}},
    {{17, 2}, 'H', "No connect message 2 ..........", StringField{{17, 37}, caret(7), 15, "%-15.15s"}},
    {{19, 2}, 'I', "No connect message 3 ..........", StringField{{19, 37}, caret(8), 15, "%-15.15s"}},
    {{21, 2}, 'J', "No connect message 4 ..........", StringField{{21, 37}, caret(9), 15, "%-15.15s"}},
}};

constexpr std::array<const char*, 2> kDuplex = {"FULL", "HALF"};
constexpr std::array<const char*, 2> kCrTranslation = {"CR   ", "CR/LF"};
// BS translation lives at byte 48, one of kByteItems, so the terminal page edits it through its
// 16-bit byte variable.
constexpr std::array<const char*, 2> kBsTranslation = {"NON-DESTRUCTIVE", "DESTRUCTIVE    "};
constexpr std::array<const char*, 3> kEnquiry = {"OFF  ", "ON   ", "CIS B"};

// The emulation pop-up frame spans rows 1 to 18 and columns 50 to 61. That leaves 16 rows and 10
// columns inside for the 16 eight-character names, and the frame is drawn in the highlight
// attribute.
constexpr std::array<Field, 10> kTerminalFields = {{
    {{3, 2},  'A', "Terminal emulation ................", ListField{{3, 41}, word(38), kEmulations, 1, 50, 18, 61, AttrRole::Highlight}},
    {{5, 2},  'B', "Duplex ............................", ToggleField{{5, 41}, word(46), kDuplex}},
    {{7, 2},  'C', "Software flow control (XON/XOFF) ..", ToggleField{{7, 41}, word(50), kOffOn}},
    {{9, 2},  'D', "Hardware flow control (RTS/CTS) ...", ToggleField{{9, 41}, word(52), kOffOn}},
    {{11, 2}, 'E', "Line wrap .........................", ToggleField{{11, 41}, word(40), kOffOn}},
    {{13, 2}, 'F', "Screen scroll .....................", ToggleField{{13, 41}, word(42), kOffOn}},
    {{15, 2}, 'G', "CR translation ....................", ToggleField{{15, 41}, word(44), kCrTranslation}},
    {{17, 2}, 'H', "BS translation ....................", ToggleField{{17, 41}, byte_var(48), kBsTranslation}},
    {{19, 2}, 'I', "Break length (milliseconds) .......", NumberField{{19, 41}, word(56), 5, 30000, 0, "%-5d"}},
    {{21, 2}, 'J', "Enquiry (ENQ) .....................", ToggleField{{21, 41}, word(54), kEnquiry}},
}};

// Colour values are limited to 0 to 127; note that NumberField gives the maximum before the
// minimum.
constexpr std::array<Field, 5> kTerminalColourFields = {{
    {{4, 2},  'A', "Normal ..........", NumberField{{4, 22}, word(1180), 3, 127, 0, "%-3d"}},
    {{6, 2},  'B', "High intensity ..", NumberField{{6, 22}, word(1182), 3, 127, 0, "%-3d"}},
    {{8, 2},  'C', "Low intensity ...", NumberField{{8, 22}, word(1184), 3, 127, 0, "%-3d"}},
    {{10, 2}, 'D', "Reverse video ...", NumberField{{10, 22}, word(1186), 3, 127, 0, "%-3d"}},
    {{12, 2}, 'E', "Underline .......", NumberField{{12, 22}, word(1188), 3, 127, 0, "%-3d"}},
}};

// The three block check choices match the edited range 0 to 2 of word 70, while the file holds 1
// to 3.
constexpr std::array<const char*, 2> kFileType = {"TEXT  ", "BINARY"};
constexpr std::array<const char*, 3> kBlockCheck = {"1 BYTE CHECKSUM", "2 BYTE CHECKSUM",
                                                    "3 BYTE CRC     "};

// The four Kermit characters at bytes 66 to 69 are edited through their widened byte variables.
// Where a label holds blanks, the value fills them: Control quote character ... runs 27 characters
// from column 5 to 31, the value takes columns 33 to 35, and (ASCII value) follows the five
// blanks.
constexpr std::array<Field, 9> kKermitFields = {{
    {{3, 2},  'A', "Control quote character ...     (ASCII value)", NumberField{{3, 33}, byte_var(67), 3, 127, 32, "%-3d"}},
    {{5, 2},  'B', "Maximum packet size .......", NumberField{{5, 33}, word(60), 2, 94, 20, "%-2d"}},
    {{7, 2},  'C', "Pad character .............     (ASCII value)", NumberField{{7, 33}, byte_var(66), 3, 127, 0, "%-3d"}},
    {{9, 2},  'D', "Number of pad characters ..", NumberField{{9, 33}, word(64), 3, 127, 0, "%-3d"}},
    {{11, 2}, 'E', "8th bit quote character ...     (ASCII value)", NumberField{{11, 33}, byte_var(68), 3, 126, 33, "%-3d"}},
    {{13, 2}, 'F', "Handshake character .......     (ASCII value)", NumberField{{13, 33}, word(74), 2, 31, 0, "%-2d"}},
    {{15, 2}, 'G', "End of line character .....     (ASCII value)", NumberField{{15, 33}, byte_var(69), 3, 127, 0, "%-3d"}},
    {{17, 2}, 'H', "File type .................", ToggleField{{17, 33}, word(72), kFileType}},
    {{19, 2}, 'I', "Block check type ..........", ToggleField{{19, 33}, word(70), kBlockCheck}},
}};

constexpr std::array<const char*, 2> kAnsi = {"3.x", "2.x"};

// This page has two columns: A to J at column 2 with values at 27, and K to O at column 47 with
// values at 72. The pause character and the menu line key are CharFields on single block bytes,
// allowing 0 to 126 and 32 to 126 respectively.
constexpr std::array<Field, 15> kGeneralFields = {{
    {{3, 2},   'A', "Exploding windows ...", ToggleField{{3, 27}, word(106), kOffOn}},
    {{5, 2},   'B', "Sound effects .......", ToggleField{{5, 27}, word(98), kOffOn}},
    {{7, 2},   'C', "Alarm sound .........", ToggleField{{7, 27}, word(108), kOffOn}},
    {{9, 2},   'D', "Alarm time ..........      seconds", NumberField{{9, 27}, word(100), 4, 9999, 0, "%-4d"}},
    {{11, 2},  'E', "Translation table ...", ToggleField{{11, 27}, word(96), kOffOn}},
    {{13, 2},  'F', "Pause character .....", CharField{{13, 27}, byte(1040), 126, 0}},
    {{15, 2},  'G', "Transmit pacing .....     milliseconds", NumberField{{15, 27}, word(58), 3, 999, 0, "%-3d"}},
    {{17, 2},  'H', "Call logging ........", ToggleField{{17, 27}, word(120), kOffOn}},
    {{19, 2},  'I', "Filename lookup .....", ToggleField{{19, 27}, word(122), kOffOn}},
    {{21, 2},  'J', "Menu line ...........", ToggleField{{21, 27}, word(116), kOffOn}},
    {{3, 47},  'K', "Menu line key .......", CharField{{3, 72}, byte(118), 126, 32}},
    {{5, 47},  'L', "Snow removal ........", ToggleField{{5, 72}, word(124), kOffOn}},
    {{7, 47},  'M', "Remote commands .....", ToggleField{{7, 72}, word(126), kOffOn}},
    {{9, 47},  'N', "Enhanced kb speedup .", ToggleField{{9, 72}, word(1176), kOffOn}},
    {{11, 47}, 'O', "ANSI compatibility ..", ToggleField{{11, 72}, word(1178), kAnsi}},
}};

constexpr std::array<const char*, 2> kSystemType = {"CLOSED", "OPEN  "};
constexpr std::array<const char*, 2> kConnection = {"MODEM ", "DIRECT"};

// The welcome text slot is 51 bytes, from 932 to 982, ahead of the system type word at 984. The
// two directories put their values at column 5 on the row below their labels. Their slots, 1046
// and 1111, are 65 bytes apart, the directory slot size that apply_trailing_backslash works on.
constexpr std::array<Field, 6> kHostModeFields = {{
    {{3, 2},  'A', "Welcome message ...", StringField{{3, 25}, text(932), 50, "%-50.50s"}},
    {{5, 2},  'B', "System type .......", ToggleField{{5, 25}, word(984), kSystemType}},
    {{7, 2},  'C', "Auto baud detect ..", ToggleField{{7, 25}, word(930), kOffOn}},
    {{9, 2},  'D', "Connection type ...", ToggleField{{9, 25}, word(928), kConnection}},
    {{11, 2}, 'E', "Upload directory", StringField{{12, 5}, text(1046), 64, "%-64.64s"}},
    {{13, 2}, 'F', "Download directory", StringField{{14, 5}, text(1111), 64, "%-64.64s"}},
}};

// K sits at row 3 in a second column, and the pace character allows the full byte range 0 to 255.
constexpr std::array<Field, 11> kAsciiTransferFields = {{
    {{3, 2},  'A', "Echo locally ................", ToggleField{{3, 35}, word(76), kNoYes}},
    {{5, 2},  'B', "Expand blank lines ..........", ToggleField{{5, 35}, word(78), kNoYes}},
    {{7, 2},  'C', "Expand tabs .................", ToggleField{{7, 35}, word(80), kNoYes}},
    {{9, 2},  'D', "Character pacing (millisec)..", NumberField{{9, 35}, word(82), 3, 999, 0, "%-3d"}},
    {{11, 2}, 'E', "Line pacing (1/10 sec).......", NumberField{{11, 35}, word(86), 2, 99, 0, "%-2d"}},
    {{13, 2}, 'F', "Pace character ..............", NumberField{{13, 35}, word(84), 3, 255, 0, "%-3d"}},
    {{15, 2}, 'G', "CR translation (upload) .....", ToggleField{{15, 35}, word(88), kUpCr}},
    {{17, 2}, 'H', "LF translation (upload) .....", ToggleField{{17, 35}, word(90), kUpLf}},
    {{19, 2}, 'I', "CR translation (download) ...", ToggleField{{19, 35}, word(92), kUpCr}},
    {{21, 2}, 'J', "LF translation (download) ...", ToggleField{{21, 35}, word(94), kUpLf}},
    {{3, 42}, 'K', "Strip 8th bit ...............", ToggleField{{3, 75}, word(1042), kNoYes}},
}};

// Seven 64-character path texts sit in 65-byte slots from 128 to 518, each shown on the row below
// its label. The letters do not follow block order: D is at 518 and F at 323.
constexpr std::array<Field, 7> kFilePathFields = {{
    {{3, 2},  'A', "Default filename for log files (Alt-F1)", StringField{{4, 5}, text(128), 64, "%-64.64s"}},
    {{5, 2},  'B', "Default filename for screen snapshot files (Alt-G)", StringField{{6, 5}, text(193), 64, "%-64.64s"}},
    {{7, 2},  'C', "Default path for downloaded files (PgDn)", StringField{{8, 5}, text(258), 64, "%-64.64s"}},
    {{9, 2},  'D', "Program name for editor hot key (Alt-A)", StringField{{10, 5}, text(518), 64, "%-64.64s"}},
    {{11, 2}, 'E', "Program name for view utility hot key (Alt-V)", StringField{{12, 5}, text(453), 64, "%-64.64s"}},
    {{13, 2}, 'F', "Program name for user hot key 1 (Alt-J)", StringField{{14, 5}, text(323), 64, "%-64.64s"}},
    {{15, 2}, 'G', "Program name for user hot key 2 (Alt-U)", StringField{{16, 5}, text(388), 64, "%-64.64s"}},
}};

constexpr std::array<const char*, 2> kXmodem = {"NORMAL ", "RELAXED"};
constexpr std::array<const char*, 2> kAborted = {"KEEP  ", "DELETE"};

// External protocol names are 8-character texts in 9-byte slots, with uploads at 986, 995 and 1004
// and downloads at 1013, 1022 and 1031. The last slot ends at 1039, just before the pause
// character byte at 1040.
constexpr std::array<Field, 8> kProtocolFields = {{
    {{3, 2},  'A', "External protocol 1 upload filename .....", StringField{{3, 47}, text(986), 8, "%-8.8s"}},
    {{5, 2},  'B', "External protocol 1 download filename ...", StringField{{5, 47}, text(1013), 8, "%-8.8s"}},
    {{7, 2},  'C', "External protocol 2 upload filename .....", StringField{{7, 47}, text(995), 8, "%-8.8s"}},
    {{9, 2},  'D', "External protocol 2 download filename ...", StringField{{9, 47}, text(1022), 8, "%-8.8s"}},
    {{11, 2}, 'E', "External protocol 3 upload filename .....", StringField{{11, 47}, text(1004), 8, "%-8.8s"}},
    {{13, 2}, 'F', "External protocol 3 download filename ...", StringField{{13, 47}, text(1031), 8, "%-8.8s"}},
    {{15, 2}, 'G', "XMODEM type .............................", ToggleField{{15, 47}, word(102), kXmodem}},
    {{17, 2}, 'H', "Aborted downloads .......................", ToggleField{{17, 47}, word(104), kAborted}},
}};
// clang-format on

} // namespace

// Each title is the page heading, and each span covers its whole field array.
const PageTable kModem{"MODEM OPTIONS", kModemFields};
const PageTable kModemResults{"MODEM RESULT MESSAGES", kModemResultFields};
const PageTable kTerminal{"TERMINAL OPTIONS", kTerminalFields};
const PageTable kTerminalColour{"TERMINAL COLOR OPTIONS", kTerminalColourFields};
const PageTable kKermit{"KERMIT OPTIONS", kKermitFields};
const PageTable kGeneral{"GENERAL OPTIONS", kGeneralFields};
const PageTable kHostMode{"HOST MODE OPTIONS", kHostModeFields};
const PageTable kAsciiTransfer{"ASCII TRANSFER OPTIONS", kAsciiTransferFields};
const PageTable kFilePath{"FILE/PATH OPTIONS", kFilePathFields};
const PageTable kProtocol{"PROTOCOL OPTIONS", kProtocolFields};

} // namespace vintrel::pages

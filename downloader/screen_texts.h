// Fixed screen texts, as code page 437 bytes. Results are padded with dots so that most result
// lines end in column 50.
#pragma once

#include <array>
#include <string_view>

namespace morvelin::text {

// LineConsole::Write treats this byte as a bell that takes no column, and kLineEnd as the end of
// the on-screen line.
inline constexpr std::string_view kBell = "\a";
inline constexpr std::string_view kLineEnd = "\n";

// Stage titles, 28 columns.
inline constexpr std::string_view kBootstrapTitle = "Sending Bootstrap Startup : ";
// 28 columns like the other titles, so the five-column progress field takes columns 29 to 33 and a
// 17-column result ends in column 50.
inline constexpr std::string_view kProgrammerTitle = "Sending Monitors DownLoad : ";
inline constexpr std::string_view kFileTitleStart = "Sending File ";
inline constexpr std::string_view kTitleEnd = " : ";
inline constexpr std::string_view kReportTitle = "Transfer and Protect Data : ";

// Results after a five-column progress field (17 columns).
inline constexpr std::string_view kPass = ".............Pass";
// Each of these is 17 columns, e.g. 8 dots and the 9 columns of User Stop; 28 + 5 + 17 = 50.
inline constexpr std::string_view kUserStop = "........User Stop";
inline constexpr std::string_view kTimeOut = ".........Time Out";
inline constexpr std::string_view kSwitchEchoFail = "........Echo Fail";

// Results straight after a title (22 columns).
inline constexpr std::string_view kEchoFail = ".............Echo Fail";
// These 22-column results take the place of the progress field and a 17-column result, so 28 + 22
// also ends in column 50.
inline constexpr std::string_view kReportPass = "..................Pass";
inline constexpr std::string_view kReportUserStop = ".............User Stop";
inline constexpr std::string_view kReportTimeOut = "..............Time Out";
inline constexpr std::string_view kFormatError = "......Format S19 Error";
inline constexpr std::string_view kWriteRamError = ".......Write RAM Error";
inline constexpr std::string_view kChecksumError = "........Checksum Error";
inline constexpr std::string_view kAcknowledgeError = "....Acknowledge Error";
// With the kReportAddressDigits address digits and kTransferErrorEnd this makes 17 + 4 + 1 = 22
// columns, the width of the other report results.
inline constexpr std::string_view kTransferError = "Transfer Error = ";
inline constexpr std::string_view kTransferErrorEnd = "H";
inline constexpr std::string_view kEchoFromTarget = "Echo From Target = ";

// The file line: File "NAME" Error : RESULT
inline constexpr std::string_view kFileErrorStart = "File \"";
inline constexpr std::string_view kFileErrorEnd = " Error : ";
inline constexpr std::string_view kFileNotFound = "........File Not Found";
inline constexpr std::string_view kOddLength = " Odd Length";
inline constexpr std::string_view kOutsideWindow = " Address Error";
inline constexpr std::string_view kLineWord = "Line ";

// Stage end lines.
inline constexpr std::string_view kBootstrapFail =
    "Download Bootstrap Files  : ..................Fail";
// Like every end line here, a 28-column label and a 22-column result, 50 columns in all.
inline constexpr std::string_view kMonitorsFail =
    "Download Monitors Program : ..................Fail";
inline constexpr std::string_view kMonitorsComplete =
    "Download Monitors Program : ..............Complete";
inline constexpr std::string_view kDisableComplete =
    "Disable 512 Byte EEPROM   : ..............Complete";
inline constexpr std::string_view kDisableFail =
    "Disable 512 Byte EEPROM   : ..................Fail";
inline constexpr std::string_view kEnableComplete =
    "Enable 512 Byte EEPROM    : ..............Complete";
inline constexpr std::string_view kEnableFail =
    "Enable 512 Byte EEPROM    : ..................Fail";

// Banner and help.
inline constexpr int kBoxInside = 48;
// Single code page 437 bytes, passed through Write like the other texts; with kBoxInside they form
// rows of 50 columns, the width of the result lines.
inline constexpr char kBoxTopLeft = '\xC9';
inline constexpr char kBoxTopRight = '\xBB';
inline constexpr char kBoxSide = '\xBA';
inline constexpr char kBoxTeeRight = '\xCC';
inline constexpr char kBoxTeeLeft = '\xB9';
inline constexpr char kBoxBottomLeft = '\xC8';
inline constexpr char kBoxBottomRight = '\xBC';
inline constexpr char kBoxBar = '\xCD';

// Each row is exactly kBoxInside columns, padded with trailing blanks; the static_asserts below
// reject any edit that changes a length.
inline constexpr std::string_view kProgramRow = " Bootstrap DownLoad Monitor Program V2.0 [04-99]";
inline constexpr std::string_view kNoticeRow = " Free software of the KORVENA-SBC kit, 2026     ";
inline constexpr std::string_view kHardwareRow = " Hardware Board : KORVENA-SBC Version 2.0A      ";
inline constexpr std::string_view kMemoryRow = " Memory Monitor : EEPROM Atmel AT29C512/29C010  ";
inline constexpr std::array<std::string_view, 4> kContactRows = {
    " Kit      : KORVENA-SBC development kit         ",
    " Board    : 68HC11A1, program flash at $A000    ",
    " Manual   : README.md at the top of the kit     ",
    " Support  : the kit's issue tracker             ",
};

// With a one-digit port number and kStartLineEnd the start line is 24 + 1 + 25 = 50 columns.
inline constexpr std::string_view kStartLine = "Start to Download on Com";
inline constexpr std::string_view kStartLineEnd = " : ...........Esc to Stop";

// Bars on each side of kMenuTitle; the last static_assert ties this count to the box width.
inline constexpr int kMenuBars = 6;
inline constexpr std::string_view kMenuTitle = " *** Menu Help Bootstrap Download *** ";
inline constexpr std::array<std::string_view, 10> kHelpLines = {
    "MORVELIN [SourceFile] [/Comport] [/Option]",
    "[/1,2] = Comport /1 = Com1, /2 = Com2",
    "[/?]   = Help Menu",
    "[/D]   = Disable Internal EEPROM of 68HC11A1F",
    "[/E]   = Enable  Internal EEPROM of 68HC11A1F",
    "",
    "Example1 MORVELIN SAMPMON.S19 /2",
    "         DownLoad File \"SAMPMON.S19\" at Com2",
    "Example2 MORVELIN /D",
    "         Disable Internal EEPROM of 68HC11A1F",
};

// The box rows and contact rows must be exactly kBoxInside long, or the right side of the box
// would shift.
static_assert(kProgramRow.size() == kBoxInside && kNoticeRow.size() == kBoxInside &&
              kHardwareRow.size() == kBoxInside && kMemoryRow.size() == kBoxInside);
static_assert(kContactRows[0].size() == kBoxInside && kContactRows[1].size() == kBoxInside &&
              kContactRows[2].size() == kBoxInside && kContactRows[3].size() == kBoxInside);
// The menu header, 38 + 2 x 6 = 50 columns, must match a box row including its two sides.
static_assert(kMenuTitle.size() + 2 * kMenuBars == kBoxInside + 2);

} // namespace morvelin::text

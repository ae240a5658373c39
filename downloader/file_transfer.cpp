/*
 * Drives a file download. A counting pass checks the whole file before the board is touched. Then
 * the RAM loader goes through the bootstrap start, the port reopens at the programmer's rate, and
 * the programmer is sent. The file's non-empty lines follow in pairs under one progress field.
 * Phase C then reads the board's report: either a done byte, or a second byte holding a result
 * code, which a write error follows with address digits.
 */
#include "file_transfer.h"

#include "bootstrap_start.h"
#include "file_check.h"
#include "link_protocol.h"
#include "nak_codes.h"
#include "pair_transfer.h"
#include "reply_wait.h"
#include "screen_line.h"
#include "screen_texts.h"
#include "text_file_reader.h"

namespace morvelin {
namespace {

constexpr std::size_t kNameColumns = 12;
constexpr std::size_t kQuotedNameColumns = 13;
constexpr std::size_t kResultColumns = 22;

// Pads on the left by the count Utf8Columns gives; a name that already fills `columns` or more is
// written whole, never cut.
void WriteRightAligned(Console& console, const std::string& utf8, std::size_t columns) {
    const std::size_t used = Utf8Columns(utf8);
    if (used < columns) {
        console.Write(std::string(columns - used, ' '));
    }
    console.WriteUtf8(utf8);
}

// "Line N Odd Length" and the like, dots on the left up to the result's 22 columns.
std::string ProblemResult(const FileProblem& problem) {
    std::string result = std::string(text::kLineWord) + std::to_string(problem.line);
    result +=
        problem.kind == FileProblem::Kind::kOddLength ? text::kOddLength : text::kOutsideWindow;
    // A result of 22 characters or more is left as it is, without dots.
    if (result.size() < kResultColumns) {
        result.insert(0, kResultColumns - result.size(), '.');
    }
    return result;
}

// The stage's message when a wait in the report ends without a byte; true if it did.
bool ReportWaitFailed(StageLink& link, Reply reply) {
    if (reply == Reply::kEsc) {
        WriteLine(link.console, text::kReportUserStop);
        return true;
    }
    if (reply == Reply::kTimeOut) {
        link.console.Write(text::kBell);
        WriteLine(link.console, text::kReportTimeOut);
        return true;
    }
    return false;
}

// Phase C. The code and address waits after the first byte get the reply time-out and the Esc
// test too: a stray byte must not hold the run for ever.
void AwaitReport(StageLink& link) {
    Console& console = link.console;
    console.Write(text::kReportTitle);
    if (ReportWaitFailed(link, ReplyWait(link, TimeOut::kOn, EscTest::kOn))) {
        FailStage(link, text::kMonitorsFail);
    }
    // A done byte first means the board took everything; any other first byte is followed by the
    // code byte that the next wait reads.
    if (link.port.last_received_byte() == kDone) {
        WriteLine(console, text::kReportPass);
        console.Write(text::kBell);
        WriteLine(console, text::kMonitorsComplete);
        return;
    }
    if (ReportWaitFailed(link, ReplyWait(link, TimeOut::kOn, EscTest::kOn))) {
        FailStage(link, text::kMonitorsFail);
    }
    const std::uint8_t code = link.port.last_received_byte();
    if (code == kReportWriteError) {
        console.Write(text::kTransferError);
        // Each digit byte is shown through its glyph, so even a control byte from the board prints
        // as something visible.
        for (int digit = 0; digit < kReportAddressDigits; ++digit) {
            if (ReportWaitFailed(link, ReplyWait(link, TimeOut::kOn, EscTest::kOn))) {
                FailStage(link, text::kMonitorsFail);
            }
            console.WriteGlyph(link.port.last_received_byte());
        }
        WriteLine(console, text::kTransferErrorEnd);
    } else if (const NakCode* known = FindNakCode(kReportNakCodes, code)) {
        WriteLine(console, known->message);
    } else {
        console.Write(text::kEchoFromTarget);
        WriteLine(console, std::to_string(code));
    }
    // Every path but the done byte ends here with the monitors failure text.
    FailStage(link, text::kMonitorsFail);
}

} // namespace

void WriteFileErrorLine(Console& console, const std::string& file_name, std::string_view result) {
    console.Write(text::kFileErrorStart);
    WriteRightAligned(console, file_name + "\"", kQuotedNameColumns);
    console.Write(text::kFileErrorEnd);
    WriteLine(console, result);
}

void DownloadFile(StageLink& link, const std::string& file_name, const BoardSet& programs) {
    Console& console = link.console;
    const std::optional<FileCount> count = CountFile(file_name);
    // A line the board cannot take, found before any byte goes to the board.
    if (count && count->problem) {
        console.Write(text::kBell);
        WriteFileErrorLine(console, file_name, ProblemResult(*count->problem));
        // kSilent because the bell was already written before the error line.
        FailStage(link, text::kMonitorsFail, Bell::kSilent);
    }
    std::optional<TextFileReader> file = TextFileReader::Open(file_name);
    if (!file) {
        console.Write(text::kBell);
        WriteFileErrorLine(console, file_name, text::kFileNotFound);
        FailStage(link, text::kMonitorsFail, Bell::kSilent);
    }

    SendBootstrap(link, programs.ram_loader, EchoReport::kPlain);
    // The RAM loader went at the port's earlier setting; the programmer and the file go at
    // kProgrammerBaud.
    link.port.OpenPort(link.port.selected_port(), kProgrammerBaud, 'N', 8, 1);
    SendEepromProgrammer(link, programs.programmer_lines, programs.programmer_total);

    console.Write(text::kFileTitleStart);
    WriteRightAligned(console, file_name, kNameColumns);
    console.Write(text::kTitleEnd);
    console.SaveField();
    // The counting pass's total is the progress denominator; it is zero only when that pass could
    // not open the file.
    PairCount sent{0, count ? count->total : 0};
    while (!file->AtEnd()) {
        const std::string line = file->ReadLine();
        // Blank lines are skipped here; they added nothing to the total but still counted as lines
        // for the problem report.
        if (!line.empty()) {
            SendLineInPairs(link, line, sent, text::kMonitorsFail);
        }
    }
    // Closes the file before the report wait, which can last until the reply time-out.
    file.reset();
    WriteLine(console, text::kPass);

    AwaitReport(link);
}

} // namespace morvelin

/*
 * Drives a POSIX terminal as the display and keyboard of the services. open checks both streams,
 * claims the one-terminal flag, loads the terminal description, finds the size and enters raw
 * mode. It then installs signal handlers, loads the key sequences into the decoder, creates the
 * painter and queues the start strings. Output builds up in Impl::out and reaches the terminal
 * only through send. read_key paints before each wait and decodes the bytes it reads into key
 * codes.
 */
#include "terminal_backend.h"

#include "terminal_painter.h"

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace vintrel::screen {

namespace {
// Signal handlers can reach nothing else: a resize flag, and what a fatal signal must undo so
// that the terminal is not left in full-screen raw mode. One terminal backend at a time.
volatile std::sig_atomic_t g_resized = 0;
// Filled by install_handlers before any handler is set. It uses fixed storage so on_fatal needs no
// allocation; undo strings longer than 256 bytes are cut.
struct FatalRestore {
    int in_fd = -1, out_fd = -1;
    termios mode{};
    char bytes[256]{};
    std::size_t length = 0;
};
FatalRestore g_restore;
// open claims this flag with exchange, so a second backend fails to start; only the owner's
// destructor clears it.
std::atomic<bool> g_in_use{false};

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void on_resize(int) {
    g_resized = 1;
}

// Writes the undo strings and restores the saved terminal mode. It then puts back the default
// action and raises the signal again, so the process ends as that signal would end it. The if only
// consumes the result of write.
extern "C" void on_fatal(int sig) {
    if (g_restore.length > 0 && ::write(g_restore.out_fd, g_restore.bytes, g_restore.length) < 0) {
        // nothing more can be done here
    }
    tcsetattr(g_restore.in_fd, TCSANOW, &g_restore.mode);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Fails on an ioctl error or a zero dimension and then leaves rows and cols untouched, so present
// keeps the previous size.
bool terminal_size(int fd, int& rows, int& cols) {
    winsize ws{};
    if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0)
        return false;
    rows = ws.ws_row;
    cols = ws.ws_col;
    return true;
}
} // namespace

struct TerminalBackend::Impl {
    int in_fd = -1, out_fd = -1;
    TerminalCaps caps;
    bool utf8 = false;
    std::unique_ptr<TerminalPainter> painter;
    int rows = 0, cols = 0;
    termios saved_mode{};
    bool mode_changed = false;
    struct sigaction old_resize {};
    struct sigaction old_fatal[std::size(kFatalSignals)]{};
    bool handlers = false;
    bool owner = false; // this backend holds the terminal (one at a time)
    KeyDecoder decoder;
    bool input_closed = false;
    bool output_closed = false;
    std::string out;

    // This also runs when open throws after claiming the terminal. The undo strings go out only
    // once the painter exists, the mode is restored only if raw mode was entered, and the flag is
    // released only by its owner.
    ~Impl() {
        if (painter) {
            out += caps.sgr0 + caps.cnorm + caps.rmkx + caps.rmcup;
            send();
        }
        if (mode_changed)
            tcsetattr(in_fd, TCSANOW, &saved_mode);
        if (handlers) {
            sigaction(SIGWINCH, &old_resize, nullptr);
            for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
                sigaction(kFatalSignals[i], &old_fatal[i], nullptr);
        }
        if (owner)
            g_in_use = false;
    }

    // Loops over partial writes, retrying after EINTR and EAGAIN; any other error stops all later
    // output. The buffer is emptied either way.
    void send() {
        std::size_t done = 0;
        while (!output_closed && done < out.size()) {
            const ssize_t n = ::write(out_fd, out.data() + done, out.size() - done);
            if (n > 0)
                done += static_cast<std::size_t>(n);
            else if (n < 0 && errno != EINTR && errno != EAGAIN)
                output_closed = true; // the terminal went away; drawing is pointless now
        }
        out.clear();
    }

    // Sets up blocking byte-at-a-time reads without echo. With ICRNL and IXON off, CR is not
    // turned into NL and Ctrl-S and Ctrl-Q reach the program. ISIG stays on, so Ctrl-C raises
    // SIGINT and on_fatal restores the terminal. mode_changed is set only after success.
    void enter_raw_mode() {
        if (tcgetattr(in_fd, &saved_mode) != 0)
            throw StartError("Cannot set up the terminal: " + std::string(std::strerror(errno)));
        termios raw = saved_mode;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
        raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        raw.c_cc[VSUSP] = _POSIX_VDISABLE; // Ctrl-Z is a key; Ctrl-C still ends the program
        if (tcsetattr(in_fd, TCSANOW, &raw) != 0)
            throw StartError("Cannot set up the terminal: " + std::string(std::strerror(errno)));
        mode_changed = true;
    }

    void install_handlers() {
        const std::string undo = caps.sgr0 + caps.cnorm + caps.rmkx + caps.rmcup;
        g_restore.in_fd = in_fd;
        g_restore.out_fd = out_fd;
        g_restore.mode = saved_mode;
        g_restore.length = std::min(undo.size(), sizeof g_restore.bytes);
        std::memcpy(g_restore.bytes, undo.data(), g_restore.length);
        // sa_flags stays 0, so an interrupted poll or read returns EINTR, which read_key and send
        // retry. The previous actions are kept for the destructor.
        struct sigaction sa {};
        sigemptyset(&sa.sa_mask);
        sa.sa_handler = on_resize;
        sigaction(SIGWINCH, &sa, &old_resize);
        sa.sa_handler = on_fatal;
        for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
            sigaction(kFatalSignals[i], &sa, &old_fatal[i]);
        handlers = true;
    }

    void present(const VideoMemory& video) {
        // The flag is cleared before the size is read again, so a resize arriving meanwhile is
        // caught on the next call. The painter is invalidated before painting at the new size.
        if (g_resized) {
            g_resized = 0;
            terminal_size(out_fd, rows, cols);
            painter->invalidate();
        }
        painter->paint(video, rows, cols, out);
        send();
    }
};

std::unique_ptr<TerminalBackend> TerminalBackend::open(const TerminalOptions& options) {
    std::FILE* out = options.out ? options.out : stdout;
    std::FILE* in = options.in ? options.in : stdin;
    // Flushes stdio first so that earlier buffered output comes before the escape sequences, which
    // are written to the descriptor directly.
    std::fflush(out);
    auto impl = std::make_unique<Impl>();
    impl->in_fd = fileno(in);
    impl->out_fd = fileno(out);
    if (!isatty(impl->in_fd) || !isatty(impl->out_fd))
        throw StartError("Not a terminal");
    if (g_in_use.exchange(true))
        throw StartError("The terminal is already in use");
    // Set right after claiming the flag, so any later throw releases the flag through the
    // destructor.
    impl->owner = true;
    std::setlocale(LC_CTYPE, "");
    // setlocale with an empty name adopts the environment, so nl_langinfo reports its codeset.
    // Only an exact "UTF-8" turns on UTF-8 output.
    impl->utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const char* term = options.term ? options.term : std::getenv("TERM");
    if (term == nullptr || *term == '\0')
        throw StartError("Unknown terminal type (TERM is not set)");
    try {
        impl->caps = load_terminal_caps(term, impl->out_fd);
    } catch (const std::runtime_error&) {
        throw StartError("Unknown terminal type " + std::string(term));
    }
    if (impl->caps.cup.empty())
        throw StartError("Terminal type " + std::string(term) + " cannot place the cursor");
    if (!terminal_size(impl->out_fd, impl->rows, impl->cols)) {
        // A line without a window size (a serial console): LINES and COLUMNS, else the
        // description's own size.
        const char* lines = std::getenv("LINES");
        const char* columns = std::getenv("COLUMNS");
        // atoi yields 0 for a non-numeric value, which the size check below then refuses.
        impl->rows = lines ? std::atoi(lines) : impl->caps.default_rows;
        impl->cols = columns ? std::atoi(columns) : impl->caps.default_cols;
    }
    if (impl->rows < kRows || impl->cols < kCols)
        throw StartError("Terminal too small: " + std::to_string(impl->cols) + "x" +
                         std::to_string(impl->rows) + ", at least 80x25 needed");
    // Raw mode comes before the handlers because install_handlers copies saved_mode for on_fatal.
    impl->enter_raw_mode();
    impl->install_handlers();
    for (const auto& [sequence, code] : impl->caps.keys)
        impl->decoder.add_sequence(sequence, code);
    impl->painter = std::make_unique<TerminalPainter>(impl->caps, impl->utf8, options.monochrome);
    // Only queued; these strings reach the terminal with the first present.
    impl->out += impl->caps.smcup + impl->caps.enacs + impl->caps.smkx;
    return std::unique_ptr<TerminalBackend>(new TerminalBackend(std::move(impl)));
}

TerminalBackend::TerminalBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TerminalBackend::~TerminalBackend() = default;

std::uint8_t TerminalBackend::video_mode() const {
    return impl_->painter->colour() ? kModeColour : kModeMono;
}

bool TerminalBackend::unicode() const {
    return impl_->utf8;
}

void TerminalBackend::present(const VideoMemory& video) {
    impl_->present(video);
}

// Paints before every wait so the screen is current while waiting. poll waits without limit unless
// the decoder holds a partial sequence. In that case it waits escape_wait and, on timeout,
// input_paused lets the decoder settle the sequence. End of input, a read error or a hangup marks
// the input closed.
KeyCode TerminalBackend::read_key(const VideoMemory& video) {
    auto& d = impl_->decoder;
    while (!d.has_key()) {
        if (impl_->input_closed)
            return bios::Esc; // every screen leaves on Esc, so the program comes to its end
        impl_->present(video);
        pollfd p{impl_->in_fd, POLLIN, 0};
        const int wait = d.pending() ? static_cast<int>(KeyDecoder::escape_wait.count()) : -1;
        const int ready = poll(&p, 1, wait);
        if (ready < 0) {
            if (errno != EINTR)
                impl_->input_closed = true;
        } else if (ready == 0) {
            d.input_paused();
        } else if (p.revents & POLLIN) {
            std::uint8_t bytes[256];
            const ssize_t n = ::read(impl_->in_fd, bytes, sizeof bytes);
            if (n > 0) {
                for (ssize_t i = 0; i < n; ++i)
                    d.feed(bytes[i]);
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                impl_->input_closed = true;
            }
        } else {
            impl_->input_closed = true; // hung up
        }
    }
    return d.take_key();
}

// Frequency and duration are ignored. The terminal's bell, or "\a" when it has none, is sent at
// once.
void TerminalBackend::tone(unsigned, unsigned) {
    impl_->out += impl_->caps.bel.empty() ? std::string("\a") : impl_->caps.bel;
    impl_->send();
}

} // namespace vintrel::screen

#include "session.h"

#include "link/console_port.h"
#include "link/pty_port.h"
#include "s_record_loader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <disassembler.h>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace run {

namespace {

using Clock = WallClock::Clock;

// Simulated time run flat out between two looks at the host port.
constexpr board::Cycles kFlatOutSlice = 1'000'000;
// The most a paced run that has fallen behind the wall clock runs between two looks at the
// host: 2 ms of simulated time or 0.1 ms of wall time, whichever is longer.
board::Cycles behind_slice(double speed) {
    return std::max<board::Cycles>(4000, static_cast<board::Cycles>(200 * speed));
}

void write_out(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(1, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

Session::Session(const Options& options) : Session(options, nullptr, system_clock_) {}

Session::Session(const Options& options, std::unique_ptr<serial::HostPort> port, WallClock& clock)
    : options_(options), clock_(&clock), port_(std::move(port)) {
    if (options_.flash) {
        flash_file_.emplace(*options_.flash);
        flash_file_->load(machine_.board);
    }
    for (const StuckByte& s : options_.stuck)
        machine_.board.flash().set_stuck(static_cast<std::uint16_t>(s.address - 0x8000), s.value);
    for (const auto& file : options_.loads)
        load_s_records(file, machine_.board);
    if (options_.trace) {
        trace_.reset(std::fopen(options_.trace->c_str(), "w"));
        if (!trace_)
            throw std::runtime_error(options_.trace->string() + ": cannot write");
    }
    if (!port_ && options_.link)
        port_ = std::make_unique<serial::PtyPort>(*options_.link);
    else if (!port_)
        port_ = std::make_unique<serial::ConsolePort>();
    link_ = std::make_unique<serial::SerialLink>(machine_.board, *port_,
                                                 serial::LineFaults{options_.cut, options_.noise});
    if (flash_file_)
        flash_file_->save(machine_.board); // a new image exists from the start
}

Session::~Session() = default;

bool Session::run_slice(board::Cycles end) {
    board::Board& b = machine_.board;
    if (!trace_ && !options_.stop_on_loop) {
        while (b.now() < end)
            machine_.step();
        return true;
    }
    while (b.now() < end) {
        const board::Cycles before = b.now();
        const std::uint16_t pc = machine_.cpu.regs().pc;
        machine_.step();
        if (trace_)
            trace_step(before, pc);
        if (options_.stop_on_loop && machine_.looping())
            return false;
    }
    return true;
}

void Session::trace_step(board::Cycles before, std::uint16_t pc) {
    const hc11::Registers& r = machine_.cpu.regs();
    std::string text;
    switch (machine_.cpu.last_event()) {
    case hc11::StepEvent::instruction:
    case hc11::StepEvent::trap: {
        std::array<std::uint8_t, 5> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = machine_.board.peek(static_cast<std::uint16_t>(pc + i));
        text = hc11::disassemble(bytes, pc).text;
        if (machine_.cpu.last_event() == hc11::StepEvent::trap)
            text += " (illegal opcode)";
        break;
    }
    case hc11::StepEvent::interrupt:
        text = "(interrupt)";
        break;
    case hc11::StepEvent::idle:
        text = "(waiting)";
        break;
    }
    std::fprintf(trace_.get(), "%10llu %04X  %-22s A=%02X B=%02X X=%04X Y=%04X SP=%04X CCR=%02X\n",
                 static_cast<unsigned long long>(before), pc, text.c_str(), r.a, r.b, r.x, r.y,
                 r.sp, r.ccr);
}

void Session::service() {
    switch (signals_.poll()) {
    case SignalWatch::Event::reset:
        machine_.reset(options_.boot);
        break;
    case SignalWatch::Event::end:
        stop_ = true;
        break;
    case SignalWatch::Event::none:
        break;
    }
    if (port_->opened() && options_.resets_on_open())
        machine_.reset(options_.boot); // like pressing reset before a download
    link_->service();
    if (options_.echo && options_.link)
        write_out(link_->take_sent());
    else
        link_->take_sent();
    if (flash_file_ && clock_->now() - last_save_ > std::chrono::milliseconds(200)) {
        flash_file_->save_if_changed(machine_.board);
        last_save_ = clock_->now();
    }
}

board::Cycles Session::cycles_at(Clock::time_point t) const {
    const double seconds = std::chrono::duration<double>(t - wall_start_).count();
    if (seconds <= 0)
        return cycles_start_;
    return cycles_start_ + static_cast<board::Cycles>(
                               seconds * static_cast<double>(board::kEClockHz) * options_.speed);
}

Clock::time_point Session::due_at(board::Cycles c) const {
    const double seconds = static_cast<double>(c - cycles_start_) /
                           (static_cast<double>(board::kEClockHz) * options_.speed);
    return wall_start_ + std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(seconds));
}

board::Cycles Session::idle_step() const {
    // A byte the board starts sending must be seen before the host's UART completes it, so
    // look at least every 8 bit times at the host's rate; at most every 1 ms of wall time,
    // at least every 0.1 ms of it.
    const auto wall = [this](double ms) {
        return static_cast<board::Cycles>(ms * board::kOneMs * options_.speed) + 1;
    };
    board::Cycles step = wall(1.0);
    if (const unsigned rate = link_->host().rate())
        step = std::min(step, 8 * board::kEClockHz / rate);
    return std::max(step, wall(0.1));
}

board::Cycles Session::slice_end() {
    const board::Cycles now = machine_.board.now();
    if (options_.speed <= 0)
        return now + kFlatOutSlice;
    // Up to the wall clock, and to what the last sleep waited for once its time has come
    // (the two roundings must not leave it one cycle short). So the host's bytes start on the
    // line at the simulated time they are read. A run that cannot keep up (a slow or busy
    // machine) still looks at the host every so often, and takes its bytes at the board's
    // time, never in the board's future.
    const Clock::time_point wall = clock_->now();
    board::Cycles end = cycles_at(wall);
    if (waited_for_ > end && wall >= due_at(waited_for_))
        end = waited_for_;
    return std::clamp(end, now, now + behind_slice(options_.speed));
}

void Session::pace() {
    if (options_.speed <= 0)
        return;
    const board::Cycles now = machine_.board.now();
    // The next thing due: a byte reaching the host, or just the next look at the board.
    board::Cycles next = now + idle_step();
    const board::Cycles delivery = link_->next_delivery();
    const bool exact = delivery > now && delivery <= next;
    if (exact)
        next = delivery;
    waited_for_ = next;
    pollfd fds[2] = {{signals_.fd(), POLLIN, 0}, {port_->wait_fd(), POLLIN, 0}};
    clock_->wait(due_at(next), std::span<pollfd>(fds, fds[1].fd < 0 ? 1 : 2), exact);
}

int Session::run() {
    machine_.reset(options_.boot);
    wall_start_ = clock_->now();
    last_save_ = wall_start_;
    cycles_start_ = machine_.board.now();
    const board::Cycles limit = options_.cycles ? cycles_start_ + *options_.cycles : board::kNever;
    while (!stop_) {
        const board::Cycles end = std::min(limit, slice_end());
        const bool go_on = run_slice(end);
        service();
        if (!go_on || machine_.board.now() >= limit)
            break;
        pace();
    }
    finish();
    return 0;
}

void Session::finish() {
    board::Board& b = machine_.board;
    const board::Cycles end = b.now();
    // What the board had started to send still reaches the host; the CPU stays stopped.
    const board::Cycles frame = 12 * b.sci().bit_time();
    for (int frames = 0; frames < 3 && !b.sci().transmitter_idle(); ++frames)
        b.advance(static_cast<unsigned>(frame));
    b.advance(static_cast<unsigned>(frame));
    link_->service();
    port_->finish();
    if (flash_file_)
        flash_file_->save(b);
    if (options_.dump) {
        std::vector<char> image(0x10000);
        for (std::size_t a = 0; a < image.size(); ++a)
            image[a] = static_cast<char>(b.peek(static_cast<std::uint16_t>(a)));
        std::ofstream out(*options_.dump, std::ios::binary | std::ios::trunc);
        out.write(image.data(), static_cast<std::streamsize>(image.size()));
        if (!out)
            throw std::runtime_error(options_.dump->string() + ": cannot write");
    }
    if (trace_)
        std::fflush(trace_.get());
    if (options_.regs) {
        const hc11::Registers& r = machine_.cpu.regs();
        std::printf("PC=%04X A=%02X B=%02X X=%04X Y=%04X SP=%04X CCR=%02X cycles=%llu\n", r.pc, r.a,
                    r.b, r.x, r.y, r.sp, r.ccr,
                    static_cast<unsigned long long>(end - cycles_start_));
        std::fflush(stdout);
    }
}

} // namespace run

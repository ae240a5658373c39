// The run: command line, object file, both passes over every source file, tables and summary.
#include "assembler.h"
#include "host.h"
#include "line_feed.h"
#include "line_reader.h"
#include "okra.h"
#include "trial_assembly.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <system_error>

namespace okra {

namespace {

struct CommandOption {
    std::string_view name;
    bool Options::*option;
    bool on;
};

constexpr std::array<CommandOption, 6> command_options{{
    {"l", &Options::listing, true},
    {"nol", &Options::listing, false},
    {"c", &Options::cycles, true},
    {"noc", &Options::cycles, false},
    {"s", &Options::symbol_table, true},
    {"cre", &Options::cross_reference, true},
}};

constexpr int fatal_status = 255;
// Above this the count is clipped, so that no count can wrap to 0 or reach the fatal status.
constexpr long highest_status = 254;

bool is_option(const std::string& argument) {
    return !argument.empty() && argument.front() == '-';
}

std::string object_file_name(const std::string& first_argument) {
    std::size_t slash = first_argument.rfind('/');
    std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = first_argument.find('.', base);
    return first_argument.substr(0, dot) + ".s19";
}

void read_options(std::vector<std::string>::const_iterator first,
                  std::vector<std::string>::const_iterator last, Options& options) {
    bool first_option = true;
    for (auto argument = first; argument != last; ++argument) {
        std::string name = *argument;
        if (first_option) {
            name.erase(0, 1);
            first_option = false;
        }
        for (char& c : name)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        for (const CommandOption& entry : command_options)
            if (name == entry.name)
                options.*entry.option = entry.on;
    }
}

void process_line(Assembler& as) {
    LineState& line = as.line;
    if (!split_fields(line.text, line.fields, line.mnemonic_storage))
        return;
    bool has_mnemonic = !line.fields.mnemonic.empty();
    process_fields(as, has_mnemonic, has_mnemonic ? look_up_padded(line.fields.mnemonic) : nullptr);
}

void process_fed_line(Assembler& as, const FedLine& fed) {
    if (!fed.has_fields)
        return;
    as.line.fields.label = fed.fields.label;
    as.line.fields.operand = fed.fields.operand;
    if (!fed.assembled) {
        process_fields(as, fed.has_mnemonic, fed.entry);
        return;
    }
    // Assembled apart: all that depends on the run is where the line goes and its label.
    as.state.line_address = as.state.location;
    if (!fed.fields.label.empty())
        as.symbols.define(fed.fields.label, as.state.location);
    for (std::size_t i = 0; i < fed.code_size; ++i)
        as.object.emit(static_cast<std::uint8_t>(fed.code >> (8 * i)));
}

void assemble_line(Assembler& as) {
    as.line.address_column = false;
    as.line.suppress_listing = false;
    process_line(as);
    if (as.state.pass == 2 && as.state.options.listing && !as.line.suppress_listing)
        print_listing_line(as);
    as.object.clear_line();
    as.line.cycles = 0;
}

// Pass 1: the line assembled, and whether pass 2 may repeat its bytes instead. It may not
// when the line printed a message, referred forward, did anything but define its label and
// emit bytes, or ended the file early (pass 2 must read that line to stop there too).
void record_line(Assembler& as, const FedLine& fed) {
    std::size_t forward_before = as.symbols.forward_count();
    long messages_before = as.report.messages();
    std::uint16_t start = as.state.location;
    as.line.varies = false;
    process_fed_line(as, fed);
    auto bytes = as.object.line_bytes();
    bool replayable = !as.line.varies && as.symbols.forward_count() == forward_before &&
                      as.report.messages() == messages_before && !fed.finished &&
                      bytes.size() == static_cast<std::uint16_t>(as.state.location - start);
    as.replay.record(replayable, !as.line.fields.label.empty(), start, bytes, fed.source);
    as.object.clear_line();
    as.line.cycles = 0;
}

// Pass 2: `count` lines assembled again; false when the file ends first.
bool assemble_lines(Assembler& as, LineReader& reader, std::uint64_t count) {
    for (; count != 0; --count) {
        if (!reader.next(as.line.text))
            return false;
        ++as.state.line_number;
        assemble_line(as);
    }
    return true;
}

// Pass 2: the runs pass 1 recorded. A run that starts where it did in pass 1 gives the same
// bytes and labels; any other is assembled again, and so is every run once an opt line has
// turned the listing on. False when the file ends first.
bool replay_runs(Assembler& as, LineReader& reader) {
    std::span<const std::uint8_t> bytes = as.replay.bytes(as.state.file_index);
    for (const LineReplay::Run& run : as.replay.runs(as.state.file_index)) {
        std::span<const std::uint8_t> run_bytes = bytes.first(run.bytes);
        bytes = bytes.subspan(run.bytes);
        if (run.lines != 0 && run.location == as.state.location && !as.state.options.listing) {
            if (!reader.skip(run.source))
                return false;
            as.state.line_number += run.lines;
            as.symbols.define_replayed(run.labels);
            as.object.emit_replayed(run_bytes);
        } else if (!assemble_lines(as, reader, run.lines)) {
            return false;
        }
        if (!assemble_lines(as, reader, run.again))
            return false;
    }
    return true;
}

// Pass 1: every line of the source, read a batch ahead on a second thread when worth it.
void record_lines(Assembler& as, ByteSource& source, TrialAssembly& trial) {
    std::optional<LineFeed> feed;
    try {
        feed.emplace(source, as.read_buffer, LineFeed::worth_a_thread(source), &trial);
    } catch (const std::system_error&) {
        feed.emplace(source, as.read_buffer, false, &trial); // no thread to be had
    }
    for (FedLine fed; feed->next(fed);) {
        ++as.state.line_number;
        as.line.text = fed.text;
        record_line(as, fed);
    }
}

// Returns false when the file cannot be opened.
bool assemble_file(Assembler& as, Host& host, std::uint32_t index, TrialAssembly& trial) {
    as.state.file_index = index;
    as.state.line_number = 0;
    if (as.state.pass == 1)
        as.replay.start_file();
    auto source = host.open_source(as.state.files[index - 1]);
    if (!source)
        return false;
    if (as.state.pass == 1) {
        as.replay.expect(source->contents().size());
        record_lines(as, *source, trial);
    } else {
        LineReader reader(*source, as.read_buffer);
        // The listing and the cross-reference need the whole work of every line.
        bool replay = !as.state.options.listing && !as.state.options.cross_reference;
        if (!replay || replay_runs(as, reader))
            assemble_lines(as, reader, ~std::uint64_t{0});
    }
    as.object.flush();
    return true;
}

int assemble(const std::vector<std::string>& args, Host& host, OutputBuffer& out) {
    std::string object_name = object_file_name(args.front());
    // Creating the object file truncates it: it must not be one of the sources.
    for (auto argument = args.begin(); argument != args.end() && !is_option(*argument); ++argument)
        if (host.same_file(object_name, *argument))
            throw FatalError("Can't create object file over source file " + *argument);
    auto object_sink = host.create_object(object_name);
    if (!object_sink)
        throw FatalError("Can't create object file");
    OutputBuffer object(*object_sink);
    Assembler as(out, object);
    TrialAssembly trial;

    auto first_option = std::find_if(args.begin(), args.end(), is_option);
    as.state.files.assign(args.begin(), first_option);
    read_options(first_option, args.end(), as.state.options);

    for (std::size_t i = 0; i < as.state.files.size(); ++i) {
        if (!assemble_file(as, host, static_cast<std::uint32_t>(i + 1), trial)) {
            out.put("okra: can't open ");
            out.put(as.state.files[i]);
            out.put('\n');
            // A build script must see a missing source as a failure.
            as.report.count_error();
        }
    }

    if (as.report.errors() == 0) {
        as.state.pass = 2;
        as.state.location = 0;
        as.object.start_pass_2();
        as.symbols.start_replay();
        for (std::size_t i = 0; i < as.state.files.size(); ++i)
            assemble_file(as, host, static_cast<std::uint32_t>(i + 1), trial);
        if (as.state.options.symbol_table) {
            out.put('\f');
            as.symbols.print_symbols(out);
        }
        if (as.state.options.cross_reference) {
            out.put('\f');
            as.symbols.print_cross_reference(out);
        }
        as.object.write_end_record();
    }

    out.put("\n\nNumber of errors ");
    out.decimal(as.report.errors());
    out.put('\n');
    return static_cast<int>(std::min(as.report.errors(), highest_status));
}

} // namespace

int run(const std::vector<std::string>& args, const std::string& program_name, Host& host) {
    OutputBuffer out(host.standard_output());
    out.put("Freeware assember OKRA.EXE Ver 1.03.\n");
    if (args.empty()) {
        out.put("Usage: ");
        out.put(program_name);
        out.put(" [files]\n");
        return 1;
    }
    try {
        return assemble(args, host, out);
    } catch (const FatalError& fatal) {
        out.put(fatal.what());
        out.put('\n');
        return fatal_status;
    }
}

} // namespace okra

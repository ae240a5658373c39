// A host that never touches the disk: sources from a map, outputs into strings.
#include "host.h"
#include "okra.h"

#include <cstring>

namespace okra {

namespace {

class StringSource : public ByteSource {
  public:
    explicit StringSource(std::string_view text) : text_(text) {}
    // Copies at most `size` bytes and drops them from the view, so the next read goes on from
    // there and 0 comes once all are taken.
    std::size_t read(char* buffer, std::size_t size) override {
        std::size_t count = std::min(size, text_.size());
        std::memcpy(buffer, text_.data(), count);
        text_.remove_prefix(count);
        return count;
    }
    // Only the bytes not yet read: the whole text until the first read.
    std::string_view contents() const override { return text_; }

  private:
    std::string_view text_;
};

class StringSink : public ByteSink {
  public:
    explicit StringSink(std::string& target) : target_(target) {}
    void write(std::string_view bytes) override { target_.append(bytes); }

  private:
    std::string& target_;
};

class MemoryHost : public Host {
  public:
    // Keeps references to `sources` and `result`, which must outlive the host; console output is
    // appended to result.output.
    MemoryHost(const std::map<std::string, std::string>& sources, RunResult& result)
        : sources_(sources), result_(result), stdout_(result.output) {}

    std::unique_ptr<ByteSource> open_source(const std::string& name) override {
        auto found = sources_.find(name);
        if (found == sources_.end())
            return nullptr;
        // The source views the map's string without copying it, so it stays valid while the map
        // does.
        return std::make_unique<StringSource>(found->second);
    }
    std::unique_ptr<ByteSink> create_object(const std::string& name) override {
        result_.object_name = name;
        // Emptied as a truncated file would be, so a second call replaces what the first wrote.
        result_.object.clear();
        return std::make_unique<StringSink>(result_.object);
    }
    ByteSink& standard_output() override { return stdout_; }
    bool same_file(const std::string& first, const std::string& second) override {
        // Equal names are one file only when a source has that name, so a name missing from the
        // map never matches even itself.
        return first == second && sources_.count(first) != 0;
    }

  private:
    const std::map<std::string, std::string>& sources_;
    RunResult& result_;
    StringSink stdout_;
};

} // namespace

RunResult run_in_memory(const std::vector<std::string>& args,
                        const std::map<std::string, std::string>& sources) {
    RunResult result;
    MemoryHost host(sources, result);
    result.exit_status = run(args, "okra", host);
    return result;
}

} // namespace okra

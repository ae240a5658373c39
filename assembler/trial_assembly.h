// Lines assembled apart from the run, as the line feed reads them: a line whose bytes depend
// on its text alone leaves pass 1 only its label to define and its bytes to take.
#pragma once

#include "assembler.h"
#include "line_feed.h"

namespace okra {

class TrialAssembly : public LineTrial {
  public:
    // True for an instruction that is not a branch, or an fcb, fdb or fcc line, whose operand
    // names no symbol and not the location, which prints nothing and emits at most
    // `max_code` bytes.
    bool assemble(const FedLine& line, std::uint64_t& code, std::size_t& size) override;

  private:
    class NullSink : public ByteSink {
      public:
        void write(std::string_view) override {}
    };
    NullSink sink_;
    OutputBuffer discarded_{sink_};
    Assembler as_{discarded_, discarded_};
};

} // namespace okra

// Errors, warnings and fatal errors, printed on standard output with the line's position.
#pragma once

#include "output_buffer.h"
#include "run_state.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace okra {

// Ends the run at once with status 255; the message is printed by the driver.
class FatalError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Reporter {
  public:
    Reporter(const RunState& state, OutputBuffer& out) : state_(state), out_(out) {}

    void error(std::string_view message);
    void warning(std::string_view message);
    [[noreturn]] void fatal(const std::string& message) { throw FatalError(message); }
    long errors() const { return errors_; }
    // Errors and warnings printed so far: a line that printed one is never replayed.
    long messages() const { return errors_ + warnings_; }
    void count_error() { ++errors_; }

  private:
    void prefix();

    const RunState& state_;
    OutputBuffer& out_;
    long errors_ = 0;
    long warnings_ = 0;
};

} // namespace okra

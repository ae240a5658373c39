// The operand field and the scan position shared by the evaluator and its callers.
#pragma once

#include "fields.h"

#include <cstddef>
#include <string_view>

namespace okra {

class Operand {
  public:
    Operand() = default;
    // The byte after `text` must be a NUL: the scan stops there without a bounds test.
    explicit Operand(std::string_view text) : text_(text) {}

    // The character at the scan position, NUL at the end. With an `offset`, only while every
    // character before it was not NUL.
    char peek(std::size_t offset = 0) const { return text_.data()[position_ + offset]; }
    // Never moves past the end of the field.
    void step() { position_ += position_ < text_.size(); }
    void step(std::size_t count) {
        position_ = position_ + count < text_.size() ? position_ + count : text_.size();
    }
    void skip_blanks() {
        while (is_blank(peek()))
            step();
    }
    bool at_end() const { return position_ >= text_.size(); }
    std::size_t position() const { return position_; }
    void set_position(std::size_t position) { position_ = position; }
    std::string_view text() const { return text_; }
    std::string_view rest() const { return text_.substr(position_); }

  private:
    std::string_view text_{""};
    std::size_t position_ = 0;
};

} // namespace okra

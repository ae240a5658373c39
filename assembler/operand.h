// The operand field and the scan position shared by the evaluator and its callers.
#pragma once

#include "fields.h"

#include <cstddef>
#include <string_view>

namespace okra {

class Operand {
  public:
    Operand() = default;
    explicit Operand(std::string_view text) : text_(text) {}

    // The character at the scan position (plus `offset`), NUL past the end.
    char peek(std::size_t offset = 0) const {
        std::size_t at = position_ + offset;
        return at < text_.size() ? text_[at] : '\0';
    }
    // Never moves past the end of the field.
    void step(std::size_t count = 1) {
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
    std::string_view text_;
    std::size_t position_ = 0;
};

} // namespace okra

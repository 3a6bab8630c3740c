#include "textio/list_write.hpp"

#include <cstring>

#include "textio/channels.hpp"
#include "textio/format.hpp"

namespace textio {

ListWriter::ListWriter(int unit) : line_(unit) {}

ListWriter::~ListWriter() { line_.end(); }

void ListWriter::put(std::string_view s) {
  if (!s.empty()) std::memcpy(line_.room(s.size()), s.data(), s.size());
}

void ListWriter::leading_blank() {
  *line_.room(1) = ' ';
  started_ = true;
}

void ListWriter::new_line() {
  line_.next();
  leading_blank();
}

// The first item of a line, or a number that does not fit on it.
void ListWriter::start_number_item() {
  if (started_) {
    new_line();
  } else {
    leading_blank();
  }
  after_number_ = true;
}

ListWriter& ListWriter::text(std::string_view s) {
  if (!started_) {
    leading_blank();
  } else {
    if (after_number_) *line_.room(1) = ' ';
    if (!fits(s.size())) new_line();
  }
  after_number_ = false;
  // A text longer than what is left of a whole line is continued.
  while (!fits(s.size())) {
    const std::size_t left = kLineWidth - column();
    put(s.substr(0, left));
    s.remove_prefix(left);
    new_line();
  }
  put(s);
  return *this;
}

ListWriter& ListWriter::flag(bool v) {
  number_item(2);
  std::memcpy(line_.room(2), v ? " T" : " F", 2);
  return *this;
}

}  // namespace textio

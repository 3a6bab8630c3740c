#include "textio/list_write.hpp"

#include <cstring>

#include "textio/channels.hpp"
#include "textio/format.hpp"

namespace textio {

namespace {
// A line holds at most 80 characters but for a text longer than a whole
// line, which is continued; some room past that saves asking again.
constexpr std::size_t kLineRoom = 128;
}  // namespace

ListWriter::ListWriter(int unit) : unit_(unit), base_(record_begin(unit, kLineRoom)), cap_(kLineRoom) {}

ListWriter::~ListWriter() { record_end(unit_, used_); }

void ListWriter::grow(std::size_t n) {
  cap_ = used_ + n + kLineRoom;
  base_ = record_room(unit_, cap_);
}

void ListWriter::put(std::string_view s) {
  if (!s.empty()) std::memcpy(room(s.size()), s.data(), s.size());
}

void ListWriter::new_line() {
  record_end(unit_, used_);
  base_ = record_begin(unit_, kLineRoom);
  cap_ = kLineRoom;
  used_ = 0;
  *room(1) = ' ';
  started_ = true;
}

void ListWriter::start_number_item(int width) {
  if (!started_) {
    *room(1) = ' ';
    started_ = true;
  } else if (column() + static_cast<std::size_t>(width) > kLineWidth) {
    new_line();
  }
  after_number_ = true;
}

ListWriter& ListWriter::text(std::string_view s) {
  if (!started_) {
    *room(1) = ' ';
    started_ = true;
  } else {
    if (after_number_) *room(1) = ' ';
    if (column() + s.size() > kLineWidth) new_line();
  }
  after_number_ = false;
  // A text longer than what is left of a whole line is continued.
  while (column() + s.size() > kLineWidth) {
    std::size_t room_left = kLineWidth - column();
    put(s.substr(0, room_left));
    s.remove_prefix(room_left);
    new_line();
  }
  put(s);
  return *this;
}

ListWriter& ListWriter::flag(bool v) {
  number_item(2);
  std::memcpy(room(2), v ? " T" : " F", 2);
  return *this;
}

}  // namespace textio

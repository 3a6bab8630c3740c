#include "textio/list_write.hpp"

#include <cstring>

#include "textio/channels.hpp"
#include "textio/format.hpp"

namespace textio {

ListWriter::ListWriter(int unit) : unit_(unit), out_(&begin_record(unit)), line_start_(out_->size()) {}

ListWriter::~ListWriter() {
  spill();
  end_record(unit_);
}

void ListWriter::spill() {
  if (used_ == 0) return;
  out_->append(block_, used_);
  used_ = 0;
}

void ListWriter::put(std::string_view s) {
  if (s.size() <= kBlock) {
    if (!s.empty()) std::memcpy(room(s.size()), s.data(), s.size());
  } else {
    spill();
    out_->append(s);
  }
}

void ListWriter::new_line() {
  spill();
  end_record(unit_);
  out_ = &begin_record(unit_);
  line_start_ = out_->size();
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

ListWriter& ListWriter::dreal(double v) {
  number_item(24);
  spill();
  put_list_double(*out_, v);
  return *this;
}

}  // namespace textio

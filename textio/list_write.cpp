#include "textio/list_write.hpp"

#include "textio/channels.hpp"
#include "textio/format.hpp"

namespace textio {

namespace {
constexpr std::size_t kLineWidth = 80;
}

ListWriter::ListWriter(int unit) : unit_(unit), out_(&begin_record(unit)), line_start_(out_->size()) {}

ListWriter::~ListWriter() { end_record(unit_); }

void ListWriter::new_line() {
  end_record(unit_);
  out_ = &begin_record(unit_);
  line_start_ = out_->size();
  out_->push_back(' ');
  started_ = true;
}

void ListWriter::number_item(int width) {
  if (!started_) {
    out_->push_back(' ');
    started_ = true;
  } else if (column() + static_cast<std::size_t>(width) > kLineWidth) {
    new_line();
  }
  after_number_ = true;
}

ListWriter& ListWriter::text(std::string_view s) {
  if (!started_) {
    out_->push_back(' ');
    started_ = true;
  } else {
    if (after_number_) out_->push_back(' ');
    if (column() + s.size() > kLineWidth) new_line();
  }
  after_number_ = false;
  // A text longer than what is left of a whole line is continued.
  while (column() + s.size() > kLineWidth) {
    std::size_t room = kLineWidth - column();
    out_->append(s.substr(0, room));
    s.remove_prefix(room);
    new_line();
  }
  out_->append(s);
  return *this;
}

ListWriter& ListWriter::i32(std::int32_t v) {
  number_item(12);
  put_i(*out_, v, 12);
  return *this;
}

ListWriter& ListWriter::i16(std::int16_t v) {
  number_item(7);
  put_i(*out_, v, 7);
  return *this;
}

ListWriter& ListWriter::flag(bool v) {
  number_item(2);
  out_->append(v ? " T" : " F");
  return *this;
}

ListWriter& ListWriter::real(float v) {
  number_item(15);
  put_list_real(*out_, v);
  return *this;
}

ListWriter& ListWriter::dreal(double v) {
  number_item(24);
  put_list_double(*out_, v);
  return *this;
}

}  // namespace textio

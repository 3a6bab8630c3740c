#include "textio/record_room.hpp"

namespace textio {

namespace {
// Apart, so that a channel's record, grown far more often, does not pay for
// a text's resize.
[[gnu::noinline]] char* resized(std::string& text, std::size_t n) {
  text.resize(n);
  return text.data();
}
}  // namespace

void RecordRoom::grow(std::size_t n) {
  cap_ = used_ + n + kRecordStep;
  base_ = text_ ? resized(*text_, cap_) : record_room(unit_, cap_);
}

}  // namespace textio

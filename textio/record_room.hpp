// The room a record builder lays its record out in, a field at a time:
// room(n) gives where the next n characters go.
//
// A channel's record is laid out in the channel's own buffer (see
// record_begin), so nothing is copied when it ends; an internal write's
// record in the text it is given. The room grows by kRecordStep past what a
// field asks for, so a record asks for more only once it outgrows that.
#pragma once

#include <cstddef>
#include <string>

#include "textio/channels.hpp"
#include "textio/list_read.hpp"

namespace textio {

// Room a record starts with and grows by: a math_output.txt record is 72
// characters, a free-format line 80, a table row of 999 columns 10 000.
constexpr std::size_t kRecordStep = 256;

class RecordRoom {
 public:
  // The next record of channel `unit`, begun at once.
  explicit RecordRoom(int unit) : unit_(unit) { begin(); }
  // A record of the internal unit, laid out in `text`, which the room
  // resizes as it grows: the text may then be longer than the record, which
  // is used() characters. Only the text's address is taken here.
  explicit RecordRoom(std::string& text) : unit_(kInternalUnit), text_(&text) {}
  RecordRoom(const RecordRoom&) = delete;
  RecordRoom& operator=(const RecordRoom&) = delete;

  char* room(std::size_t n) {
    if (used_ + n > cap_) grow(n);
    char* p = base_ + used_;
    used_ += n;
    return p;
  }
  std::size_t used() const { return used_; }
  const char* data() const { return base_; }
  int unit() const { return unit_; }

  // A channel's record only: the characters laid out become the record,
  // with its line end, once (a second end does nothing). next() then begins
  // the channel's next record. A next record whose begin ended the run (a
  // failed write, an interrupt) is not ended: its room was never given.
  void end() {
    if (!base_ || text_) return;
    record_end(unit_, used_);
    base_ = nullptr;
  }
  void next() {
    end();
    begin();
  }

 private:
  void begin() {
    base_ = record_begin(unit_, kRecordStep);
    cap_ = kRecordStep;
    used_ = 0;
  }
  // Room for n more characters than used_, and kRecordStep past that.
  [[gnu::noinline]] void grow(std::size_t n);

  char* base_ = nullptr;  // the record's first character
  std::size_t used_ = 0;
  std::size_t cap_ = 0;  // room at base_
  int unit_ = 0;
  std::string* text_ = nullptr;  // an internal write's text, or null for a channel
};

}  // namespace textio

// A channel's bytes: a window of the file being read, or records waiting to
// be written out. The room is not cleared before it is filled, and it stays
// from file to file on a channel until it is released.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace textio {

class Bytes {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return p_.get(); }
  void clear() { size_ = 0; }
  std::size_t capacity() const { return cap_; }
  void release() {
    p_.reset();
    size_ = cap_ = 0;
  }
  void append(const char* s, std::size_t n) {
    if (n > 0) std::memcpy(room(n), s, n);
    size_ += n;
  }
  void append(std::string_view s) { append(s.data(), s.size()); }
  void push_back(char c) {
    *room(1) = c;
    ++size_;
  }
  // Forgets the first n bytes; the rest moves to the front.
  void drop_front(std::size_t n) {
    if (n == 0) return;
    std::memmove(p_.get(), p_.get() + n, size_ - n);
    size_ -= n;
  }
  // The line end after a record, in room given with the record.
  void end_line(bool crlf) {
    char* p = p_.get() + size_;
    if (crlf) *p++ = '\r';
    *p = '\n';
    size_ += crlf ? 2 : 1;
  }
  // At least n bytes of room after the bytes held. The bytes held are kept,
  // and so is what a record builder laid out in the room before.
  char* room(std::size_t n) {
    if (cap_ - size_ < n) grow(size_ + n);
    return p_.get() + size_;
  }
  void grew(std::size_t n) { size_ += n; }

 private:
  [[gnu::noinline]] void grow(std::size_t need) {
    const std::size_t cap = std::max(need, 2 * cap_);
    auto p = std::make_unique_for_overwrite<char[]>(cap);
    if (cap_ > 0) std::memcpy(p.get(), p_.get(), cap_);
    p_ = std::move(p);
    cap_ = cap;
  }

  std::unique_ptr<char[]> p_;
  std::size_t size_ = 0;
  std::size_t cap_ = 0;
};

}  // namespace textio

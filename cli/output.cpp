// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "os/files.h"

namespace poteri::cli {

namespace {

// Carries output through a 64 KiB buffer to a file descriptor and remembers the first failure.
// GuardStandardStreams must run first: it records in startedClosed which slots it filled, and
// WriteAll then fails on those with EBADF instead of losing text in the null device. Stream text
// collects in the buffer until Drain passes it to WriteAll. Finish must end the output, since
// destruction does not flush.
constexpr std::size_t kBufferSize = 1 << 16;

// Standard input, output and error as the program found them: true for a
// slot it was started without, now held by /dev/null.
bool startedClosed[3] = {false, false, false};

bool StartedClosed(int descriptor) {
  return descriptor >= 0 && descriptor < 3 && startedClosed[descriptor];
}

}  // namespace

void GuardStandardStreams() {
  for (int descriptor = 0; descriptor < 3; ++descriptor) {
    if (os::IsOpen(descriptor))
      continue;
    // open() takes the lowest free slot, which is this one.
    const int held = open(os::kNullDevice, O_RDWR);
    startedClosed[descriptor] = held == descriptor;
    if (held > descriptor)
      close(held);
  }
}

DescriptorBuffer::DescriptorBuffer(int descriptor) : descriptor_(descriptor) {
  buffer_.resize(kBufferSize);
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool DescriptorBuffer::WriteAll(const char* text, std::size_t size) {
  if (failure_ != 0)
    return false;
  if (StartedClosed(descriptor_)) {
    failure_ = EBADF;
    return false;
  }
  while (size > 0) {
    const std::ptrdiff_t written = os::Write(descriptor_, text, size);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      // A write that returns 0 sets no errno, so EIO stands in for the reason.
      failure_ = written < 0 ? errno : EIO;
      return false;
    }
    text += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool DescriptorBuffer::Drain() {
  const bool written = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // The buffer is emptied even after a failure; failure_ then makes later writes fail too.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return written;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (!Drain())
    return traits_type::eof();
  // An eof argument asks only for a flush, so success is reported with some value other than eof.
  if (traits_type::eq_int_type(c, traits_type::eof()))
    return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize DescriptorBuffer::xsputn(const char* text, std::streamsize size) {
  if (size <= epptr() - pptr()) {
    std::memcpy(pptr(), text, static_cast<std::size_t>(size));
    pbump(static_cast<int>(size));
    return size;
  }
  // Pending text goes first to keep the order, then the new text bypasses the buffer. With 65530
  // bytes pending, 10 more exceed the 6 left and take this path.
  if (!Drain() || !WriteAll(text, static_cast<std::size_t>(size)))
    return 0;
  return size;
}

int DescriptorBuffer::sync() {
  return Drain() ? 0 : -1;
}

StandardOutput::StandardOutput() : buffer_(STDOUT_FILENO), stream_(&buffer_) {}

void StandardOutput::Finish() {
  // The flush reaches Drain through sync, so Failure must be asked afterwards to cover the last
  // bytes.
  stream_.flush();
  if (const std::string failure = Failure(); !failure.empty())
    throw OutputError(failure);
}

std::string StandardOutput::Failure() const {
  if (buffer_.Failure() != 0)
    return std::string("cannot write standard output: ") + std::strerror(buffer_.Failure());
  return stream_ ? std::string() : std::string("cannot write standard output");
}

}  // namespace poteri::cli

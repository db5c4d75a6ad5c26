// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "text/refusal.h"

namespace poteri::cli {

// A write that did not reach its file; the message names the file and why.
class OutputError : public text::Refusal {
 public:
  using text::Refusal::Refusal;
};

// Fills the slots of standard input, output and error that the program was
// started without with /dev/null, so that no file the program opens later
// takes their place and receives what was meant for them. Call before any
// file is opened.
void GuardStandardStreams();

// A buffer that writes to a file descriptor and keeps why the first write
// failed; once one has failed, nothing more is written.
class DescriptorBuffer : public std::streambuf {
 public:
  // The descriptor stays open. A stream the program was started without
  // fails at its first write.
  explicit DescriptorBuffer(int descriptor);

  // The error number of the first write that failed, or 0.
  int Failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  int sync() override;

 private:
  bool Drain();
  bool WriteAll(const char* text, std::size_t size);

  int descriptor_;
  std::vector<char> buffer_;
  int failure_ = 0;
};

// The program's standard output, every write checked: Finish flushes it and
// raises OutputError when any write failed.
class StandardOutput {
 public:
  StandardOutput();
  std::ostream& Stream() { return stream_; }
  // Flushes what is buffered; raises OutputError if the output is not all
  // written.
  void Finish();
  // Why a write failed, or nothing while none has.
  std::optional<text::Message> Failure() const;

 private:
  DescriptorBuffer buffer_;
  std::ostream stream_;
};

}  // namespace poteri::cli

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <utility>

#include "text/catalogue.h"

namespace poteri::text {

// An error whose reason is a message of the catalogue: what() says it in the
// language the command line speaks, Reason() in any other, such as the
// language of the data a refused row is written into.
class Refusal : public std::runtime_error {
 public:
  explicit Refusal(Message reason)
      : std::runtime_error(reason.Spoken()), reason_(std::move(reason)) {}
  template <class... Fillers>
  explicit Refusal(Key key, const Fillers&... fillers) : Refusal(Message(key, fillers...)) {}

  const Message& Reason() const { return reason_; }

 private:
  Message reason_;
};

}  // namespace poteri::text

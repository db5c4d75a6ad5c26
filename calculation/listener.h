// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/selection/selection_tracer.h"
#include "form/tracer.h"

namespace poteri {

// Hears a calculation's handlers as they run: the working of each, and the
// sections the cable selection tries.
class Listener : public Tracer, public SelectionTracer {};

}  // namespace poteri

// SPDX-License-Identifier: GPL-3.0-or-later
// Compiles the precompiled headers that the test programs reuse.

// What each program's --version says after its name and version: who holds
// the copyright and the licence the programs are given under, which the
// LICENSE file of the sources holds in full.
#pragma once

#include <string_view>

namespace pendrel {

/// The lines that follow "NAME (Pendrel) VERSION", each with its line end.
inline constexpr std::string_view licence_notice =
    "Copyright (c) 2026 The Pendrel developers\n"
    "MIT License (the LICENSE file): free to use, change and pass on; no warranty.\n";

}  // namespace pendrel

// pendrel --list [REF...]: the references that the index lists, in catalogue
// order, one a line: the reference as the manual writes it, a tab, and the
// first line of its passage that holds more than blanks, trimmed and cut to
// 240 bytes. Each chapter or annex file is read once from its start, only as
// far as its listed lines need.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "console/buffered_writer.h"
#include "shell/command_manual.h"

namespace pendrel {

/// Lists the references of the manual in `folder`; with `refs`, only those and
/// the ones under them (3.5 gives 3.5, its paragraphs and its subsections), in
/// catalogue order, each once. Statuses and reports as run_show_command: 1 when
/// a REF is not written as a reference or nothing under it is listed, 2 after
/// a failure of the data set; stops at a failed write. The list goes to
/// `out`, a buffer at a time.
int run_list_command(const Catalogue& catalogue, const std::string& folder, const std::vector<std::string>& refs,
                     WriteSink out, std::ostream& err);

/// The same for a manual already open: its settings and its index, which
/// may have been made in memory rather than read from an index file.
int list_manual(const CommandManual& manual, const std::vector<std::string>& refs, WriteSink out,
                std::ostream& err);

}  // namespace pendrel

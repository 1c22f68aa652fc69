// The state of one run of the reader: the console, the catalogue it reads
// with (the first edition's, or the later edition its folder holds) and its
// annexes, the settings and the reference index (filled once: at start-up
// for the first edition, at the first need in an edition's folder), the save
// file that lives from the first S[ave] to the farewell, and the chapter
// files' line tables that the chapter dialog builds as it needs them.
// Created by the program entry; it cannot be copied or moved, since the
// console's before-wait hook writes out the save file it holds.
#pragma once

#include <iosfwd>
#include <optional>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/configuration.h"
#include "catalogue/documents.h"
#include "catalogue/edition.h"
#include "catalogue/reference_index.h"
#include "console/console.h"
#include "lookup/line_table.h"
#include "lookup/term_list.h"
#include "viewer/save_file.h"

namespace pendrel {

struct Session {
  /// A run on the console of `in` and `terminal` with the references of
  /// `catalogue`, whose before-wait hook writes out the save file while it is open.
  Session(std::istream& in, WriteSink terminal, const Catalogue& catalogue)
      : Session(make_console(in, std::move(terminal)), catalogue) {}
  /// The same on the console of the descriptor `in`, read without a stream.
  Session(int in, WriteSink terminal, const Catalogue& catalogue)
      : Session(make_console(in, std::move(terminal)), catalogue) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  Session(Session&&) = delete;
  Session& operator=(Session&&) = delete;

  /// Reads from now on with the catalogue of `later`, which the session keeps.
  void read_edition(Edition later) {
    edition = std::move(later);
    catalogue = &edition->built.catalogue;
    annexes = annex_documents(*catalogue);
    index = ReferenceIndex(*catalogue);
    console.utf8_text = true;  // a later edition's release is UTF-8
  }

  Console console;
  std::optional<Edition> edition;  // the folder's later edition; none: the first edition
  // The folder holds an edition whose file, with the index and the save
  // file's guard list, is read when something first needs them (shell/manual_need.h).
  bool edition_waiting = false;
  const Catalogue* catalogue;
  std::vector<Document> annexes;  // as the annex menu opens them
  Settings settings;
  ReferenceIndex index;  // of `catalogue`
  SaveFile save;
  ChapterLineTables line_tables;
  TermsShelf terms;  // the folder's index of terms, read when the chapter dialog first needs it

 private:
  Session(Console made, const Catalogue& of)
      : console(std::move(made)), catalogue(&of), annexes(annex_documents(of)), index(of) {
    set_before_wait(console, [this] { flush_if_open(save.file); });
  }
};

}  // namespace pendrel

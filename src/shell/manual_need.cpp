/*
 * Puts off the reading of an edition until something needs it, with the session's edition_waiting
 * as the one switch: the first call clears it and loads, later calls return at once.
 */
#include "shell/manual_need.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/edition.h"

namespace pendrel {

void read_waiting_manual(Session& session) {
  if (!session.edition_waiting) return;
  // Once, whatever follows: a failure here ends the run.
  session.edition_waiting = false;
  // The order counts: the guard list is made from the session's catalogue, so the edition is taken
  // in before it.
  session.read_edition(load_edition(edition_file_name));
  session.save.manual_files = manual_files(session.settings, *session.catalogue);
  load_reference_index(session.settings, session.index);
}

ViewerFollow following_after_manual(Session& session, ViewerFollow follow) {
  if (!session.edition_waiting) return follow;
  ViewerFollow after;
  // Both wrappers hold the session by reference, so it must outlive the follower returned. They
  // test the flag at each call, not when they are made.
  after.show = [&session, show = std::move(follow.show)](Console& console, std::string_view reference, SaveFile& save,
                                                         bool saving, const std::function<void()>& before_showing) {
    read_waiting_manual(session);
    return show(console, reference, save, saving, before_showing);
  };
  after.list = [&session, list = std::move(follow.list)](Console& console, std::span<const std::string> lines,
                                                         SaveFile& save, bool saving,
                                                         const std::function<void()>& before_showing) {
    read_waiting_manual(session);
    return list(console, lines, save, saving, before_showing);
  };
  return after;
}

}  // namespace pendrel

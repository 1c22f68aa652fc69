#include "shell/program.h"

#include <istream>
#include <ostream>
#include <string>

#include "console/failure.h"
#include "shell/main_menu.h"
#include "screen/screen.h"
#include "viewer/notice_screens.h"

namespace pendrel {
namespace {

void main_sequence(Session& session) {
  Console& console = session.console;
  clear_screen(console);
  write_line_ends(console, 3);
  write_line(console, "Welcome to the Ada Language Reference Manual.");
  write_line(console, "Please be patient during initialization.");
  flush_console(console);  // the greeting shows while a slow start-up reads its files
  session.settings = read_configuration(configuration_file_name);
  session.save.name = session.settings.save_file;
  session.index = load_reference_index(session.settings);
  show_notice_screen(console, session.settings.screen_notice_file);
  show_notice_pages(console, session.settings.paged_notice_file);
  write_line(console, "         End of Initializations");
  run_main_menu(session);
  say_farewell(session);
}

}  // namespace

int run_program(std::istream& in, std::ostream& out) {
  Session session;
  session.console = make_console(in, out);
  session.console.flush_before_read = &session.save.file;
  int status = 0;
  try {
    main_sequence(session);
  } catch (const Failure& failure) {
    write_line(session.console, "Exception never handled: " + std::string(failure_name(failure.kind)));
    write_line(session.console, report_second_line(failure));
    status = 1;
  }
  close_quietly(session.save.file);
  flush_console(session.console);
  return status;
}

}  // namespace pendrel

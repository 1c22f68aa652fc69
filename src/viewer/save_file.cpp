#include "viewer/save_file.h"

namespace pendrel {

void begin_saved_piece(SaveFile& save, std::string_view heading, std::string_view subject, SubjectEnd end) {
  if (!file_is_open(save.file)) create_for_writing(save.file, save.name);
  write_line(save.file, heading);
  if (end == SubjectEnd::line) {
    write_line(save.file, subject);
  } else {
    write_text(save.file, subject);
  }
  write_line_ends(save.file, 2);
}

void save_line(SaveFile& save, std::string_view text) { write_line(save.file, text); }

void end_saved_piece(SaveFile& save) { write_line_ends(save.file, 3); }

void close_save_file(SaveFile& save) {
  if (file_is_open(save.file)) close_file(save.file);
}

}  // namespace pendrel

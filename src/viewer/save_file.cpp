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

std::string spell_reference(std::string_view key_field) {
  std::string spelled;
  for (char c : key_field) {
    switch (c) {
      case ' ': break;
      case 'C': case 'c': spelled += "Chapter "; break;
      case 'S': case 's': spelled += " Section "; break;
      case 'V': case 'v': spelled += "."; break;
      case 'P': case 'p': spelled += " Paragraph "; break;
      default: spelled += c;
    }
  }
  return spelled;
}

}  // namespace pendrel

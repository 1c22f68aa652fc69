#include "lookup/search_hits.h"

#include <vector>

#include "console/input_file.h"

namespace pendrel {
namespace {

constexpr std::size_t piece_size = 16 * 1024;  // the most of the line read at once

// Reads the line at `start` of the file again, through a handle of its own,
// and writes it without its leading blanks.
void write_line_again(CommandOutput& out, const std::string& file, InputPosition start) {
  InputFile again;
  open_for_reading(again, file);
  seek_file(again, start);
  std::vector<char> piece(piece_size);
  bool leading = true;
  while (!at_file_end(again)) {
    std::string_view text = read_line_view(again, piece);
    if (leading) {
      std::size_t first = text.find_first_not_of(' ');
      text = first == std::string_view::npos ? std::string_view() : text.substr(first);
      leading = text.empty();
    }
    put_text(out, text);
    if (last_read_ended_line(again)) break;
  }
}

}  // namespace

void write_hit(CommandOutput& out, const PassageHit& hit, const std::string& file) {
  const HitPlace& place = hit.place;
  if (place.catalogue && place.key_position >= 0) {
    put_text(out, place.catalogue->manual_reference(place.key_position));
  } else {
    if (place.chapter > 0) {
      put_text(out, "Chapter ");
      put_number(out, place.chapter);
    } else {
      put_text(out, "Annex ");
      put_text(out, std::string_view(&place.annex, 1));
    }
    put_text(out, " line ");
    put_number(out, hit.first_file_line);
  }
  put_text(out, "\t");
  if (hit.reread) {
    write_line_again(out, file, hit.reread_at);
  } else {
    put_text(out, hit.first_line);
  }
  if (hit.matches > 1) {
    put_text(out, "\t(");
    put_number(out, hit.matches - 1);
    put_text(out, " more)");
  }
  put_text(out, "\n");
}

}  // namespace pendrel

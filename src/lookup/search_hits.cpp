#include "lookup/search_hits.h"

#include <ostream>
#include <vector>

#include "console/input_file.h"

namespace pendrel {
namespace {

constexpr std::size_t piece_size = 16 * 1024;  // the most of the line read at once

// Reads the line at `start` of the file again, through a handle of its own,
// and writes it without its leading blanks.
void write_line_again(std::ostream& out, const std::string& file, InputPosition start) {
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
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (last_read_ended_line(again)) break;
  }
}

}  // namespace

void write_hit(std::ostream& out, const PassageHit& hit, const std::string& file) {
  const HitPlace& place = hit.place;
  if (place.catalogue && place.key_position >= 0) {
    out << place.catalogue->manual_reference(place.key_position);
  } else if (place.chapter > 0) {
    out << "Chapter " << place.chapter << " line " << hit.first_file_line;
  } else {
    out << "Annex " << place.annex << " line " << hit.first_file_line;
  }
  out << '\t';
  if (hit.reread) {
    write_line_again(out, file, hit.reread_at);
  } else {
    out << hit.first_line;
  }
  if (hit.matches > 1) out << "\t(" << hit.matches - 1 << " more)";
  out << '\n';
}

}  // namespace pendrel

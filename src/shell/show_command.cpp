#include "shell/show_command.h"

#include <algorithm>
#include <cerrno>
#include <ostream>

#include "catalogue/catalogue.h"
#include "lookup/passage_lookup.h"
#include "lookup/passage_text.h"
#include "lookup/reference_text.h"
#include "shell/command_manual.h"
#include "shell/command_output.h"

namespace pendrel {
namespace {

constexpr int shown = 0;
constexpr int no_reference = 1;
constexpr int data_set_failed = 2;

struct Shown {
  std::string reference;  // as the manual writes it
  std::vector<std::string> lines;
};

void report_no_reference(std::ostream& err, const std::string& ref) {
  err << "pendrel: " << ref << " is not a reference of the manual\n";
}

}  // namespace

int run_show_command(const std::string& folder, const std::vector<std::string>& refs, std::ostream& out,
                     std::ostream& err) {
  CommandManual manual;
  try {
    manual = open_command_manual(folder);
  } catch (const Failure& failure) {
    report_data_set_failure(err, failure);
    return data_set_failed;
  }
  int status = shown;
  for (const std::string& ref : refs) {
    std::optional<ReferenceAnswerText> answers = parse_reference_text(ref);
    if (!answers) {
      err << "pendrel: " << ref << " is not written as a reference (3.5.4(9), 3.5.4, 3.5(2), 3.5, 3 or C3S5V4P9)\n";
      status = std::max(status, no_reference);
      continue;
    }
    Shown passage;
    try {
      Passage found = look_up_passage(*answers, manual.settings, manual.index);
      passage.reference = manual_reference(key_position(found.key_field));
      passage.lines = reading_file(found.chapter_file, [&] { return passage_text(found); });
    } catch (const Failure& failure) {
      if (failure.kind == FailureKind::out_of_range) {
        report_no_reference(err, ref);
        status = std::max(status, no_reference);
      } else {
        report_data_set_failure(err, failure);
        status = data_set_failed;
      }
      continue;
    }
    errno = 0;
    if (refs.size() > 1) out << passage.reference << '\n';
    for (const std::string& line : passage.lines) out << line << '\n';
    if (int error = output_error(out)) return finish_output(out, err, status, error);
  }
  return finish_output(out, err, status);
}

}  // namespace pendrel

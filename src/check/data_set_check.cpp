#include "check/data_set_check.h"

#include <unistd.h>

#include <array>
#include <optional>
#include <ostream>
#include <system_error>

#include "catalogue/catalogue.h"
#include "catalogue/configuration.h"
#include "catalogue/reference_index.h"
#include "console/failure.h"
#include "console/input_file.h"
#include "lookup/passage_bounds.h"
#include "lookup/reference_display.h"
#include "lookup/reference_key.h"

namespace pendrel::check {
namespace fs = std::filesystem;

int Findings::errors() const {
  int n = 0;
  for (const auto& problem : problems) n += problem.severity == Severity::error;
  return n;
}

int Findings::warnings() const { return static_cast<int>(problems.size()) - errors(); }

namespace {

struct SettingInfo {
  std::string_view name;  // as the configuration's lines are named
  std::string_view role;  // the file it names, in a message
};

constexpr std::array<SettingInfo, setting_count + 1> settings_info{{{"", ""},
                                                                    {"index file name", "index file"},
                                                                    {"credits file name", "credits file"},
                                                                    {"paged notice file name", "paged notice"},
                                                                    {"document directory", "document directory"},
                                                                    {"save file name", "save file"},
                                                                    {"main-menu text file name", "main menu"},
                                                                    {"annex-menu text file name", "annex menu"},
                                                                    {"chapter-menu text file name", "chapter menu"},
                                                                    {"screen notice file name", "screen notice"}}};

constexpr int index_setting = 1;
constexpr int document_setting = 4;
constexpr int save_setting = 5;
constexpr int chapter_count = 14;
/// A configuration line is read in pieces of this many characters.
constexpr std::size_t setting_piece = setting_size;

std::string setting_label(int s) {
  return "setting " + std::to_string(s) + " (" + std::string(settings_info[static_cast<std::size_t>(s)].name) + ")";
}

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string counted(long long n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

/// A name as the reader opens it: up to its first zero character.
std::string as_name(std::string_view setting) { return std::string(setting.substr(0, setting.find('\0'))); }

std::string first_lowered(std::string text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

std::string_view opening_failure(FailureKind kind) {
  return kind == FailureKind::missing_file ? " is missing (missing_file)" : " cannot be read (file_refused)";
}

class Checker {
 public:
  explicit Checker(fs::path dir) : dir_(std::move(dir)) {}

  Findings run() {
    if (read_settings()) {
      for (int s = 1; s <= setting_count; ++s) {
        if (!setting_[static_cast<std::size_t>(s)]) continue;
        if (s == document_setting) {
          check_documents();
        } else if (s == save_setting) {
          check_save_file();
        } else {
          check_named_file(s);
        }
      }
      if (index_readable_) read_index();
      check_start_lines_and_passages();
    }
    for (int position = 0; position < catalogue_size; ++position) {
      findings_.keys_listed += index_.start_line[static_cast<std::size_t>(position)] > 0;
    }
    return std::move(findings_);
  }

 private:
  void report(Severity severity, const std::string& file, int line, std::string message) {
    findings_.problems.push_back({severity, file, line, std::move(message)});
  }
  void error(const std::string& file, int line, std::string message) {
    report(Severity::error, file, line, std::move(message));
  }
  void warning(const std::string& file, int line, std::string message) {
    report(Severity::warning, file, line, std::move(message));
  }

  const std::string& setting(int s) const { return *setting_[static_cast<std::size_t>(s)]; }
  int setting_line(int s) const { return setting_line_[static_cast<std::size_t>(s)]; }

  /// Opens a file by its data-set name as the reader would; the failure kind when it cannot.
  std::optional<FailureKind> open(InputFile& file, const std::string& name) {
    try {
      open_for_reading(file, (dir_ / name).string());
      return std::nullopt;
    } catch (const Failure& failure) {
      return failure.kind;
    }
  }

  // The configuration: the nine settings read as the reader reads them, each
  // piece traced to the line it came from, so that a long line can be told
  // apart from the settings it pushes down.
  bool read_settings() {
    const std::string config(configuration_file_name);
    InputFile file;
    if (auto failed = open(file, config)) {
      error(config, 0, *failed == FailureKind::missing_file
                           ? "no such file: the reader takes its nine settings from it (missing_file)"
                           : "the file cannot be read (file_refused)");
      return false;
    }
    std::vector<std::size_t> lengths = line_lengths(file);
    rewind_for_reading(file);

    struct Piece {
      int setting;
      int line;
      std::size_t length;
    };
    std::vector<Piece> pieces;
    int line = 1;
    int ended_before = 0;
    for (int s = 1; s <= setting_count; ++s) {
      try {
        std::string value = read_setting(file);
        pieces.push_back({s, line, value.size()});
        setting_[static_cast<std::size_t>(s)] = as_name(value);
      } catch (const Failure& failure) {
        if (failure.kind == FailureKind::input_ended) {
          ended_before = s;
          break;
        }
        if (failure.kind != FailureKind::out_of_range) throw;
        pieces.push_back({s, line, 0});
      }
      setting_line_[static_cast<std::size_t>(s)] = line;
      if (last_read_ended_line(file)) ++line;
    }

    for (std::size_t first = 0; first < pieces.size();) {
      std::size_t last = first;
      while (last + 1 < pieces.size() && pieces[last + 1].line == pieces[first].line) ++last;
      int at = pieces[first].line;
      std::size_t length = static_cast<std::size_t>(at) <= lengths.size() ? lengths[static_cast<std::size_t>(at - 1)] : 0;
      if (first == last) {
        if (pieces[first].length == 0) {
          error(config, at, "empty line: " + setting_label(pieces[first].setting) + " needs 1 to 35 characters (out_of_range)");
        } else if (length > setting_piece) {
          error(config, at, "line of " + std::to_string(length) + " characters: " + setting_label(pieces[first].setting) +
                                " takes only its first 35, and the other " + std::to_string(length - setting_piece) +
                                " are never read");
        }
      } else {
        error(config, at, long_line_message(length, std::vector<Piece>(pieces.begin() + first, pieces.begin() + last + 1)));
      }
      first = last + 1;
    }
    if (ended_before > 0) {
      int at = lengths.empty() ? 1 : static_cast<int>(lengths.size());
      error(config, at, "the file ends before " + setting_label(ended_before) +
                            ": the reader needs nine settings (input_ended)");
    }
    return true;
  }

  template <typename Piece>
  static std::string long_line_message(std::size_t length, const std::vector<Piece>& pieces) {
    std::string message = "line of " + std::to_string(length) + " characters: " + setting_label(pieces[0].setting) +
                          (length == setting_piece ? " takes all 35" : " takes its first 35");
    std::size_t done = pieces[0].length;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
      if (pieces[i].length > 0) {
        message += ", characters " + std::to_string(done + 1) + " to " + std::to_string(done + pieces[i].length) +
                   " are read as " + setting_label(pieces[i].setting);
        done += pieces[i].length;
      } else {
        message += ", the line end after them is read as an empty " + setting_label(pieces[i].setting) +
                   " (out_of_range)";
      }
    }
    if (done < length) message += ", and the other " + std::to_string(length - done) + " are never read";
    if (pieces.back().setting < setting_count) {
      message += "; every later setting moves down by " + counted(static_cast<long long>(pieces.size() - 1), "line");
    } else {
      message += "; the lines after it are never read";
    }
    return message;
  }

  /// The length of every line of a file, each read whole.
  static std::vector<std::size_t> line_lengths(InputFile& file) {
    std::vector<char> buffer(1 << 16);
    std::vector<std::size_t> lengths;
    for (;;) {
      try {
        lengths.push_back(read_line(file, buffer));
      } catch (const Failure&) {
        return lengths;
      }
    }
  }

  void check_named_file(int s) {
    const std::string& name = setting(s);
    InputFile file;
    if (auto failed = open(file, name)) {
      error(std::string(configuration_file_name), setting_line(s),
            std::string(settings_info[static_cast<std::size_t>(s)].role) + " " + in_quotes(name) +
                std::string(opening_failure(*failed)));
    } else if (s == index_setting) {
      index_readable_ = true;
    }
  }

  void check_save_file() {
    const std::string& name = setting(save_setting);
    fs::path path = dir_ / name;
    std::error_code ignored;
    std::string what;
    if (fs::is_directory(path, ignored)) {
      what = " is a folder (file_refused at the first S[ave])";
    } else if (!fs::is_directory(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ignored)) {
      what = " cannot be made: its folder does not exist (missing_file at the first S[ave])";
    } else {
      fs::path probe = fs::exists(path, ignored) ? path : path.parent_path();
      if (::access(probe.c_str(), W_OK) != 0) what = " cannot be written (file_refused at the first S[ave])";
    }
    if (!what.empty()) error(std::string(configuration_file_name), setting_line(save_setting), "save file " + in_quotes(name) + what);
  }

  void check_documents() {
    const std::string& directory = setting(document_setting);
    const std::string config(configuration_file_name);
    int at = setting_line(document_setting);
    bool any_missing = false;
    auto check = [&](const std::string& what, const std::string& name, InputFile& file) {
      auto failed = open(file, name);
      if (failed) {
        error(config, at, what + " " + in_quotes(name) + std::string(opening_failure(*failed)));
        any_missing = true;
      }
      return !failed;
    };
    for (auto [base, what] : {std::pair{"foreward.doc", "foreword"}, {"toc.doc", "table of contents"},
                              {"postscrpt.doc", "postscripts"}}) {
      InputFile file;
      check(what, directory + base, file);
    }
    for (int c = 1; c <= chapter_count; ++c) {
      InputFile file;
      std::string name = chapter_file_name(directory, c);
      if (check("chapter " + std::to_string(c) + " file", name, file)) {
        chapter_name_[static_cast<std::size_t>(c)] = name;
        chapter_lines_[static_cast<std::size_t>(c)] = count_passage_lines(file);
      }
    }
    for (char letter = 'a'; letter <= 'f'; ++letter) {
      InputFile file;
      check(std::string("annex ") + static_cast<char>(letter - 'a' + 'A'), directory + "chap" + letter + ".doc", file);
    }
    if (any_missing && !directory.empty() && directory.back() != '/') {
      warning(config, at, "the document directory " + in_quotes(directory) +
                              " does not end with \"/\": document names are joined to it directly, as in " +
                              in_quotes(chapter_file_name(directory, 1)));
    }
  }

  // The index file, line by line as the reader reads it; a bad line is
  // reported and the reading goes on.
  void read_index() {
    const std::string& name = setting(index_setting);
    InputFile file;
    open(file, name);
    int line = 1;
    std::size_t taken_on_line = 0;  // characters of this line read in earlier pieces
    while (!at_file_end(file)) {
      std::array<char, index_line_size> buffer;
      buffer.fill(' ');
      std::size_t n = read_line(file, buffer);
      try {
        IndexEntry entry = parse_index_line(buffer);
        auto at = static_cast<std::size_t>(entry.position);
        if (listed_on_[at] != 0) {
          std::string key = key_text(entry.position);
          int before = index_.start_line[at];
          warning(name, line,
                  key + " is listed again (before on line " + std::to_string(listed_on_[at]) + ")" +
                      (before == entry.start_line
                           ? ", with the same start line " + std::to_string(before)
                           : ": the later start line " + std::to_string(entry.start_line) + " wins over " +
                                 std::to_string(before)));
        }
        index_.start_line[at] = entry.start_line;
        listed_on_[at] = line;
      } catch (const Failure& failure) {
        if (failure.kind != FailureKind::out_of_range) throw;
        std::string where;
        if (taken_on_line > 0) {
          where = n > 0 ? "characters " + std::to_string(taken_on_line + 1) + " to " + std::to_string(taken_on_line + n) +
                              ", read as a line of their own: "
                        : "the line end after character " + std::to_string(taken_on_line) + ", read as an empty line: ";
        } else if (n == 0) {
          where = "empty line: ";
        } else if (buffer[0] == ' ') {
          where = "the line begins with a blank: ";
        }
        error(name, line, where + first_lowered(failure.detail) + " (out_of_range)");
      }
      if (last_read_ended_line(file)) {
        ++line;
        taken_on_line = 0;
      } else {
        taken_on_line += n;
      }
    }
  }

  // Every listed key against its chapter file, counted as the reference
  // display counts lines, and the end of its passage as the dialog finds it.
  void check_start_lines_and_passages() {
    const std::string index_name = setting_[index_setting] ? setting(index_setting) : std::string();
    for (int position = 0; position < catalogue_size; ++position) {
      int start = index_.start_line[static_cast<std::size_t>(position)];
      KeyNumbers k = key_numbers(position);
      const auto& lines = chapter_lines_[static_cast<std::size_t>(k.chapter)];
      if (start == 0 || !lines) continue;
      const std::string& chapter = chapter_name_[static_cast<std::size_t>(k.chapter)];
      std::string beyond = ", beyond the end of " + in_quotes(chapter) + " (" + counted(*lines, "line") + ")";
      std::string key = key_text(position);
      int at = listed_on_[static_cast<std::size_t>(position)];
      if (start > *lines) error(index_name, at, key + " starts at line " + std::to_string(start) + beyond);
      if (k.section == 0 && k.paragraph == 0) continue;  // a chapter runs to the end of its file
      ReferenceAnswers answers;
      answers.section_given = k.section > 0;
      answers.paragraph_given = k.paragraph > 0;
      answers.subsection_mark = k.subsection > 0;
      std::string field = key;
      field.resize(key_field_size, ' ');
      PassageBounds bounds = find_passage_bounds(field, position, answers, index_);
      if (bounds.open_ended) continue;
      std::string passage = "the passage of " + key;
      if (bounds.end_line == 0) {
        warning(index_name, at,
                passage + " ends where the next reference begins, and the index does not list that one: "
                          "the passage shows no lines");
      } else if (bounds.end_line > *lines) {
        error(index_name, at, passage + " ends at line " + std::to_string(bounds.end_line) + beyond);
      } else if (bounds.end_line < start) {
        warning(index_name, at,
                passage + " ends at line " + std::to_string(bounds.end_line) + ", before its start line " +
                    std::to_string(start) + ": the passage shows no lines");
      }
    }
  }

  fs::path dir_;
  Findings findings_;
  std::array<std::optional<std::string>, setting_count + 1> setting_;  // 1..9; none when not read or empty
  std::array<int, setting_count + 1> setting_line_{};
  bool index_readable_ = false;
  ReferenceIndex index_;
  std::array<int, catalogue_size> listed_on_{};  // the index line that gave each key its start line
  std::array<std::optional<long long>, chapter_count + 1> chapter_lines_;
  std::array<std::string, chapter_count + 1> chapter_name_;
};

}  // namespace

Findings check_data_set(const fs::path& dir) { return Checker(dir).run(); }

std::string problem_line(const Problem& problem, std::string_view shown_dir) {
  std::string file = shown_dir.empty() ? problem.file : (fs::path(shown_dir) / problem.file).generic_string();
  std::string line = file;
  if (problem.line > 0) line += ":" + std::to_string(problem.line);
  line += problem.severity == Severity::error ? ": error: " : ": warning: ";
  return line + problem.message;
}

std::string summary_line(const Findings& findings) {
  return counted(findings.errors(), "error") + ", " + counted(findings.warnings(), "warning") + ", " +
         std::to_string(findings.keys_listed) + " of " + std::to_string(catalogue_size) + " keys listed";
}

int write_report(const Findings& findings, std::string_view shown_dir, std::ostream& out) {
  for (const auto& problem : findings.problems) out << problem_line(problem, shown_dir) << '\n';
  out << summary_line(findings) << '\n';
  return findings.errors() > 0 ? 1 : 0;
}

}  // namespace pendrel::check

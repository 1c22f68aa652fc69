#include "check/data_set_check.h"

#include "check/configuration_check.h"
#include "check/document_check.h"
#include "check/index_agreement.h"
#include "check/index_check.h"
#include "check/terms_check.h"

namespace pendrel::check {

Findings check_data_set(const Catalogue& catalogue, const std::filesystem::path& dir) {
  Findings findings;
  findings.keys = catalogue.size;
  CheckedSettings settings = check_configuration(dir, findings);
  ChapterFiles chapters;
  // The files in the order of the lines that name them.
  for (std::size_t s = 0; s < setting_count; ++s) {
    const SettingDescription& description = setting_descriptions[s];
    const CheckedSetting& setting = settings.settings[s];
    if (!setting.usable) continue;
    if (description.field == &Settings::document_directory) {
      chapters = check_documents(catalogue, dir, setting, findings);
    } else if (description.field == &Settings::save_file) {
      check_save_file(catalogue, dir, settings, findings);
    } else {
      check_named_file(dir, description, setting, findings);
    }
  }
  const CheckedSetting& index_file = settings[&Settings::index_file];
  IndexListing listing = check_index(catalogue, dir, index_file, findings);
  check_passages(listing, chapters, index_file.name, findings);
  // pendrel-index writes a first-edition index from the chapter files; a later
  // edition's index is written by its import, from its release.
  if (!catalogue.later_edition) check_index_agreement(dir, settings, listing, findings);
  check_terms_index(catalogue, dir, findings);
  for (int start_line : listing.index.start_line) findings.keys_listed += start_line > 0;
  return findings;
}

}  // namespace pendrel::check

#include "lookup/chapter_dialog.h"

namespace pendrel {

void run_chapter_dialog(Console&, const Settings&, const ReferenceIndex&, SaveFile&) {}

}  // namespace pendrel

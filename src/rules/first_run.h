// The first-run step: the interface language from the system's language.
#pragma once

#include <string>

#include "save/language.h"

namespace crease {

// German, Indonesian, Japanese, Korean, Portuguese, Turkish and Vietnamese
// are taken from the system; any other language (Hindi and Malay too) gives
// English. `code` is an ISO 639-1 code such as "pt" or "pt_BR".
save::Language LanguageFromSystem(const std::string& code);

// Once per installation: marks the first run done and stores the language.
void RunFirstRunStep();

}  // namespace crease

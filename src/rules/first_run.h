// The first-run step: the interface language from the system's language.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "save/language.h"

namespace crease {

// German, Indonesian, Japanese, Korean, Portuguese, Turkish and Vietnamese
// are taken from the system; any other language (Hindi and Malay too) gives
// English. `code` is an ISO 639-1 code such as "pt" or "pt_BR".
save::Language LanguageFromSystem(const std::string& code);

// The language taken for one system language code; none for a language that
// is not taken from the system.
std::optional<save::Language> ChosenForSystemLanguage(const std::string& code);

// The first of the player's languages (most wanted first) that is taken from
// the system and is `usable` (its font is there; empty: all are); English
// when none is.
save::Language LanguageFromSystem(const std::vector<std::string>& codes,
                                  const std::function<bool(save::Language)>& usable = {});

// Once per installation: marks the first run done and stores the language.
void RunFirstRunStep(const std::function<bool(save::Language)>& usable = {});

}  // namespace crease

// The value of one option key: applying the text after "/key:" to a settings record as the
// key's kind reads it, and the text the configuration file holds for it.
#pragma once

#include <string>
#include <string_view>

#include "shell/options.h"

// Applies a value to a field as the long form "/key:value" would.
void ApplyOptionValue(cOptions& record, const cOptionField& field, std::u16string_view value);

// The value text the configuration file holds for a field; false when the line is left out
// (a negative number, or a letter that no row has).
bool FormatOptionValue(const cOptionField& field, const cOptions& options, std::u16string& out);

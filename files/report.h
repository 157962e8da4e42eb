// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/form_fields.h"

#include <QByteArray>

namespace ostrevo {

// The results report: a three-line header, one "{label}: {value}" line per result that shows a
// value (neither empty nor "—"), then "Inputs:" and one "  {key}: {text}" line per field in form
// order. UTF-8, every line ended by the native line ending.
QByteArray report_text(const ResultTexts& results, const FieldTexts& fields);

} // namespace ostrevo

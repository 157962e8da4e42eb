// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>

namespace ostrevo {

// Pretty JSON in UTF-8 (two-space indent, non-ASCII characters unescaped), member order kept,
// each double as its shortest round-trip decimal text, a line ending after the closing bracket.
// A non-finite double has no JSON form and is written as null; callers that must keep such a
// value convert it beforehand.
QByteArray json_text(const nlohmann::ordered_json& value);

} // namespace ostrevo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/optics.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace ostrevo {

class RigModel;

// What the window shows for the rig: the applied field count (null without a profile), every
// input with its label in form order, every result value with its colour and weight, and the
// summary box.
nlohmann::ordered_json state_json(const RigModel& rig, std::optional<int> applied);

// Every result as `state` gives it: label, shown text, colour and weight, in panel order.
nlohmann::ordered_json results_json(const RigModel& rig);

// The summary as `state` gives it: text and colour.
nlohmann::ordered_json summary_json(const RigModel& rig);

// One data-map value: null when absent, a number, an integer, a text, or {"text", "color"} for a
// verdict. A non-finite double becomes the text "inf", "-inf" or "nan", so that it stays apart
// from an absent value and the output stays valid JSON.
nlohmann::ordered_json data_value_json(const DataValue& value);

// The engine's result: {"data": every key in data-map order, "notes": [...]}.
nlohmann::ordered_json raw_json(const OpticsResult& result);

} // namespace ostrevo

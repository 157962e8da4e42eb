#pragma once

#include "engine/optics.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace ostrevo {

class MainWindow;

// The colour and weight a label's style sheet gives its text.
struct TextStyle {
    std::optional<QString> color; // the value of the "color" declaration, when there is one
    bool bold = false;            // a "font-weight:bold" declaration
};

// Reads the declarations of a widget's own style sheet ("name: value; ..."). Only "color" and
// "font-weight" are looked at; "background-color" and other names ending in "color" are not.
TextStyle text_style(const QString& style_sheet);

// What the window shows: the applied field count (null without a profile), every input with its
// label in form order, every result value with its colour and weight, and the summary box.
nlohmann::ordered_json state_json(const MainWindow& window, std::optional<int> applied);

// One data-map value: null when absent, a number, an integer, a text, or {"text", "color"} for a
// verdict. A non-finite double becomes the text "inf", "-inf" or "nan", so that it stays apart
// from an absent value and the output stays valid JSON.
nlohmann::ordered_json data_value_json(const DataValue& value);

// The engine's result: {"data": every key in data-map order, "notes": [...]}.
nlohmann::ordered_json raw_json(const OpticsResult& result);

} // namespace ostrevo

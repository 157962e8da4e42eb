#include "app/cli/window_state.h"

#include "engine/palette.h"
#include "files/text_file.h"
#include "form/number_text.h"
#include "ui/mainwindow.h"

#include <QLabel>
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>

namespace ostrevo {

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString& text) {
    return text.toStdString();
}

std::string utf8(std::string_view text) {
    return std::string(text);
}

// The colour a label was written in; the plain text colour when its style names none.
std::string color_or(const TextStyle& style, std::string_view fallback) {
    return style.color ? utf8(*style.color) : utf8(fallback);
}

Json inputs_json(const MainWindow& window) {
    Json inputs = Json::array();
    for (const auto& [key, widget] : window.inputs) {
        const QLabel* label = window.input_labels.value(key);
        inputs.push_back(Json{
            {"key", utf8(key)},
            {"text", utf8(field_text(widget))},
            {"enabled", widget->isEnabled()},
            {"label", label ? Json(utf8(label->text())) : Json(nullptr)},
            {"label_enabled", label ? Json(label->isEnabled()) : Json(nullptr)},
        });
    }
    return inputs;
}

Json results_json(const MainWindow& window) {
    Json results = Json::array();
    for (const auto& [label, value_label] : window.results) {
        const TextStyle style = text_style(value_label->styleSheet());
        results.push_back(Json{
            {"label", utf8(label)},
            {"text", utf8(value_label->text())},
            {"color", color_or(style, C_TEXT)},
            {"bold", style.bold},
        });
    }
    return results;
}

Json summary_json(const MainWindow& window) {
    const TextStyle style = text_style(window.summary->styleSheet());
    return Json{
        {"text", utf8(window.summary->text())},
        {"color", color_or(style, C_DIM)},
    };
}

} // namespace

TextStyle text_style(const QString& style_sheet) {
    TextStyle style;
    for (const QString& declaration : style_sheet.split(QLatin1Char(';'))) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString name = declaration.left(colon).trimmed();
        const QString value = declaration.mid(colon + 1).trimmed();
        if (name == QLatin1StringView("color"))
            style.color = value;
        else if (name == QLatin1StringView("font-weight"))
            style.bold = value == QLatin1StringView("bold");
    }
    return style;
}

Json state_json(const MainWindow& window, std::optional<int> applied) {
    return Json{
        {"applied", applied ? Json(*applied) : Json(nullptr)},
        {"inputs", inputs_json(window)},
        {"results", results_json(window)},
        {"summary", summary_json(window)},
    };
}

Json data_value_json(const DataValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, double>)
                return std::isfinite(v) ? Json(v) : Json(shortest_text(v));
            else if constexpr (std::is_same_v<T, Verdict>)
                return Json{{"text", utf8(v.text)}, {"color", utf8(v.color)}};
            else
                return v;
        },
        value);
}

Json raw_json(const OpticsResult& result) {
    Json data = Json::object();
    for (std::string_view key : DATA_KEYS)
        data[utf8(key)] = data_value_json(result.data.get(key).value_or(std::monostate{}));
    Json notes = Json::array();
    for (const std::string& note : result.notes)
        notes.push_back(note);
    return Json{{"data", std::move(data)}, {"notes", std::move(notes)}};
}

} // namespace ostrevo

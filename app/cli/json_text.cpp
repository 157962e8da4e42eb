// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/json_text.h"

#include "files/text_file.h"
#include "form/number_text.h"

#include <cmath>
#include <string>

namespace ostrevo {

namespace {

using Json = nlohmann::ordered_json;

// nlohmann's own number output round-trips but is not always the shortest text, so doubles are
// written with the form's shortest round-trip text; everything else is left to nlohmann.
void write_value(const Json& value, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    const std::string closing_indent(static_cast<std::size_t>(2 * depth), ' ');
    const auto scalar = [&out](const Json& v) {
        out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
    };

    if (value.is_object()) {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first)
                out += ",\n";
            first = false;
            out += indent;
            scalar(Json(key));
            out += ": ";
            write_value(member, depth + 1, out);
        }
        out += '\n' + closing_indent + '}';
    } else if (value.is_array()) {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        bool first = true;
        for (const Json& element : value) {
            if (!first)
                out += ",\n";
            first = false;
            out += indent;
            write_value(element, depth + 1, out);
        }
        out += '\n' + closing_indent + ']';
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        out += std::isfinite(number) ? shortest_text(number) : std::string("null");
    } else {
        scalar(value);
    }
}

} // namespace

QByteArray json_text(const nlohmann::ordered_json& value) {
    std::string text;
    write_value(value, 0, text);
    text += '\n';
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(text.size()));
    // Line breaks only occur between tokens (those inside strings are escaped), so each one can
    // take the platform's line ending.
    for (char c : text) {
        if (c == '\n')
            bytes.append(NATIVE_EOL.data(), static_cast<qsizetype>(NATIVE_EOL.size()));
        else
            bytes.append(c);
    }
    return bytes;
}

} // namespace ostrevo

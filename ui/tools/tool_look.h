#pragma once

#include <QColor>
#include <QString>
#include <string_view>

class QWidget;

namespace ostrevo {

// A palette colour (engine/palette.h) as a QColor, optionally translucent.
QColor palette_color(std::string_view hex, int alpha = 255);

// The second curve of the charts (depth of field): a cool blue that none of the verdict
// colours uses, readable on the dark plot area.
inline constexpr std::string_view CHART_DOF_COLOR = "#5DA5DA";

// A long column header on two lines, broken at the space nearest its middle, so that columns
// of numbers stay narrow.
QString two_line_header(const QString& header);

// The look of the tools' tables on top of the application style sheet: dark cells, dim bold
// headers, C_BORDER grid lines.
QString tool_table_style();

// Lets Escape and the platform's close keys (QKeySequence::Close: Ctrl+W, Ctrl+F4, Cmd+W...)
// close a tool window, as they close a dialog or a document.
void install_close_keys(QWidget* window);

} // namespace ostrevo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme.h"

#include "engine/palette.h"
#include "form/qt_text.h"
#include "ui/palette_color.h"

#include <QApplication>
#include <QPalette>
#include <QStringList>
#include <array>
#include <utility>

namespace ostrevo {

namespace {

// "{C_NAME}" stands for that palette entry's hex value.
QString fill_palette(const char* templ) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> palette{{
        {"C_BG", C_BG},
        {"C_PANEL", C_PANEL},
        {"C_BORDER", C_BORDER},
        {"C_AMBER", C_AMBER},
        {"C_TEXT", C_TEXT},
        {"C_DIM", C_DIM},
        {"C_INPUT", C_INPUT},
        {"C_GREEN", C_GREEN},
        {"C_RED", C_RED},
        {"C_OUTLINE", C_OUTLINE},
        {"C_STATUS_BG", C_STATUS_BG},
    }};
    QString text = QString::fromUtf8(templ);
    for (const auto& [name, value] : palette)
        text.replace(QLatin1Char('{') + to_qstring(name) + QLatin1Char('}'), to_qstring(value));
    return text;
}

// Of two rules of equal specificity the later wins, so the order of the rules matters.
constexpr const char* STYLESHEET_TEMPLATE = R"(
QMainWindow, QWidget { background-color: {C_BG}; color: {C_TEXT}; font-family: "Segoe UI", Arial, sans-serif; font-size: 12px; }
QLabel { color: {C_TEXT}; background: transparent; }
QGroupBox { border: 1px solid {C_BORDER}; border-radius: 4px; margin-top: 10px; padding: 6px 4px 4px 4px; color: {C_DIM}; font-size: 11px; font-weight: bold; letter-spacing: 0.5px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }
QLineEdit, QComboBox { background: {C_INPUT}; color: {C_TEXT}; border: 1px solid {C_OUTLINE}; border-radius: 3px; padding: 4px 6px; selection-background-color: {C_AMBER}; }
QLineEdit:focus, QComboBox:focus { border-color: {C_AMBER}; }
QLineEdit:disabled, QComboBox:disabled { color: {C_DIM}; border-color: {C_BORDER}; }
QComboBox::drop-down { border: none; width: 20px; }
QComboBox QAbstractItemView { background: {C_PANEL}; color: {C_TEXT}; selection-background-color: {C_AMBER}; }
QPushButton { background: #2E2E2E; color: {C_TEXT}; border: 1px solid {C_OUTLINE}; border-radius: 3px; padding: 5px 14px; min-width: 60px; }
QPushButton:hover { border-color: {C_AMBER}; color: {C_AMBER}; }
QPushButton:pressed { background: #1A1A1A; }
QPushButton:disabled { color: {C_DIM}; border-color: {C_BORDER}; }
QPushButton#accent { background: {C_AMBER}; color: #111; font-weight: bold; border: none; padding: 6px 20px; }
QPushButton#accent:hover { background: #E5960F; }
QScrollArea { border: none; background: {C_BG}; }
QScrollBar:vertical { background: {C_BG}; width: 10px; border: none; }
QScrollBar::handle:vertical { background: {C_BORDER}; border-radius: 5px; min-height: 24px; }
QScrollBar::handle:vertical:hover { background: {C_AMBER}; }
QScrollBar:horizontal { background: {C_BG}; height: 10px; border: none; }
QScrollBar::handle:horizontal { background: {C_BORDER}; border-radius: 5px; min-width: 24px; }
QScrollBar::handle:horizontal:hover { background: {C_AMBER}; }
QMenuBar { background: {C_PANEL}; color: {C_TEXT}; border-bottom: 1px solid {C_OUTLINE}; }
QMenuBar::item { padding: 4px 10px; background: transparent; }
QMenuBar::item:selected { background: {C_AMBER}; color: #111; }
QMenu { background: {C_PANEL}; color: {C_TEXT}; border: 1px solid {C_OUTLINE}; }
QMenu::item { padding: 4px 24px 4px 12px; }
QMenu::item:selected { background: {C_AMBER}; color: #111; }
)";

// Rules of our own after the 28: they only add to what the 28 say, and being later they win
// between rules of equal weight.
constexpr const char* STYLESHEET_ADDITIONS_TEMPLATE = R"(
QLabel:disabled { color: {C_DIM}; }
QComboBox QAbstractItemView { selection-color: #111; }
QLineEdit, QComboBox { selection-color: #111; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: transparent; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QToolTip { background-color: {C_PANEL}; color: {C_TEXT}; border: 1px solid {C_OUTLINE}; padding: 4px 6px; }
QPushButton:focus { border-color: {C_AMBER}; }
QPushButton#accent:focus { border: 1px solid {C_TEXT}; padding: 5px 19px; }
QCheckBox { border: 1px solid transparent; border-radius: 3px; padding: 2px 4px; }
QCheckBox:focus { border-color: {C_AMBER}; }
QLabel[resultValue="true"]:focus { background-color: {C_BORDER}; }
)";

// A tooltip line holds about this many characters.
constexpr qsizetype TOOLTIP_LINE_CHARS = 60;

// Breaks one paragraph at spaces into lines of at most `width` characters; a longer word keeps
// a line of its own.
QStringList wrap_paragraph(const QString& paragraph, qsizetype width) {
    QStringList lines;
    QString line;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    lines << line;
    return lines;
}

} // namespace

const QString STYLESHEET =
    fill_palette(STYLESHEET_TEMPLATE) + fill_palette(STYLESHEET_ADDITIONS_TEMPLATE);
const int STYLESHEET_BASE_RULES = 28;

const QString HEADER_FRAME_STYLE = fill_palette(
    "background:{C_PANEL}; border:1px solid {C_BORDER}; border-bottom:2px solid {C_AMBER}; "
    "border-radius:4px;");
const QString HEADER_TITLE_STYLE = QStringLiteral("font-size:15px; font-weight:bold; border:none;");
const QString SUBTITLE_STYLE = fill_palette("color:{C_DIM}; font-size:11px; border:none;");
const QString VERSION_BADGE_STYLE =
    fill_palette("background:{C_AMBER}; color:#111; font-weight:bold; font-size:11px; "
                 "padding:2px 10px; border-radius:3px; border:none;");
const QString RESULT_ROW_LABEL_STYLE = fill_palette("color:{C_DIM};");
const QString RESULT_VALUE_BASE_STYLE =
    QStringLiteral("font-family: Consolas, 'Courier New', monospace;");

QString result_value_style(std::optional<std::string_view> color) {
    if (color)
        return RESULT_VALUE_BASE_STYLE + QStringLiteral(" color:") + to_qstring(*color) +
               QStringLiteral("; font-weight:bold;");
    return RESULT_VALUE_BASE_STYLE + QStringLiteral(" color:") + to_qstring(C_TEXT) +
           QLatin1Char(';');
}

QString wrapped_tooltip(const QString& plain) {
    QStringList lines;
    for (const QString& paragraph : plain.split(u'\n'))
        lines << wrap_paragraph(paragraph, TOOLTIP_LINE_CHARS);
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    // Rich text, so that the tooltip may be more than one line; "pre" keeps Qt from breaking
    // the lines again at a narrower width of its own.
    return QStringLiteral("<p style='white-space:pre'>") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

void apply_theme_palette() {
    QPalette palette = QApplication::palette();
    const QColor amber(to_qstring(C_AMBER));
    const QColor on_amber(QStringLiteral("#111111"));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, amber);
        palette.setColor(group, QPalette::HighlightedText, on_amber);
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight, palette_color(C_BORDER));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, palette_color(C_DIM));
    palette.setColor(QPalette::ToolTipBase, palette_color(C_PANEL));
    palette.setColor(QPalette::ToolTipText, palette_color(C_TEXT));
    QApplication::setPalette(palette);
}

QString result_value_stale_style() {
    return RESULT_VALUE_BASE_STYLE + QStringLiteral(" color:") + to_qstring(C_DIM) +
           QLatin1Char(';');
}

QString field_mark_style(std::string_view color) {
    return QStringLiteral("QLineEdit, QComboBox { border-left: 3px solid ") + to_qstring(color) +
           QStringLiteral("; }");
}

QString summary_style(std::string_view color) {
    return QStringLiteral("color:") + to_qstring(color) +
           fill_palette("; background:{C_STATUS_BG}; border:1px solid {C_BORDER}; "
                        "border-radius:4px; padding:8px;");
}

} // namespace ostrevo

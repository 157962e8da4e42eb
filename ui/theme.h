// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <string_view>

namespace ostrevo {

// The application-wide style sheet, the palette's hex values filled in once: the 28 rules of
// the theme, then our own rules (disabled labels, the open selector's highlight, text selection,
// scroll bars without arrow buttons, dark tooltips, focus rings on buttons and the check box).
extern const QString STYLESHEET;
// How many rules come before our own.
extern const int STYLESHEET_BASE_RULES;

// Inline styles carried by single widgets.
extern const QString HEADER_FRAME_STYLE;
extern const QString HEADER_TITLE_STYLE;
extern const QString SUBTITLE_STYLE;
extern const QString VERSION_BADGE_STYLE;
extern const QString RESULT_ROW_LABEL_STYLE;
extern const QString RESULT_VALUE_BASE_STYLE;
// The dynamic property that marks a result value label, for the rule that shows its focus.
inline constexpr const char* RESULT_VALUE_PROPERTY = "resultValue";

// A value label's style: bold in the colour when one is given, else plain C_TEXT.
QString result_value_style(std::optional<std::string_view> color);

// A plain tooltip as rich text broken into lines of about 60 characters: Qt wraps only rich-text
// tooltips. The words are the same; the text is HTML-escaped.
QString wrapped_tooltip(const QString& plain);

// Sets the application palette's selection colours (amber, #111 text on it) and tooltip colours,
// for the widgets the style sheet does not reach (caret and selection of text views, item views).
// Call once after the application object exists.
void apply_theme_palette();

// A value label whose result no longer belongs to the form: plain, in C_DIM.
QString result_value_stale_style();

// A marked field's own style: a 3 px bar in the colour along its left edge, which stays while the
// field has focus (a widget's own rules take precedence over the application's).
QString field_mark_style(std::string_view color);

// The summary box style with the colour in its slot.
QString summary_style(std::string_view color);

} // namespace ostrevo

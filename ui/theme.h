#pragma once

#include <QString>
#include <optional>
#include <string_view>

namespace ostrevo {

// The application-wide style sheet: 28 rules, the palette's hex values filled in once.
extern const QString STYLESHEET;

// Inline styles carried by single widgets.
extern const QString HEADER_FRAME_STYLE;
extern const QString HEADER_TITLE_STYLE;
extern const QString SUBTITLE_STYLE;
extern const QString VERSION_BADGE_STYLE;
extern const QString RESULT_ROW_LABEL_STYLE;
extern const QString RESULT_VALUE_BASE_STYLE;

// A value label's style: bold in the colour when one is given, else plain C_TEXT.
QString result_value_style(std::optional<std::string_view> color);

// A value label whose result no longer belongs to the form: plain, in C_DIM.
QString result_value_stale_style();

// A marked field's own style: a 3 px bar in the colour along its left edge, which stays while the
// field has focus (a widget's own rules take precedence over the application's).
QString field_mark_style(std::string_view color);

// The summary box style with the colour in its slot.
QString summary_style(std::string_view color);

} // namespace ostrevo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLatin1StringView>
#include <string_view>

namespace ostrevo {

// A palette entry ("#RRGGBB") as a colour, optionally translucent. The one conversion from the
// palette's texts for everything that paints.
inline QColor palette_color(std::string_view hex, int alpha = 255) {
    QColor color =
        QColor::fromString(QLatin1StringView(hex.data(), static_cast<qsizetype>(hex.size())));
    color.setAlpha(alpha);
    return color;
}

} // namespace ostrevo

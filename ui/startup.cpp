#include "ui/startup.h"

#include "engine/catalogues.h"
#include "engine/palette.h"
#include "form/qt_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>

#ifdef Q_OS_WIN
#include <QLibrary>
#include <string>
#endif

#ifndef OSTREVO_SITE_HOST
#error "OSTREVO_SITE_HOST must name the host of the maker's web pages"
#endif

namespace ostrevo {

namespace {

QColor palette_colour(std::string_view name) {
    return QColor(to_qstring(name));
}

// Integer division rounded toward negative infinity.
int floor_div(int numerator, int denominator) {
    const int quotient = numerator / denominator;
    const bool inexact = quotient * denominator != numerator;
    return (inexact && ((numerator < 0) != (denominator < 0))) ? quotient - 1 : quotient;
}

QPixmap draw_splash() {
    QPixmap pixmap(SPLASH_W, SPLASH_H);
    pixmap.fill(palette_colour(C_BG));
    QPainter painter(&pixmap);
    // A one-pixel outline along the outermost pixels: a rect of width W-1 spans columns 0 to W-1.
    painter.setPen(QPen(palette_colour(C_AMBER), 1));
    painter.drawRect(0, 0, SPLASH_W - 1, SPLASH_H - 1);
    painter.setPen(palette_colour(C_TEXT));
    QFont font(QStringLiteral("Segoe UI"), 22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter,
                     QStringLiteral("ru_rerev_odide\nOstrevo\nv") + to_qstring(VERSION));
    return pixmap;
}

} // namespace

const QString TOOLS_URL = QStringLiteral("https://" OSTREVO_SITE_HOST "/tools/");
const QString CONTACT_URL = QStringLiteral("https://" OSTREVO_SITE_HOST "/contact/");

QString _app_dir() {
    const QFileInfo executable(QCoreApplication::applicationFilePath());
    const QString resolved = executable.canonicalFilePath();
    return QFileInfo(resolved.isEmpty() ? executable.absoluteFilePath() : resolved).absolutePath();
}

std::optional<QString> _resolve_asset(const QString& filename) {
    return _resolve_asset(filename, _app_dir());
}

std::optional<QString> _resolve_asset(const QString& filename, const QString& app_dir) {
    const std::array<QString, 3> places{
        app_dir + QStringLiteral("/_internal/.assets/") + filename,
        app_dir + QStringLiteral("/.assets/") + filename,
        app_dir + QStringLiteral("/") + filename,
    };
    for (const QString& place : places) {
        if (QFileInfo::exists(place))
            return QDir::toNativeSeparators(place);
    }
    return std::nullopt;
}

QIcon _app_icon() {
    return _app_icon(_app_dir());
}

QIcon _app_icon(const QString& app_dir) {
    for (const auto* name : {"di_zuvov_icon.ico", "di_zuvov_icon_g.ico"}) {
        if (const auto path = _resolve_asset(QString::fromLatin1(name), app_dir))
            return QIcon(*path);
    }
    return QIcon();
}

QString _windows_app_id() {
    return QStringLiteral("di_zuvov.") + to_qstring(TOOL_NAME) + QLatin1Char('.') +
           to_qstring(VERSION).replace(QLatin1Char('.'), QLatin1Char('_'));
}

void _set_windows_app_id() {
#ifdef Q_OS_WIN
    // Resolved at run time so that a shell without the entry point is simply skipped.
    using SetAppId = long(__stdcall*)(const wchar_t*);
    QLibrary shell32(QStringLiteral("shell32"));
    const auto set_app_id =
        reinterpret_cast<SetAppId>(shell32.resolve("SetCurrentProcessExplicitAppUserModelID"));
    if (set_app_id) {
        const std::wstring id = _windows_app_id().toStdWString();
        set_app_id(id.c_str());
    }
#endif
}

QPixmap _make_splash_pixmap() {
    return _make_splash_pixmap(_app_dir());
}

QPixmap _make_splash_pixmap(const QString& app_dir) {
    if (const auto path = _resolve_asset(QStringLiteral("splash.png"), app_dir)) {
        const QPixmap image(*path);
        if (!image.isNull())
            return image;
    }
    return draw_splash();
}

FirstShowPlacement _first_show_placement(const QRect& available, int frame_outer_height,
                                         const QSize& client, int minimum_height) {
    const int frame_height = std::max(0, frame_outer_height - client.height());
    const int max_height = available.height() - top_gap - bottom_gap - frame_height;
    FirstShowPlacement placement;
    placement.size = client;
    if (client.height() > max_height) {
        placement.resize = true;
        placement.size.setHeight(std::max(max_height, minimum_height));
    }
    // Centred on the client width; the frame's top sits top_gap below the available area.
    placement.frame_pos = QPoint(available.x() + floor_div(available.width() - client.width(), 2),
                                 available.y() + top_gap);
    return placement;
}

QString _link_text(const QString& url) {
    qsizetype end = url.size();
    while (end > 0 && url.at(end - 1) == QLatin1Char('/'))
        --end;
    return url.left(end);
}

QString _about_text() {
    return _about_text(TOOLS_URL, CONTACT_URL);
}

QString _about_text(const QString& tools_url, const QString& contact_url) {
    const auto link = [](const QString& url) {
        return QStringLiteral("<a href='") + url + QStringLiteral("'>") + _link_text(url) +
               QStringLiteral("</a>");
    };
    return QStringLiteral("<style>a { color:#5B9BD5; } a:visited { color:#5B9BD5; }</style>"
                          "<b>ru_rerev_odide - Ostrevo</b>"
                          "<br>Version ") +
           to_qstring(VERSION) +
           QStringLiteral("<br><br>Precision calculator for photomicrography and macro-rail focus "
                          "stacking: magnification, field of view, depth of field, diffraction, "
                          "effective aperture and recommended stacking steps."
                          "<br><br>") +
           link(tools_url) + QStringLiteral("<br>") + link(contact_url);
}

QString _manual_path(const QString& app_dir, std::string_view manual_filename) {
    return QDir::toNativeSeparators(QDir(app_dir).filePath(to_qstring(manual_filename)));
}

QString _manual_missing_text(const QString& path, std::string_view manual_filename) {
    // One pass over both arguments, so a '%' in the path is never taken for a placeholder.
    return QStringLiteral("The manual could not be found next to the application:\n\n%1\n\n"
                          "It should be named '%2' and placed in the same folder as the program.")
        .arg(path, to_qstring(manual_filename));
}

} // namespace ostrevo

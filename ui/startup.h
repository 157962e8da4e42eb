#pragma once

#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <string_view>

namespace ostrevo {

// Size of the drawn splash in pixels, and how long the splash stays up after the main window has
// been built, in milliseconds.
inline constexpr int SPLASH_W = 948;
inline constexpr int SPLASH_H = 640;
inline constexpr int SPLASH_MS = 2000;

// First-show placement: pixels kept free above and below the window within the screen's
// available area, and the length of the fade-in in milliseconds.
inline constexpr int top_gap = 24;
inline constexpr int bottom_gap = 12;
inline constexpr int FADE_MS = 220;

// The maker's web pages linked from the About box (https, the configured host, a fixed path).
extern const QString TOOLS_URL;
extern const QString CONTACT_URL;

// The directory that holds the running executable, symbolic links resolved.
QString _app_dir();

// The first of "{app dir}/_internal/.assets/{name}", "{app dir}/.assets/{name}" and
// "{app dir}/{name}" that exists, with native separators; nothing when none exists.
std::optional<QString> _resolve_asset(const QString& filename);
std::optional<QString> _resolve_asset(const QString& filename, const QString& app_dir);

// The application icon from the first-choice or second-choice icon file; empty without either.
QIcon _app_icon();
QIcon _app_icon(const QString& app_dir);

// The taskbar identity text, "di_zuvov.{TOOL_NAME}.{VERSION with '.' as '_'}".
QString _windows_app_id();

// Binds the taskbar button to the program on Windows; does nothing elsewhere. Failures are ignored.
void _set_windows_app_id();

// "splash.png" from the assets when it loads, otherwise the drawn SPLASH_W x SPLASH_H splash.
QPixmap _make_splash_pixmap();
QPixmap _make_splash_pixmap(const QString& app_dir);

// Where the window goes on its first show. `client` is the client-area size, `frame_outer_height`
// the height of the frame geometry (client area plus decorations).
struct FirstShowPlacement {
    bool resize = false; // resize the client area to `size` before moving
    QSize size;          // client size after the placement
    QPoint frame_pos;    // top-left corner of the frame
};

FirstShowPlacement _first_show_placement(const QRect& available, int frame_outer_height,
                                         const QSize& client, int minimum_height);

// The rich text of the About box, with links to the given pages.
QString _about_text();
QString _about_text(const QString& tools_url, const QString& contact_url);

// A web address as the About box shows it: without its trailing slashes.
QString _link_text(const QString& url);

// The user manual's full path: the application directory itself, never an asset folder, written
// with the platform's separators.
QString _manual_path(const QString& app_dir, std::string_view manual_filename);

// The warning shown when the manual is missing at `path`.
QString _manual_missing_text(const QString& path, std::string_view manual_filename);

} // namespace ostrevo

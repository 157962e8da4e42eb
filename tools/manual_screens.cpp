// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/manual_screens.h"

#include "engine/optics.h"
#include "engine/testing/sample_rigs.h"
#include "ui/mainwindow.h"
#include "ui/theme.h"
#include "ui/tools/aperture_chart_window.h"
#include "ui/tools/focus_positions_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <string>

namespace ostrevo {
namespace {

constexpr qreal PIXEL_DENSITY = 2.0;

void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// What QWidget::grab does, at a chosen pixel density instead of the offscreen screen's 1.0.
QImage shoot(QWidget& widget) {
    settle();
    QImage image(widget.size() * PIXEL_DENSITY, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(PIXEL_DENSITY);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image.convertToFormat(QImage::Format_RGB32);
}

// The rig of the worked example "a macro lens at 1:1": the start-up form with Lens Type set to
// Camera Lens (magnification 1, no extension) and f/8 entered.
OpticsInputs macro_rig() {
    OpticsInputs in = samples::default_objective_rig();
    in.lens_type = std::string(CAMERA);
    in.M_spec = 1.0;
    in.ext_mm = 0.0;
    in.fstop = 8.0;
    return in;
}

struct Rig {
    OpticsInputs inputs;
    OpticsResult result;
};

Rig rig(const OpticsInputs& inputs) {
    return {inputs, compute_optics(inputs)};
}

// The main window as it opens, with the start-up rig its constructor calculated. It is shown (so
// that style and layout apply as on a desktop) at its own width and tall enough that its scroll
// area shows the whole form, whatever the offscreen screen's size.
QImage main_window() {
    MainWindow window;
    const QSize size = window.size();
    window.show();
    window.resize(size);
    settle();
    if (const auto* scroll = window.findChild<QScrollArea*>(); scroll && scroll->widget()) {
        const int hidden = scroll->widget()->sizeHint().height() - scroll->viewport()->height();
        window.resize(size.width(), window.height() + std::max(0, hidden));
    }
    return shoot(window);
}

QImage chart(const Rig& r) {
    ApertureChartWindow window;
    window.show();
    window.refresh(r.inputs, r.result);
    return shoot(window);
}

QImage positions(const Rig& r, const QString& rail_um, const QString& lead_in_um) {
    FocusPositionsWindow window;
    window.show();
    window.rail_resolution_edit()->setText(rail_um);
    window.lead_in_edit()->setText(lead_in_um);
    window.refresh(r.inputs, r.result);
    return shoot(window);
}

// The offscreen platform says, for every window, that it cannot fade or pass on size hints;
// nothing in a screenshot depends on either, so those notices are kept out of the build log.
QtMessageHandler previous_handler = nullptr;

void quiet_platform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    if (previous_handler)
        previous_handler(type, context, message);
}

} // namespace

QStringList screen_names() {
    return {QStringLiteral("main"), QStringLiteral("aperture-chart"),
            QStringLiteral("aperture-chart-objective"), QStringLiteral("focus-positions")};
}

QHash<QString, QImage> take_screens(const QStringList& names) {
    for (const QString& name : names) {
        if (!screen_names().contains(name)) {
            std::fprintf(stderr, "ostrevo_assets: unknown screen \"%s\"\n", qPrintable(name));
            return {};
        }
    }
    previous_handler = qInstallMessageHandler(quiet_platform);
    qApp->setStyleSheet(STYLESHEET);
    // The Tools windows are shown with the rigs of the worked examples, built directly: the
    // start-up rig of the main window and the macro lens at 1:1 and f/8.
    const Rig objective = rig(samples::default_objective_rig());
    const Rig macro = rig(macro_rig());
    QHash<QString, QImage> shots;
    shots.insert(QStringLiteral("main"), main_window());
    shots.insert(QStringLiteral("aperture-chart"), chart(macro));
    shots.insert(QStringLiteral("aperture-chart-objective"), chart(objective));
    shots.insert(QStringLiteral("focus-positions"),
                 positions(macro, QStringLiteral("2.5"), QStringLiteral("100")));
    qInstallMessageHandler(previous_handler);
    return shots;
}

} // namespace ostrevo
